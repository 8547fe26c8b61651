/*
 * Supplies the motion and interaction of a physics and navigation scene through hooks that the
 * engine calls. Bodies are moved in the fixed step, while navigation, the gate and the key toggles
 * run per frame. Sibling components such as the agent or the rigidbody are looked up at the moment
 * of use, and a missing one is tolerated. Describe lists the settings for the type registry and
 * the registrations at the end tie it to a type name; running state such as timers and counters
 * stays out of it.
 */
#include "platform/demo/PhysicsDemoBehaviours.h"

#include <cmath>
#include <numbers>

#include "platform/core/Collision.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FractureController.h"
#include "platform/physics/PhysicsDebugLines.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace platform {

void DemoMover::FixedUpdate() {
    _time += Time::fixedDeltaTime();
    float degrees = _startDegrees + _degreesPerSecond * _time;
    // Sweeping needs both values above zero, which also keeps the division below from a zero
    // divisor.
    if (_sweepDegrees > 0 && _degreesPerSecond > 0) {
        // There and back along the arc, easing at both ends.
        const float omega = _degreesPerSecond / _sweepDegrees * std::numbers::pi_v<float> / 2.0f;
        // 1 - cos runs from 0 to 2 and back, so the angle stays between the start and start plus
        // sweep. With 30 degrees per second and a 90 degree sweep omega is pi/6: the far end comes
        // after 6 seconds and the start again after 12.
        degrees = _startDegrees + _sweepDegrees * 0.5f * (1.0f - std::cos(omega * _time));
    }
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vector3 at = _center + Vector3(std::cos(a), 0, std::sin(a)) * _radius;
    if (auto* rb = GetComponent<Rigidbody>(); rb && rb->isKinematic())
        rb->MovePosition(at);
    else
        transform()->position(at);
}

void DemoMover::Describe(TypeBuilder<DemoMover>& type) {
    type.Base<Behaviour>()
        .Field("_center", &DemoMover::_center)
        .Field("_radius", &DemoMover::_radius)
        .Field("_degreesPerSecond", &DemoMover::_degreesPerSecond)
        .Field("_startDegrees", &DemoMover::_startDegrees)
        .Field("_sweepDegrees", &DemoMover::_sweepDegrees);
}

void DemoPatrol::Update() {
    auto* agent = GetComponent<NavMeshAgent>();
    if (!agent || _points.empty()) return;
    // SetDestination may refuse, so the same point is requested again each frame until it is
    // accepted.
    if (!_going) {
        _going = agent->SetDestination(_points[_next % _points.size()]);
        return;
    }
    // The distance is read once the path is ready, since before that it says nothing about the new
    // point.
    if (!agent->pathPending() && agent->remainingDistance() <= _reachedWithin) {
        ++_visited;
        _next = (_next + 1) % static_cast<int>(_points.size());
        _going = agent->SetDestination(_points[_next]);
    }
}

void DemoPatrol::Describe(TypeBuilder<DemoPatrol>& type) {
    type.Base<Behaviour>()
        .Field("_points", &DemoPatrol::_points)
        .Field("_reachedWithin", &DemoPatrol::_reachedWithin);
}

void DemoLinkCrosser::Start() {
    if (auto* agent = GetComponent<NavMeshAgent>()) {
        // Must be off before a link is met, or the agent would cross it by itself and compete with
        // Update.
        agent->autoTraverseOffMeshLink(false);
        agent->SetDestination(_destination);
    }
}

void DemoLinkCrosser::Update() {
    auto* agent = GetComponent<NavMeshAgent>();
    if (!agent) return;
    if (!_crossing && agent->isOnOffMeshLink()) {
        _crossing = true;
        _from = agent->nextPosition();
        _to = agent->currentOffMeshLinkData().endPos;
        _t = 0;
        // From here Update writes the transform, so the agent must stop doing so until the far end
        // is reached.
        agent->updatePosition(false);
    }
    if (!_crossing) return;
    const float length = (_to - _from).magnitude();
    // Progress is a fraction of the link: at speed 2 over 4 units a frame of 0.02 seconds adds
    // 0.01. A link of almost no length finishes at once instead of dividing by zero.
    _t += length > 1e-4f ? agent->speed() * Time::deltaTime() / length : 1.0f;
    const Vector3 at = Vector3::Lerp(_from, _to, std::min(_t, 1.0f));
    agent->nextPosition(at);
    transform()->position(at + Vector3::up() * agent->baseOffset());
    if (_t >= 1.0f) {
        _crossing = false;
        agent->updatePosition(true);
        agent->CompleteOffMeshLink();
        ++_crossed;
    }
}

