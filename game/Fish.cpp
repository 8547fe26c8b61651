/*
 * Moves one fish by a four-state machine: Move counts two timers down, derives hold points from
 * the lure and hands the frame to the handler of the current state. SetupFishInArea comes first,
 * since Roam needs the pond for its speeds and targets. Roam and Stop hand over to each other by
 * chance. SetLure starts the swim to a lure, SetHooked ties the fish to it, and SetUnHooked and
 * SetDead end in Stop. A state set inside a handler takes effect at the next Move.
 */
#include "game/Fish.h"

#include <algorithm>
#include <cmath>

#include "game/FishArea.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/text/InvariantText.h"

using platform::Vector3;

namespace {
std::string VectorText(const Vector3& v) {
    using platform::InvariantText;
    std::string text = "(";
    text += InvariantText::ToString(v.x);
    text += ", ";
    text += InvariantText::ToString(v.y);
    text += ", ";
    text += InvariantText::ToString(v.z);
    text += ")";
    return text;
}
}  // namespace

void Fish::Start() {
    _baseScale = transform()->localScale();
}

// The pond must have its bounds ready, because the first target is drawn from them here. A null
// area leaves the old target in place.
void Fish::SetupFishInArea(FishArea* area) {
    _state = FishState::Roam;
    _fishArea = platform::Ref(area);
    _animator = platform::Ref(GetComponent<platform::Animator>());
    if (area) _target = area->GetRandomPoint();
}

void Fish::SetForward(const Vector3& forward) {
    transform()->rotation(platform::Quaternion::LookRotation(forward));
}

void Fish::TurnTowards(const Vector3& v, float maxStep) {
    const Vector3 turned = Vector3::MoveTowards(transform()->forward(), v, maxStep);
    if (turned.sqrMagnitude() > 0.0f) SetForward(turned);
}

// State 0 is set on arriving at the lure, unhooking and dying, 1 while roaming, 2 on a bite and 3
// when hooked. A pause in roaming keeps 1.
void Fish::SetAnimState(int state) {
    if (_animator) _animator->SetInteger("State", state);
}

void Fish::PickNewTarget() {
    if (_fishArea) _target = _fishArea->GetRandomPoint();
}

void Fish::Move() {
    const float dt = platform::Time::deltaTime();
    timer -= dt;
    lureInterestTimer -= dt;
    Vector3 p1;
    Vector3 p2;
    if (_lureTransform) {
        p1 = _lureTransform->position() - transform()->forward() * 0.1f + Vector3{0, -1, 0};
        p2 = p1 + Vector3{0, -1, 0};
    }
    switch (_state) {
        case FishState::Roam:
            Roam(dt);
            break;
        case FishState::Stop:
            Stop(dt, p1);
            break;
        case FishState::SwimTowardHook:
            SwimTowardHook(dt);
            break;
        case FishState::Hooked:
            Hooked(dt, p1, p2);
            break;
    }
}

void Fish::Roam(float dt) {
    SetAnimState(1);
    FishArea* area = _fishArea.get();
    if (!area) {
        platform::Debug::Log("FISH AREA = NULL", this);
        return;
    }
    const float speed = area->_speed;
    const float rotationSpeed = area->_rotationSpeed;
    // The engine never reports a collider a ray starts inside, so the pond's own box is no
    // obstacle; the fish's own colliders are skipped here.
    for (const auto& hit :
         platform::Physics::RaycastAll(transform()->position(), transform()->forward(),
                                       area->_raycastDistance, platform::Physics::AllLayers)) {
        if (!hit.collider() || hit.collider()->gameObject() == gameObject()) continue;
        PickNewTarget();
        timer = platform::Random::value() + platform::Random::value() + 4.0f;
        break;
    }
    // Taken before the dive turn, so this frame's step still follows the old heading.
    const Vector3 f = transform()->forward();
    // The box top is in the pond's space, so the fish's height is taken there too.
    const float localHeight = area->transform()->InverseTransformPoint(transform()->position()).y;
    if (localHeight > area->_pMax().y - DIVE_MARGIN)
        TurnTowards(Vector3::down(), dt * rotationSpeed * 1.618f);
    transform()->position(transform()->position() + f * (dt * speed));
    TurnTowards(_target - transform()->position(), dt * rotationSpeed);
    // Arrival counts within three frames of travel, 0.6 at speed 10 and 0.02 s, so a fast fish
    // does not circle a point it steps over.
    if (Vector3::Distance(transform()->position(), _target) < speed * dt * 3.0f || timer < 0.0f) {
        PickNewTarget();
        timer = platform::Random::value() * 8.0f + 2.0f;
        if (platform::Random::value() > 1.0f - STOP_CHANCE) _state = FishState::Stop;
    }
}

void Fish::Stop(float dt, const Vector3& holdPoint) {
    if (_animator) _animator->speed(1.0f);
    const float speed = _fishArea ? _fishArea->_speed : 0.0f;
    const float rotationSpeed = _fishArea ? _fishArea->_rotationSpeed : 0.0f;
    if (lureInterestTimer < 1.0f)
        transform()->position(transform()->position() +
                              transform()->forward() * (dt * speed * DRIFT_FRACTION));
    if (!_isDead) {
        // Both timers must run down first. SetLure sets the interest to 12, so the fish lingers
        // about 11 seconds; after that each frame has a 38.2% chance to resume.
        if (timer < 0.0f && platform::Random::value() < RESUME_CHANCE && lureInterestTimer < 1.0f)
            _state = FishState::Roam;
        return;
    }
    if (_lureTransform)
        TurnTowards(_lureTransform->position() + Vector3{0, -0.3f, 0} - transform()->position(),
                    dt * rotationSpeed * 1.618f);
    transform()->position(holdPoint);
}

