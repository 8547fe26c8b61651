#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace platform {
class Animator;
class NavMeshAgent;
}  // namespace platform

// Moves a soldier over the navigation mesh beside its agent: snaps destinations onto the
// mesh, keeps the "near" and "reached" flags the AI routines poll, feeds "MoveSpeed" from
// the agent's velocity, and crosses off-mesh links itself on a level straight line.
class MovementAI : public platform::Behaviour {
public:
    // Designer-set.
    platform::Ref<platform::NavMeshAgent> _navAgent;
    // Receives "MoveSpeed"; a soldier swaps it when it changes its model.
    platform::Ref<platform::Animator> _animator;

    bool _isMovingAcrossNavMeshLink = false;
    platform::Coroutine _linkRoutine;
    // The agent's remaining path distance is below 1.18 agent radii.
    bool _hasReachedDestination = false;
    // The character is less than 3 units from the agent's destination.
    bool _isNearDestination = false;
    bool _pauseOffMeshLink = false;
    // Called every frame while "reached".
    std::function<void()> _ponReachDestination;
    // Leaves "MoveSpeed" alone.
    bool _useManualMovement = false;

    static constexpr float SAMPLE_RADIUS = 4.0f;
    static constexpr float NEAR_DISTANCE = 3.0f;
    static constexpr float REACHED_RADII = 1.18f;

    // Gives the agent the mesh point nearest the position (within 4 units); false when
    // refused: no agent, a crossing runs, a coordinate is not a number, or nothing near.
    bool SetDestination(const platform::Vector3& position);
    bool IsNearDestination() const;
    bool HasReachedDestination() const { return _hasReachedDestination; }
    bool IsStopped() const;
    // Stops the agent; a crossing in progress pauses until the next SetDestination.
    void Stop();
    void MoveToPosition(const platform::Vector3& position);
    void UseManualMovement(bool value) { _useManualMovement = value; }
    void ChangeAnimator(platform::Animator* animator);

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Routine MoveAcrossNavMeshLink();
};