void DemoLinkCrosser::Describe(TypeBuilder<DemoLinkCrosser>& type) {
    type.Base<Behaviour>().Field("_destination", &DemoLinkCrosser::_destination);
}

void DemoGate::Start() {
    // Update acts on changes alone and _open already starts false, so the closed state has to be
    // applied once here.
    Set(false);
}

void DemoGate::Update() {
    const float now = Time::time();
    // A close time before the open time means the gate stays open: 3 and -1 open it from second 3
    // on, while 3 and 8 keep it open from 3 until just before 8.
    const bool open = now >= _openAt && (_closeAt < _openAt || now < _closeAt);
    if (open != _open) Set(open);
}

void DemoGate::Set(bool open) {
    _open = open;
    if (auto* obstacle = GetComponent<NavMeshObstacle>()) obstacle->enabled(!open);
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true)) c->enabled(!open);
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) r->enabled(!open);
}

void DemoGate::Describe(TypeBuilder<DemoGate>& type) {
    type.Base<Behaviour>()
        .Field("_openAt", &DemoGate::_openAt)
        .Field("_closeAt", &DemoGate::_closeAt);
}

void DemoShatterOnHit::OnCollisionEnter(Collision* collision) {
    if (_shattered || collision->relativeVelocity().magnitude() < _minimumSpeed) return;
    if (FractureController* fracture = FractureController::Instance()) {
        // Stays false when nothing was broken, so a later hit tries again.
        _shattered = fracture->Explode(gameObject()) > 0;
    }
}

void DemoShatterOnHit::Describe(TypeBuilder<DemoShatterOnHit>& type) {
    type.Base<Behaviour>().Field("_minimumSpeed", &DemoShatterOnHit::_minimumSpeed);
}

void DemoLauncher::FixedUpdate() {
    if (_launched) return;
    _waited += Time::fixedDeltaTime();
    if (_waited < _delay) return;
    if (auto* rb = GetComponent<Rigidbody>()) rb->velocity(_velocity);
    // Set even without a body, so one added later is not launched.
    _launched = true;
}

void DemoLauncher::Describe(TypeBuilder<DemoLauncher>& type) {
    type.Base<Behaviour>()
        .Field("_velocity", &DemoLauncher::_velocity)
        .Field("_delay", &DemoLauncher::_delay);
}

void DemoDebugLines::Start() {
    // The switches are shared, so this overwrites what was set before, and the key toggles change
    // them rather than the fields here.
    auto& on = PhysicsDebugLines::switches();
    on.colliders = _colliders;
    on.navMesh = _navMesh;
    on.paths = _paths;
    on.ropes = _ropes;
}

void DemoDebugLines::Update() {
    auto& on = PhysicsDebugLines::switches();
    if (Input::GetKeyDown(KeyCode::Alpha1)) on.colliders = !on.colliders;
    if (Input::GetKeyDown(KeyCode::Alpha2)) on.navMesh = !on.navMesh;
    if (Input::GetKeyDown(KeyCode::Alpha3)) on.paths = !on.paths;
    if (Input::GetKeyDown(KeyCode::Alpha4)) on.ropes = !on.ropes;
}

void DemoDebugLines::Describe(TypeBuilder<DemoDebugLines>& type) {
    type.Base<Behaviour>()
        .Field("_colliders", &DemoDebugLines::_colliders)
        .Field("_navMesh", &DemoDebugLines::_navMesh)
        .Field("_paths", &DemoDebugLines::_paths)
        .Field("_ropes", &DemoDebugLines::_ropes);
}

VEMLAK_REGISTER_TYPE(DemoMover, "DemoMover", "Demo.DemoMover") {
    DemoMover::Describe(type);
}
VEMLAK_REGISTER_TYPE(DemoPatrol, "DemoPatrol", "Demo.DemoPatrol") {
    DemoPatrol::Describe(type);
}
VEMLAK_REGISTER_TYPE(DemoLinkCrosser, "DemoLinkCrosser", "Demo.DemoLinkCrosser") {
    DemoLinkCrosser::Describe(type);
}
VEMLAK_REGISTER_TYPE(DemoGate, "DemoGate", "Demo.DemoGate") {
    DemoGate::Describe(type);
}
VEMLAK_REGISTER_TYPE(DemoShatterOnHit, "DemoShatterOnHit", "Demo.DemoShatterOnHit") {
    DemoShatterOnHit::Describe(type);
}
VEMLAK_REGISTER_TYPE(DemoLauncher, "DemoLauncher", "Demo.DemoLauncher") {
    DemoLauncher::Describe(type);
}
VEMLAK_REGISTER_TYPE(DemoDebugLines, "DemoDebugLines", "Demo.DemoDebugLines") {
    DemoDebugLines::Describe(type);
}

}  // namespace platform
