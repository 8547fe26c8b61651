// The tent's rope: its reset, its life at the tent, and the two roads by which a wrap
// completes and the wrapped objects are captured.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/Destructable.h"
#include "capture/Rope.h"
#include "capture/RopeBetweenTwoPoints.h"
#include "capture/RopeLengthController.h"
#include "capture/Tent.h"
#include "capture/WrappableGroup.h"
#include "capture/WrappableObj.h"
#include "game/GameManager.h"
#include "game/GuideArrows.h"
#include "game/ObjectPool.h"
#include "game/Player.h"
#include "game/TileLocked.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/math/EaseCurves.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/text/InvariantText.h"
#include "platform/tween/TransformTweens.h"

using platform::Debug;
using platform::Vector2Int;
using platform::Vector3;
using Point = PointInsidePolygon::Point;

namespace {

// Runs the rope of the tent the player is assigned to, from its creation to the capture of what it
// encloses. UpdateRope attaches or detaches the player by his distance and plays the slides and
// the tightening, while ResetRope replaces the rope and clears the knee state. A wrap ends either
// through RopeWrapComplete, which hands the work to the rope's active group, or through the knees,
// where WrapComplete builds a polygon and captures the objects inside it. Both roads raise
// _wrapComplete, which shuts out further knees and wraps, and start the tightening, whose end
// calls ResetRope for the next round.
constexpr float KNEE_GRID = 3.0f;
constexpr float KNEE_GRID_INVERSE = 0.333333f;
constexpr float CENTRE_SHARE = 0.82f;
constexpr float KNEE_NEAR = 1.5f;
constexpr float TOWARDS_CENTRE = 2.0f;
constexpr float NEARLY_WRAPPED_DISTANCE = 7.0f;
constexpr float FIRST_KNEE_DISTANCE = 9.0f;
constexpr float MANY_KNEES_DISTANCE = 10.0f;
constexpr float LEAVES_SECONDS = 3.0f;
constexpr float REMOVE_DELAY = 0.5f;

std::string Text(float value) {
    return platform::InvariantText::ToString(value);
}

// "(x, y)", built by appending, clear of GCC 12's false -Wrestrict on "(" + text.
std::string Text(const Vector2Int& knee) {
    std::string text(1, '(');
    text += std::to_string(knee.x);
    text += ", ";
    text += std::to_string(knee.y);
    text += ')';
    return text;
}

float DistanceXZ(const Vector3& a, float x, float z) {
    return std::hypot(a.x - x, a.z - z);
}

int RoundHalfEven(float v) {
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

platform::Transform* Tent::_pItemParent() const {
    const platform::GameObject* items = _items.get();
    return items ? items->transform() : nullptr;
}

// With no knees the cut grows from 15 units and stops growing at 19: a length of 17 gives k =
// 0.25, f = 0.875 and a feed of 14.875. With knees the length no longer matters to f: one knee
// gives 0.83, three give 0.89, and from four on it is held at 0.91.
float Tent::RopeFeedLength(float ropeLength, int kneeCount, float ropeLifeTime) {
    const float k = std::clamp(std::max(0.0f, ropeLength - 15.0f) * 0.125f, 0.0f, 0.5f);
    const float f = kneeCount > 0 ? std::min(0.91f, static_cast<float>(kneeCount) * 0.03f + 0.8f)
                                  : 1.0f - 0.5f * k;
    // The factor stays at 0.75 until about 0.61 s of rope life and reaches 1 at about 0.71 s.
    const float g = std::clamp(2.0f * ropeLifeTime * ropeLifeTime, 0.75f, 1.0f);
    return ropeLength * f * g;
}

Point Tent::WrapGridPoint(const Vector3& pos) {
    return Point(RoundHalfEven(pos.x), RoundHalfEven(pos.z), 0);
}

// A bend at x = 4.4 snaps to 3 and one at 4.6 to 6, so nearby bends share one knee. The result's y
// holds the world z, which the users of knees below rely on.
Vector2Int Tent::KneeOnGrid(const Vector3& bend) {
    const int grid = static_cast<int>(KNEE_GRID);
    return {RoundHalfEven(bend.x * KNEE_GRID_INVERSE) * grid,
            RoundHalfEven(bend.z * KNEE_GRID_INVERSE) * grid};
}

// Farther objects animate faster. At the tent itself the scale is about 1.41 and the jump 0.91 s;
// at 10 units (squared 100) they are about 1.07 and 0.57 s, with a punch of 2.67 s for WOOD and
// 5.34 s for the rest.
Tent::CaptureTimings Tent::CaptureTimingsFor(float distanceSq, GlobalDefines::EResourceType type) {
    const float s = 0.75f / (distanceSq * 0.005f + 0.82f) + 0.5f;
    const float punch = type == GlobalDefines::EResourceType::WOOD ? s * 2.5f : s * 5.0f;
    return {s, punch, s - 0.5f};
}

void Tent::HideGuideArrows() const {
    const auto managers = platform::World::Current().FindObjectsOfType<GameManager>();
    if (managers.empty()) return;
    if (GuideArrows* arrows = managers.front()->_pGuideArrows()) arrows->Hide();
}

// All three references go together, so the builder and controller of a destroyed rope are not used
// with the next one.
void Tent::RemoveRope() {
    if (Rope* rope = _tentRope.get()) platform::Object::Destroy(rope->gameObject());
    _tentRope.reset();
    _ropeBuilder.reset();
    _ropeLengthController.reset();
}

void Tent::ResetRope() {
    allowFailSafeRopeReset = false;
    if (_shouldCaptureTentOnInit) {
        // Lowered before the call, so the capture is not repeated if that call leads back here.
        _shouldCaptureTentOnInit = false;
        PlayerCaptureTent(true);
    }
    Player* player = ThePlayer();
    if (_pCapturedByPlayer() && player && player->_pAssignedTent() == this) {
        Debug::Log("ResetRope at tent:" + name() + " _ropeLifeTime:" + Text(_ropeLifeTime));
        if (_localShop && _lvl == 1) _localShop->gameObject()->SetActive(false);

        // The wrap state is cleared before the template is looked at, so even a tent that gets no
        // new rope starts its knees afresh.
        _wrapKneePoints = {Point(0, 0, 0)};
        _sequentialCount = 0;
        _kneeCount = 0;
        _containKneeCount = 0;
        // UpdateRopeCenter adds the knees onto this value, so it has to start from zero.
        _ropeWrapCenter = Vector3::zero();
        _ropeLifeTime = 0.0f;
        _knees.clear();
        _wrapComplete = false;

        const platform::GameObject* tmpl = _tentRopeTemplate.get();
        // A tent without a rope template gives no rope; whatever rope it has stays.
        if (!tmpl) {
            Debug::Log("ResetRope: tent " + name() + " has no rope template");
            return;
        }
        // Destruction waits for the end of the frame: a rope that asked for this reset
        // finishes its call on a live object.
        const Rope* old = _tentRope.get();
        // Read before RemoveRope, which empties _tentRope.
        const float switchPause = old ? old->_pResetRopeCooldown() : 0.0f;
        RemoveRope();
        platform::GameObject* made = platform::Instantiate(tmpl, transform());
        Rope* rope = made->GetComponentInChildren<Rope>(true);
        if (!rope) {
            Debug::LogError("ResetRope: the rope template of tent " + name() + " holds no rope",
                            this);
            // The old rope is already gone here, so _tentRope stays empty and UpdateRope returns
            // at its guard.
            platform::Object::Destroy(made);
            return;
        }
        _tentRope = platform::Ref(rope);
        // A group switch that asked for this reset pauses the next switch on the new rope.
        rope->_pResetRopeCooldown(switchPause);
        _ropeBuilder = platform::Ref(made->GetComponentInChildren<RopeBetweenTwoPoints>(true));

        platform::GameObject* back = rope->BackEnd.get();
        // Taken from the first rope only, with zero meaning not yet known; later ropes slide back
        // to this same rest point.
        if (_startRopeSpawnPosition == Vector3::zero() && back)
            _startRopeSpawnPosition = back->transform()->position();
        const float d =
            transform()->InverseTransformPoint(player->transform()->position()).magnitude();
        // The circle size is a diameter, hence the doubled distance. With size 18, a player 8
        // units away is attached at once, and one at 9 or more is not.
        if (_ropeCircleSize > 2.0f * d) player->AttachRope(rope);

        rope->Width = ROPE_WIDTH;
        rope->WrapDistance = _startRopeTightness;
        rope->SetTent(this);

        Debug::Log("ROPE BETWEEN " + player->transform()->position().ToString() +
                   " Tent: " + transform()->position().ToString());
        if (RopeBetweenTwoPoints* builder = _ropeBuilder.get()) builder->Generate();
        _ropeLengthController =
            platform::Ref(made->GetComponentInChildren<RopeLengthController>(true));
    } else if (_capturedByPlayer) {
        // A captured tent keeps its rope while the player is at another tent.
    } else if (ID != 0) {
        // The home tent is left out because it counts as the player's even without
        // _capturedByPlayer; it would otherwise lose its rope whenever he is assigned elsewhere.
        RemoveRope();
    }
}

void Tent::UpdateRope() {
    Player* player = ThePlayer();
    if (_isNeutral || !_tentRope || !_ropeLengthController || !player ||
        player->_pAssignedTent() != this)
        return;
    const float dt = platform::Time::deltaTime();

    // This may complete the wrap and reset the rope, so the rope pointer is fetched only
    // afterwards.
    UpdateCheckNearlyWrapped();
    Rope* rope = _tentRope.get();
    if (!rope) return;

    const float length = rope->GetRopeLength();
    _ropeLength = length;

    WrappableGroup* active = rope->_pActiveWrapGroup();
    WrappableGroup* closest = rope->_pClosestWrapGroup();
    if (active && closest) {
        platform::Color target = platform::Color::white();
        if (closest != active && _tightenRopeAnimTime <= 0.0f &&
            _ropeLifeTime > TINT_AFTER_SECONDS) {
            const Vector3 at = active->transform()->position();
            const float away = Vector3::Distance(player->transform()->position(), at);
            // On the group's own point the player has not strayed at all.
            const float t =
                away > 0.0f
                    ? std::min(1.0f, Vector3::Distance(closest->transform()->position(), at) / away)
                    : 0.0f;
            // The tint warns that another group has become closer than the active one. If the two
            // groups are 3 units apart and the player is 6 from the active one, t is 0.5 and the
            // rope is a quarter red; squaring keeps the colour faint at first.
            target = platform::Color::Lerp(platform::Color::white(), platform::Color::red(), t * t);
        }
        rope->SetRopeTint(target);
    }

    if (RopeLengthController* control = _ropeLengthController.get())
        control->UpdateLength(RopeFeedLength(length, _kneeCount, _ropeLifeTime));

    const float d = transform()->InverseTransformPoint(player->transform()->position()).magnitude();
    if (_ropeCircleSize < 2.0f * d) {
        // The cool-down set on attaching runs down only while the player is outside the circle, so
        // stepping just over the edge does not detach him immediately.
        if (_detachRopeCoolDown > 0.0f) {
            _detachRopeCoolDown = std::max(0.0f, _detachRopeCoolDown - dt);
        } else if (player->_pIsRopeAttached()) {
            player->DetachRope();
            if (const platform::GameObject* back = rope->BackEnd.get())
                _startRopeAnimPosition = back->transform()->position();
            _detachRopeAnimTime = 1.0f;
        }
    } else if (!player->_pIsRopeAttached() && _attachRopeAnimTime <= 0.0f) {
        _ropeLifeTime = 0.0f;
        _detachRopeCoolDown = DETACH_COOL_DOWN;
        _startRopeAnimPosition = _startRopeSpawnPosition;
        _targetRopeAnimTransform = platform::Ref(player->transform());
        // Starting at 0.75 and falling by 3 per second, the slide lasts about 0.25 s and begins
        // some 8 percent of the way along its curve. The player moves at 0.82 of his input until
        // it ends.
        _attachRopeAnimTime = ATTACH_ANIM_START;
        GameManager::inputMoveFrac() = ATTACH_MOVE_FRAC;
        ResetRope();
    }

    // A reset above made a new rope; the slides and the tightening act on it.
    rope = _tentRope.get();
    if (!rope) return;
    platform::GameObject* back = rope->BackEnd.get();

    if (const float t = _tightenRopeAnimTime; t > 0.0f) {
        const float e = platform::EaseCurves::OutExpo(1.0f - t * t, 1.0f);
        const float b = platform::EaseCurves::OutBounce(1.0f - t, 1.0f);
        // At t = 1 both eases are 0 and the terms 2 and -2 cancel, so the distance starts at 0; as
        // t nears 0 it approaches 1 - 2 = -1. At 1.618 per second the whole move takes about 0.62
        // s.
        rope->WrapDistance = b + 2.0f * t - 2.0f * (1.0f - (e * t) * (e * t));
        _tightenRopeAnimTime -= TIGHTEN_SPEED * dt;
        // Ending on exactly 0 ends it too, or the rope would stay tight for good.
        if (_tightenRopeAnimTime <= 0.0f) {
            // Restored on the current rope first, because ResetRope keeps that rope when the tent
            // has no template.
            rope->WrapDistance = _startRopeTightness;
            _tightenRopeAnimTime = 0.0f;
            ResetRope();
            rope = _tentRope.get();
            if (!rope) return;
            back = rope->BackEnd.get();
        }
    }

    if (const float t = _detachRopeAnimTime; t > 0.0f) {
        if (back)
            back->transform()->position(
                Vector3::Lerp(_startRopeAnimPosition, _startRopeSpawnPosition,
                              platform::EaseCurves::InSine(1.0f - t, 1.0f)));
        _detachRopeAnimTime = std::max(0.0f, t - ROPE_ANIM_SPEED * dt);
        // The slide's last step lands on the rest point, however long the frames.
        if (back && _detachRopeAnimTime <= 0.0f)
            back->transform()->position(_startRopeSpawnPosition);
    }

    if (const float t = _attachRopeAnimTime; t > 0.0f) {
        const platform::Transform* target = _targetRopeAnimTransform.get();
        if (back && target)
            back->transform()->position(
                Vector3::Lerp(_startRopeAnimPosition, target->position(),
                              platform::EaseCurves::InSine(1.0f - t, 1.0f)));
        _attachRopeAnimTime -= ROPE_ANIM_SPEED * dt;
        // Ending on exactly 0 ends it too, or the player would stay slowed for good.
        if (_attachRopeAnimTime <= 0.0f) {
            _attachRopeAnimTime = 0.0f;
            GameManager::inputMoveFrac() = 1.0f;
            player->AttachRope(rope);
        }
    }
}

void Tent::UpdateCameraZoomLevel() {
    if (!_player) return;
    // Smoothing goes on even while the view is not applied, so the value is current when the rope
    // attaches. A length of 10 aims for 74.5, and from about 22.2 the target stays at 80. The
    // value starts at 0, which is why a minimum is applied below.
    _smoothedRopeLength = platform::Mathf::SmoothDamp(
        _smoothedRopeLength, std::min(10.0f, _ropeLength * 0.45f) + 70.0f, smoothRopeLengthVel,
        CAMERA_SMOOTH_SECONDS, std::numeric_limits<float>::infinity(), platform::Time::deltaTime());
    const Player* player = _player.get();
    if (player->_pRope() == _tentRope.get() && _tentRope && player->_pIsRopeAttached() &&
        _detachRopeCoolDown <= 0.0f)
        GameManager::SetCameraFOV(GameManager::ECamera::FOLLOW,
                                  std::max(MIN_CAMERA_FOV, _smoothedRopeLength), false);
}

void Tent::RopeWrapComplete(const Vector3& center) {
    if (_wrapComplete) return;
    _ropeWrapCenter = center;
    // Raised before the group is told to wrap, so a call back into this method returns at its
    // first line.
    _wrapComplete = true;
    if (Rope* rope = _tentRope.get()) rope->WrapActiveGroup();
    _tightenRopeAnimTime = 1.0f;
}

void Tent::AddKneePoint(const Vector2Int& knee) {
    if (_wrapComplete) return;
    if (_knees.contains(knee)) {
        Debug::Log("ADD KNEE CONTAINS " + Text(knee) + " count:" + std::to_string(_kneeCount) +
                   " inital:" + Text(_initialKneePoint) + " L:" + Text(_wrappendEndPointDistance));
        // Touches of known knees are counted together, not per knee, and the first two are
        // ignored, so brief contact with an old knee does not end a wrap.
        ++_containKneeCount;
        if (_containKneeCount < 3) return;
        if (_kneeCount == 4) {
            // Reaching 2 arms UpdateCheckNearlyWrapped, which may then finish the wrap without
            // another touch. A new or removed knee sets the number back to 1 and disarms it.
            ++_sequentialCount;
            Debug::Log("KNEE _sequentialCount:" + std::to_string(_sequentialCount) +
                       " _wrappendEndPointDistance:" + Text(_wrappendEndPointDistance));
        }
        // With up to four knees the rope must touch the first one again while the player is within
        // 9 units of it. From five knees on, a touch of any known knee will do if he is within 10
        // units of the first.
        if ((knee == _initialKneePoint && _wrappendEndPointDistance < FIRST_KNEE_DISTANCE) ||
            (_kneeCount > 4 && _wrappendEndPointDistance < MANY_KNEES_DISTANCE)) {
            HideGuideArrows();
            WrapComplete();
        }
        return;
    }
    _sequentialCount = 1;
    ++_kneeCount;
    _knees[knee] = _kneeCount;
    if (_kneeCount == 1) _initialKneePoint = knee;
    if (_kneeCount >= 3) {
        if (_kneeCount == 3) Debug::Log("KNEE ARROWS");
        allowFailSafeRopeReset = true;
    }
    Debug::Log("ADD KNEE " + Text(knee) + " _kneeCount " + std::to_string(_kneeCount) +
               " _sequentialCount " + std::to_string(_sequentialCount));
}

void Tent::RemoveKneePoint(const Vector2Int& knee) {
    if (_wrapComplete) return;
    if (_knees.erase(knee) > 0) {
        --_kneeCount;
        // Unwinding also takes back one counted touch, so the wrap needs more contact before it
        // can complete.
        --_containKneeCount;
        _sequentialCount = 1;
        Debug::Log("REMOVE KNEE " + Text(knee) + " _kneeCount " + std::to_string(_kneeCount) +
                   " _sequentialCount " + std::to_string(_sequentialCount));
    } else if (_kneeCount == 1 && allowFailSafeRopeReset) {
        // Reached when an unknown knee is reported removed while one knee is left. The flag
        // requires that three knees were reached since the last reset, so a rope that has barely
        // started is not replaced.
        ResetRope();
    }
}

void Tent::UpdateCheckNearlyWrapped() {
    const Player* player = ThePlayer();
    if (!player) return;
    // Updated even when the check is not armed, because AddKneePoint compares the same distance.
    _wrappendEndPointDistance =
        DistanceXZ(player->transform()->position(), static_cast<float>(_initialKneePoint.x),
                   static_cast<float>(_initialKneePoint.y));
    if (_sequentialCount < 2) return;
    Debug::Log("UpdateCheckNearlyWrapped _wrappendEndPointDistance" +
               Text(_wrappendEndPointDistance));
    if (_wrappendEndPointDistance < NEARLY_WRAPPED_DISTANCE) {
        HideGuideArrows();
        WrapComplete();
        // The tightening timer set by WrapComplete is not cleared by the reset, so the tightening
        // plays on the new rope.
        ResetRope();
    }
}

void Tent::UpdateRopeCenter() {
    if (_kneeCount <= 0 || _knees.empty()) return;
    for (const auto& [knee, number] : _knees)
        _ropeWrapCenter += Vector3(static_cast<float>(knee.x), 0.5f, static_cast<float>(knee.y));
    _ropeWrapCenter = _ropeWrapCenter / static_cast<float>(_kneeCount);
    const Player* player = ThePlayer();
    const Vector3 at = player ? player->transform()->position() : _ropeWrapCenter;
    // The centre leans 18 percent towards the player: with the knees' mean at x = 10 and the
    // player at x = 20 it lands at 11.8. Without a player it stays on the mean.
    _ropeWrapCenter = _ropeWrapCenter * CENTRE_SHARE + at * (1.0f - CENTRE_SHARE);
}

void Tent::WrapComplete() {
    if (_wrapComplete) return;
    UpdateRopeCenter();
    std::vector<Point> points;
    points.reserve(_knees.size());
    for (const auto& [knee, number] : _knees) points.emplace_back(knee.x, knee.y, number);
    // The map has no useful order, and a polygon needs its corners in sequence, so the knees are
    // sorted by number.
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& a, const Point& b) { return a.id < b.id; });
    _wrapKneePoints = std::move(points);
    _wrapKneesCount = static_cast<int>(_wrapKneePoints.size());
    Debug::Log("KNEE _wrapKneePoints:" + std::to_string(_wrapKneesCount));
    Debug::Log("KNEE WRAP COMPLETE");
    // Has to be raised before the loop, since CheckPosIsInsideWrapArea refuses every position
    // until it is.
    _wrapComplete = true;
    _destroyedObjAnimCount = 0;
    for (WrappableObj* obj : platform::World::Current().FindObjectsOfType<WrappableObj>()) {
        // A copy waiting to grow back is invisible and gives nothing.
        if (obj->IsWaitingToGrowBack()) continue;
        if (!CheckPosIsInsideWrapArea(obj->transform()->position())) continue;
        ++_wrapObjsToDestroy;
        RemoveWrappableWithAnim(obj, true);
    }
    _tightenRopeAnimTime = 1.0f;
}