void Fish::SwimTowardHook(float dt) {
    if (!_lureTransform || !_fishArea) {
        _state = FishState::Stop;
        return;
    }
    const Vector3 d = _lureTransform->position() + Vector3{0, -3, 0} - transform()->position();
    const float distance = d.magnitude();
    TurnTowards(d.normalized(), dt * _fishArea->_rotationSpeed * 10.0f);
    // Speed grows with distance: at pond speed 10 it is 43.82 for 4 units and 8.82 for 0.5. The
    // 0.382 keeps the fish moving as the distance nears zero.
    transform()->position(transform()->position() +
                          transform()->forward() * (dt * _fishArea->_speed * (distance + 0.382f)));
    if (timer < 0.0f) _state = FishState::Stop;
    if (distance < 0.5f) {
        timer = 3.0f;
        _state = FishState::Stop;
        SetAnimState(0);
    }
}

void Fish::Hooked(float dt, const Vector3& p1, const Vector3& p2) {
    const float rotationSpeed = _fishArea ? _fishArea->_rotationSpeed : 0.0f;
    // Faster pulls slow the animation: a speed of 4 gives playback 0.5, and the clamp keeps it
    // between 0.18 and 0.618.
    if (_animator) _animator->speed(1.0f - std::clamp(_reeledVelocityXZ * 0.125f, 0.382f, 0.82f));
    const Vector3 lure = _lureTransform ? _lureTransform->position() : Vector3::zero();
    // This speed was measured at the end of the previous hooked frame. Above 1 the fish is dragged
    // lower, to p2, and counts as fighting from then on.
    if (_reeledVelocityXZ > 1.0f) {
        _hasStartedFighting = true;
        TurnTowards(_reelDir, dt * rotationSpeed * 1.618f);
        transform()->position(p2);
    } else {
        const Vector3 towards = _hasStartedFighting
                                    ? (_reelDir + (lure - transform()->position())) * 0.5f
                                    : lure + Vector3{0, -0.6f, 0} - transform()->position();
        TurnTowards(towards, dt * rotationSpeed * 1.618f);
        transform()->position(p1);
    }
    const Vector3 pos = transform()->position();
    // A tiny dt keeps the last speed, as dividing by it would give a spike. Height is left out, so
    // the one-unit drop from p1 to p2 does not read as speed.
    if (dt > 0.001f) {
        const float dx = pos.x - _previousPos.x;
        const float dz = pos.z - _previousPos.z;
        _reeledVelocityXZ = std::sqrt(dx * dx + dz * dz) / dt;
    }
    _previousPos = pos;
}

void Fish::SetLure(platform::Transform* lure) {
    if (!lure) return;
    _lureTransform = platform::Ref(lure);
    const Vector3 d = lure->position() + Vector3{0, -3, 0} - transform()->position();
    const float distance = d.magnitude();
    // A fish too far off is put past the lure, at 18.2% of the distance: from 30 units away, level
    // with the aim point, it lands 5.46 units beyond the lure and 2 below it.
    if (distance > 25.0f) {
        const Vector3 n = d.normalized();
        const Vector3 l = lure->position();
        transform()->position(
            {l.x + n.x * distance * 0.182f, l.y - 2.0f, l.z + n.z * distance * 0.182f});
        platform::Debug::Log(
            "Teleport:" + VectorText(transform()->position()) + " distance:" +
                platform::InvariantText::ToString(Vector3::Distance(transform()->position(), l)),
            this);
    }
    platform::Debug::Log("Fish --- SetLure distance:" + platform::InvariantText::ToString(distance),
                         this);
    _state = FishState::SwimTowardHook;
    // Three seconds limit the swim; on timeout SwimTowardHook falls back to Stop.
    timer = 3.0f;
    lureInterestTimer = 12.0f;
}

void Fish::Bite() {
    platform::Debug::Log("Fish Bite", this);
    SetAnimState(2);
}

void Fish::SetHooked(const Vector3& reelDir) {
    _reelDir = reelDir;
    _state = FishState::Hooked;
    SetAnimState(3);
}

void Fish::SetUnHooked() {
    timer = 2.0f;
    _state = FishState::Stop;
    SetAnimState(0);
}

void Fish::SetDead() {
    _isDead = true;
    _reeledVelocityXZ = 0.0f;
    SetForward(Vector3::up());
    // Speed 0 holds the animator where it is: the engine has no separate playback stop.
    if (_animator) _animator->speed(0.0f);
    _state = FishState::Stop;
    SetAnimState(0);
}

// Works from the scale kept by Start, so repeated calls do not shrink the fish further.
void Fish::Shrink() {
    transform()->localScale(_baseScale * 0.618f);
}

// The pond is not told; its list keeps the entry, which is why it tests each one before use.
void Fish::SendToShop() {
    platform::Object::Destroy(gameObject());
}

VEMLAK_REGISTER_TYPE(Fish, "Fish", "Fish") {
    using T = Fish;
    type.Base<platform::Behaviour>()
        .Field("timer", &T::timer)
        .Field("lureInterestTimer", &T::lureInterestTimer);
}
