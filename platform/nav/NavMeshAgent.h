#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshTypes.h"

namespace platform {

// Moves its object over the navigation surface as a member of the crowd: it plans a path
// to its destination, steers around other agents and writes its position (plus the base
// offset) and, turning at angularSpeed, its rotation to the transform each frame after
// Update. With updatePosition off it simulates without moving the transform, and game
// code places it through nextPosition. Off-mesh links are crossed on its own, or with
// automatic traversal off it stops on the link until CompleteOffMeshLink.
class NavMeshAgent : public Behaviour {
public:
    ~NavMeshAgent() override;

    // False when the point is not near the surface; the old destination is kept then.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const;
    void destination(const Vector3& target) { SetDestination(target); }
    void ResetPath();
    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    // Along the path; infinity while the path is pending, 0 without a destination.
    float remainingDistance() const;
    NavMeshPath path() const;
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    float stoppingDistance() const { return stoppingDistance_; }
    void stoppingDistance(float value) { stoppingDistance_ = value; }
    bool isStopped() const { return stopped_; }
    void isStopped(bool value);

    Vector3 velocity() const;
    void velocity(const Vector3& value);
    Vector3 desiredVelocity() const;

    float speed() const { return speed_; }
    void speed(float value) { speed_ = value; }
    float angularSpeed() const { return angularSpeed_; }
    void angularSpeed(float value) { angularSpeed_ = value; }
    float acceleration() const { return acceleration_; }
    void acceleration(float value) { acceleration_ = value; }
    float radius() const { return radius_; }
    void radius(float value) { radius_ = value; }
    float height() const { return height_; }
    void height(float value) { height_ = value; }
    float baseOffset() const { return baseOffset_; }
    void baseOffset(float value) { baseOffset_ = value; }
    int areaMask() const { return areaMask_; }
    void areaMask(int value) { areaMask_ = value; }
    bool updatePosition() const { return updatePosition_; }
    void updatePosition(bool value);
    bool updateRotation() const { return updateRotation_; }
    void updateRotation(bool value) { updateRotation_ = value; }
    bool autoTraverseOffMeshLink() const { return autoTraverse_; }
    void autoTraverseOffMeshLink(bool value) { autoTraverse_ = value; }

    // The simulated position (without the base offset). Setting it moves the agent over
    // the surface towards the point, stopping at walls; on a link it goes where it is told.
    Vector3 nextPosition() const;
    void nextPosition(const Vector3& value);
    void Move(const Vector3& offset) { nextPosition(nextPosition() + offset); }
    // Puts the agent on the surface point nearest to the position, dropping its path.
    bool Warp(const Vector3& position);

    bool isOnNavMesh() const;
    bool isOnOffMeshLink() const;
    OffMeshLinkData currentOffMeshLinkData() const { return link_; }
    void CompleteOffMeshLink();

    static void Describe(TypeBuilder<NavMeshAgent>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    void Join();
    void Leave();
    void BeforeCrowd(float dt);
    void AfterCrowd(float dt);
    void PushParams();
    void WriteTransform(float dt);
    void RequestTarget();
    Vector3 AgentPosition() const;  // the crowd's or the last known one

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    int areaMask_ = -1;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool autoTraverse_ = true;
    bool obstacleAvoidance_ = true;

    int slot_ = -1;
    bool hasDestination_ = false;
    Vector3 destination_;
    bool stopped_ = false;
    bool arrived_ = false;
    Vector3 position_;  // without the base offset
    Vector3 written_;   // the transform position this agent last wrote
    bool hasWritten_ = false;
    int filter_ = 0;

    // Off-mesh links.
    OffMeshLinkData link_;
    bool crowdOnLink_ = false;  // the crowd carries it across
    bool held_ = false;         // stopped on the link for game code
    bool settling_ = false;     // completed while the crowd's crossing still runs
    float linkElapsed_ = 0.0f;
    float linkDuration_ = 0.0f;
};

}  // namespace platform