bool Tent::CheckPosIsInsideWrapArea(const Vector3& pos) {
    if (!_wrapComplete) {
        Debug::LogError("CheckPosIsInsideWrapArea _wrapComplete = FALSE");
        return false;
    }
    const Point q = WrapGridPoint(pos);
    const Vector3 toCentre = _ropeWrapCenter - pos;
    const float far = toCentre.magnitude();
    // A position on the centre has no direction towards it.
    const Vector3 dir = far > 0.0f ? toCentre / far : Vector3::zero();

    // Three tests, from cheap to lenient: close to a knee, inside the polygon, then inside after a
    // nudge of 2 units towards the centre. With the centre at the origin and at the same height,
    // an object at (10, 0) is retried at (8, 0), so one just outside an edge still counts.
    bool inside = std::any_of(_knees.begin(), _knees.end(), [&](const auto& entry) {
        return DistanceXZ(pos, static_cast<float>(entry.first.x),
                          static_cast<float>(entry.first.y)) < KNEE_NEAR;
    });
    if (!inside) inside = PointInsidePolygon::isInside(_wrapKneePoints, _wrapKneesCount, q);
    if (!inside) {
        const Point nudged(RoundHalfEven(static_cast<float>(q.x) + TOWARDS_CENTRE * dir.x),
                           RoundHalfEven(static_cast<float>(q.z) + TOWARDS_CENTRE * dir.z), 0);
        inside = PointInsidePolygon::isInside(_wrapKneePoints, _wrapKneesCount, nudged);
    }
    if (inside)
        Debug::Log("toCenter:" + Text(DistanceXZ(pos, _ropeWrapCenter.x, _ropeWrapCenter.z)));
    return inside;
}

