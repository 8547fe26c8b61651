/*
 * Drives a character through its navigation agent and mirrors the agent's progress into flags that
 * other code polls. SetDestination clears the flags; Update works them out again once the path is
 * ready, feeds the animator and starts the link coroutine when the agent stands on an off-mesh
 * link. That coroutine moves the body itself, and _isMovingAcrossNavMeshLink keeps new
 * destinations out until it hands control back. _pauseOffMeshLink lets Stop hold the coroutine and
 * SetDestination release it.
 */
#include "capture/MovementAI.h"

#include <cmath>

#include "game/GlobalDefines.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

using platform::Vector3;

void MovementAI::Awake() {
    // Links are crossed here, not by the crowd.
    if (_navAgent) _navAgent->autoTraverseOffMeshLink(false);
}

bool MovementAI::SetDestination(const Vector3& position) {
    platform::NavMeshAgent* agent = _navAgent.get();
    if (!agent) return false;
    // Cleared before the checks, so even a call refused because of a running crossing lets a
    // paused crossing go on.
    _pauseOffMeshLink = false;
    if (_isMovingAcrossNavMeshLink) return false;
    agent->isStopped(false);
    if (std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z)) return false;
    platform::NavMeshHit hit;
    if (platform::NavMesh::SamplePosition(position, hit, SAMPLE_RADIUS,
                                          platform::NavMesh::AllAreas)) {
        agent->SetDestination(hit.position);
        _hasReachedDestination = false;
        _isNearDestination = false;
        return true;
    }
    platform::Debug::LogError(
        "MovementAI: Nav Mesh destination no path sampled position valid at " + position.ToString(),
        this);
    return false;
}

bool MovementAI::IsNearDestination() const {
    return _isNearDestination && _navAgent && !_navAgent->pathPending();
}

bool MovementAI::IsStopped() const {
    return _navAgent && _navAgent->isStopped();
}

void MovementAI::Stop() {
    if (!_navAgent) return;
    _navAgent->isStopped(true);
    _pauseOffMeshLink = true;
}

void MovementAI::MoveToPosition(const Vector3& position) {
    if (!_navAgent) return;
    // The agent is off while the transform is written, so the two do not both set the position;
    // enabling it again lets it start from the new place.
    _navAgent->enabled(false);
    transform()->position(position);
    _navAgent->enabled(true);
}

void MovementAI::ChangeAnimator(platform::Animator* animator) {
    _animator = platform::Ref(animator);
}

void MovementAI::Update() {
    platform::NavMeshAgent* agent = _navAgent.get();
    if (!agent || agent->pathPending()) return;
    // Near is a straight-line distance, reached is path length: with a radius of 0.5 the agent has
    // arrived below 0.59 units of remaining path, while a target 2 units away behind a wall is
    // near but not reached.
    _isNearDestination =
        Vector3::Distance(transform()->position(), agent->destination()) < NEAR_DISTANCE;
    _hasReachedDestination = agent->remainingDistance() < agent->radius() * REACHED_RADII;
    if (_hasReachedDestination && _ponReachDestination) _ponReachDestination();
    if (!_useManualMovement) {
        if (platform::Animator* animator = _animator.get()) {
            const float speed = _pauseOffMeshLink            ? 0.0f
                                : _isMovingAcrossNavMeshLink ? 1.0f
                                                             : agent->velocity().magnitude();
            animator->SetFloat(GlobalDefines::Anim().ANIM_MOVE_SPEED, speed);
        }
    }
    if (!agent->isStopped() && agent->isOnOffMeshLink() && !_isMovingAcrossNavMeshLink) {
        if (_linkRoutine) StopCoroutine(_linkRoutine);
        _linkRoutine = StartCoroutine(MoveAcrossNavMeshLink());
    }
}

platform::Routine MovementAI::MoveAcrossNavMeshLink() {
    platform::NavMeshAgent* agent = _navAgent.get();
    platform::Transform* body = transform();
    const platform::OffMeshLinkData data = agent->currentOffMeshLinkData();
    const float height = body->position().y;
    Vector3 start = agent->nextPosition();
    start.y = height;
    Vector3 end = data.endPos + Vector3::up() * agent->baseOffset();
    end.y = height;
    _isMovingAcrossNavMeshLink = true;
    agent->updatePosition(false);
    agent->updateRotation(false);
    // IsStopped therefore reports true during a crossing, though the body is moving.
    agent->isStopped(true);
    // A crossing with no speed to move at ends at once on the end point.
    const float duration =
        agent->speed() > 0.0f ? Vector3::Distance(start, end) / agent->speed() : 0.0f;
    // Progress runs from 0 to 1: 2 units at speed 4 take 0.5 seconds, so step is 2 and a frame of
    // 0.1 seconds adds 0.2.
    const float step = duration > 0.0f ? 1.0f / duration : INFINITY;
    float t = agent->speed() > 0.0f ? 0.0f : 1.0f;
    while (true) {
        if (_pauseOffMeshLink) {
            co_yield nullptr;
            continue;
        }
        if (t >= 1.0f) break;
        const Vector3 p = start + (end - start) * platform::Mathf::Clamp01(t);
        body->position(p);
        // The agent's own position is kept in step with the body, so the two agree when position
        // updates are switched back on.
        agent->nextPosition(p);
        const Vector3 ahead = end - p;
        // Skips the turn within 0.0001 units of the end, where the remaining vector is too short
        // to give a direction.
        if (ahead.sqrMagnitude() > 1e-8f)
            body->rotation(platform::Quaternion::Slerp(
                body->rotation(), platform::Quaternion::LookRotation(ahead),
                agent->speed() * platform::Time::deltaTime()));
        t += step * platform::Time::deltaTime();
        co_yield nullptr;
    }
    // Progress can pass 1 between two frames and leave the loop short of the end, so the body is
    // put exactly on it before the agent takes over.
    body->position(end);
    agent->nextPosition(end);
    agent->updatePosition(true);
    agent->updateRotation(true);
    agent->CompleteOffMeshLink();
    agent->isStopped(false);
    _isMovingAcrossNavMeshLink = false;
}

VEMLAK_REGISTER_TYPE(MovementAI, "MovementAI", "MovementAI") {
    using T = MovementAI;
    type.Base<platform::Behaviour>()
        .Field("_navAgent", &T::_navAgent)
        .Field("_animator", &T::_animator)
        .Field("_useManualMovement", &T::_useManualMovement);
}