void Tent::RemoveWrappableWithAnim(WrappableObj* obj, bool /*dropResource*/) {
    if (!obj || obj->IsWaitingToGrowBack()) return;
    platform::Transform* t = obj->transform();
    const float d2 = (t->position() - transform()->position()).sqrMagnitude();
    const CaptureTimings timings = CaptureTimingsFor(d2, obj->_pResourceDropType());
    platform::TransformTweens::PunchScale(t, Vector3::up() * 0.382f, timings.punchSeconds, 1, 0.5f);
    // The jump ends later, when the object or the tent may be gone, so the callback holds
    // references and tests both.
    platform::Ref<WrappableObj> captured(obj);
    platform::Ref<Tent> self(this);
    platform::TransformTweens::Jump(t, _ropeWrapCenter, 0.5f, 3, timings.jumpSeconds)
        ->OnComplete([captured, self] {
            WrappableObj* landed = captured.get();
            Tent* tent = self.get();
            if (!landed || !tent) return;
            using ZarvikEngine::Destruction::Destructable;
            if (auto* breakable = landed->GetComponentInChildren<Destructable>(true)) {
                breakable->Destruct(nullptr);
            } else if (landed->_pResourceDropType() == GlobalDefines::EResourceType::WOOD) {
                // Leaves appear higher for each object already landed in this wrap: 3, 4, 5, then
                // 6 units for all that follow.
                const float up =
                    static_cast<float>(std::min(3, tent->_destroyedObjAnimCount)) + 3.0f;
                platform::GameObject* leaves = ObjectPool::AllocateTreeLeavesFromPool(
                    landed->transform()->position() + Vector3::up() * up);
                ObjectPool::ReturnTreeLeavesToPool(leaves, LEAVES_SECONDS);
            }
            ++tent->_destroyedObjAnimCount;
            landed->RemoveOnWrapped(REMOVE_DELAY, tent);
        });
}

void Tent::OnWrappedRemoved() {
    // WrapComplete raises this count, not RemoveWrappableWithAnim, so an object captured by a
    // direct call has nothing to take back; the test keeps the count from going negative.
    if (_wrapObjsToDestroy > 0) --_wrapObjsToDestroy;
}

bool Tent::IsWrappableVisible(const WrappableObj* obj) const {
    const platform::Camera* camera = GameManager::_pMainCamera();
    if (!obj || !camera) return false;
    const Vector3 v = camera->WorldToViewportPoint(obj->transform()->position());
    // The z test is needed because a point behind the camera can also project into the 0 to 1
    // range. Only the object's origin is tested, so one that is partly in view may count as
    // hidden.
    return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f;
}
