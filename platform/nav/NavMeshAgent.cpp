/*
 * Moves a transform over the navigation surface as one agent of a Detour crowd. Join takes a crowd
 * slot and Leave gives it up; slot_ is negative without one. BeforeCrowd hands changed settings
 * and game-made moves to the crowd ahead of its update; AfterCrowd reads the result back, follows
 * link crossings and writes the transform. position_ is the agent's own point, baseOffset_ below
 * the transform. At most one of crowdOnLink_, held_ and settling_ is set: the crowd carries the
 * agent over a link, the game does, or the game has finished and the crowd's own crossing must
 * still run out.
 */
#include "platform/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshLink.h"
#include "platform/nav/NavMeshWorld.h"

namespace platform {
namespace {

NavMeshWorld& World() {
    return NavMeshWorld::Instance();
}

Vector3 V(const float* f) {
    return Vector3(f[0], f[1], f[2]);
}

void Put(float* f, const Vector3& v) {
    f[0] = v.x;
    f[1] = v.y;
    f[2] = v.z;
}

constexpr int kMaxCorners = 64;

bool Pending(const dtCrowdAgent* ag) {
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    World().Unregister(this);
}

// ------------------------------------------------------------------ crowd membership

void NavMeshAgent::OnEnable() {
    World().Register(this);
    // Set before Join, which can fail; AgentPosition answers with position_ while there is no
    // slot.
    position_ = transform()->position() - Vector3::up() * baseOffset_;
    Join();
}

// The destination is kept, so a later Join asks for it again unless the agent is stopped.
void NavMeshAgent::OnDisable() {
    Leave();
    World().Unregister(this);
}

void NavMeshAgent::Join() {
    // Safe to repeat: an agent that has a slot returns here, and BeforeCrowd tries again each
    // frame for one that has none.
    if (slot_ >= 0 || !World().EnsureBaked() || !World().crowd()) return;
    dtCrowd* crowd = World().crowd();
    const Vector3 at = transform()->position() - Vector3::up() * baseOffset_;
    // The crowd places agents within its own extents; a miss leaves the agent off the mesh.
    float ext[3];
    Put(ext, World().agentSearchExtents());
    float p[3], nearest[3];
    Put(p, at);
    dtPolyRef ref = 0;
    const dtQueryFilter& filter = World().Filter(areaMask_);
    World().query()->findNearestPoly(p, ext, &filter, &ref, nearest);
    if (!ref) return;
    dtCrowdAgentParams params{};
    params.radius = radius_;
    params.height = height_;
    params.maxAcceleration = acceleration_;
    params.maxSpeed = speed_;
    // Both ranges scale with the radius, here and in PushParams: a radius of 0.5 gives 6 and 15.
    params.collisionQueryRange = radius_ * 12.0f;
    params.pathOptimizationRange = radius_ * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
        (obstacleAvoidance_ ? DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION : 0);
    filter_ = World().CrowdFilter(areaMask_);
    params.queryFilterType = static_cast<unsigned char>(filter_);
    params.userData = this;
    slot_ = crowd->addAgent(nearest, &params);
    if (slot_ < 0) {
        // A full crowd grows; every member joins the new one as this one does.
        if (!World().GrowCrowd()) return;
        // If growing the crowd has already placed this agent, the second call returns at its first
        // check.
        Join();
        return;
    }
    // The crowd snaps the agent to the surface itself, so its position is read back rather than
    // taken from nearest.
    position_ = V(crowd->getAgent(slot_)->npos);
    link_ = OffMeshLinkData();
    crowdOnLink_ = held_ = settling_ = false;
    arrived_ = false;
    // A new slot knows no target, so a destination set earlier is requested again.
    if (hasDestination_ && !stopped_) RequestTarget();
    WriteTransform(0.0f);
}

void NavMeshAgent::Leave() {
    if (slot_ < 0 || !World().crowd()) {
        slot_ = -1;
        return;
    }
    // The crowd may still be carrying the agent over a link; that slot stays taken until
    // its crossing would have ended.
    if (crowdOnLink_ || held_ || settling_) {
        const float left = linkDuration_ - linkElapsed_;
        // With a duration of 1 and 0.4 elapsed, the slot is parked for 0.6 + 0.1 = 0.7. An agent
        // of zero speed has an infinite duration, hence the very large fixed time.
        World().ParkSlot(slot_, std::isfinite(left) ? std::max(left, 0.0f) + 0.1f : 1e9f);
    } else {
        World().crowd()->removeAgent(slot_);
    }
    slot_ = -1;
    link_ = OffMeshLinkData();
    crowdOnLink_ = held_ = settling_ = false;
}

// Compares the crowd's copy of the settings with the fields and updates it only on a difference.
// Needs a valid slot. The copy keeps its updateFlags, which Join sets from obstacleAvoidance_.
void NavMeshAgent::PushParams() {
    dtCrowd* crowd = World().crowd();
    const dtCrowdAgent* ag = crowd->getAgent(slot_);
    const int filter = World().CrowdFilter(areaMask_);
    const dtCrowdAgentParams& p = ag->params;
    if (p.radius == radius_ && p.height == height_ && p.maxAcceleration == acceleration_ &&
        p.maxSpeed == speed_ && p.queryFilterType == filter)
        return;
    dtCrowdAgentParams params = p;
    params.radius = radius_;
    params.height = height_;
    params.maxAcceleration = acceleration_;
    params.maxSpeed = speed_;
    params.collisionQueryRange = radius_ * 12.0f;
    params.pathOptimizationRange = radius_ * 30.0f;
    params.queryFilterType = static_cast<unsigned char>(filter);
    filter_ = filter;
    crowd->updateAgentParameters(slot_, &params);
}

// destination_ holds only a point, so its polygon is looked up again. When none is found no
// request is made, and the destination stays set.
void NavMeshAgent::RequestTarget() {
    dtCrowd* crowd = World().crowd();
    float p[3], ext[3], nearest[3];
    Put(p, destination_);
    Put(ext, World().agentSearchExtents());
    dtPolyRef ref = 0;
    World().query()->findNearestPoly(p, ext, crowd->getFilter(filter_), &ref, nearest);
    if (ref) crowd->requestMoveTarget(slot_, ref, nearest);
}

// ------------------------------------------------------------------ frame

void NavMeshAgent::BeforeCrowd(float) {
    if (slot_ < 0) Join();
    if (slot_ < 0) return;
    PushParams();
    // Game code that moved the transform moved the agent, over the surface.
    if (updatePosition_ && hasWritten_ && !held_ && !settling_ && !crowdOnLink_) {
        const Vector3 now = transform()->position();
        // written_ is what WriteTransform last left in the transform, so any difference is a move
        // made by someone else. It goes through nextPosition, which slides along the surface
        // instead of jumping.
        if (!(now == written_)) nextPosition(now - Vector3::up() * baseOffset_);
    }
}

void NavMeshAgent::AfterCrowd(float dt) {
    if (slot_ < 0) return;
    dtCrowd* crowd = World().crowd();
    dtCrowdAgent* ag = crowd->getEditableAgent(slot_);

    if (ag->state == DT_CROWDAGENT_STATE_OFFMESH && !crowdOnLink_ && !held_ && !settling_) {
        // The crowd has just taken a link: its path now runs on from the link's end.
        const Vector3 arrival = V(ag->corridor.getPos());
        Vector3 start, end;
        NavMeshLink* link = World().LinkEndingAt(arrival, start, end);
        link_.valid = true;
        link_.activated = true;
        link_.startPos = start;
        // Without a matching link, the end falls back to the point where the crowd's path goes on.
        link_.endPos = link ? end : arrival;
        link_.link = Ref<NavMeshLink>(link);
        // Starts at dt, not 0, because the crowd advances a new crossing within the same update.
        linkElapsed_ = dt;
        const float dx = link_.endPos.x - start.x, dz = link_.endPos.z - start.z;
        // Matches the time Detour gives its own crossing, half the flat distance over the speed: 4
        // units at speed 2 take 4 / 2 * 0.5 = 1. Later code relies on this to know when the crowd
        // lets go of the agent.
        linkDuration_ = speed_ > 0 ? std::sqrt(dx * dx + dz * dz) / speed_ * 0.5f
                                   : std::numeric_limits<float>::infinity();
        if (autoTraverse_) {
            crowdOnLink_ = true;
        } else {
            held_ = true;
        }
    } else if (crowdOnLink_ || held_ || settling_) {
        linkElapsed_ += dt;
    }

    // Cleared before the branches below, so the frame that ends the crossing can already test for
    // arrival.
    if (crowdOnLink_ && ag->state == DT_CROWDAGENT_STATE_WALKING) {
        crowdOnLink_ = false;
        link_ = OffMeshLinkData();
    }
    if (held_) {
        // Stays where the game put it; the crowd neither steers nor carries it.
        Put(ag->npos, position_);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        // The crowd does not steer an agent in the invalid state, but its crossing still runs and
        // overwrites npos. Position, velocity and state are therefore set again each frame.
        ag->state = DT_CROWDAGENT_STATE_INVALID;
    } else if (settling_) {
        Put(ag->npos, position_);
        // Taking off dt asks that the crossing was over by the previous frame. With a duration of
        // 1 and dt of 0.1, an elapsed 1.05 gives 0.95 and waits; 1.15 gives 1.05 and walks on.
        dtVset(ag->vel, 0, 0, 0);
        // Once the crowd's own crossing is over, the agent walks on from the link's end.
        if (linkElapsed_ - dt > linkDuration_) {
            settling_ = false;
            ag->state = DT_CROWDAGENT_STATE_WALKING;
        } else {
            ag->state = DT_CROWDAGENT_STATE_INVALID;
        }
    } else {
        position_ = V(ag->npos);
    }

    // Within the stopping distance the agent brakes and stays; the destination is kept.
    if (hasDestination_ && !stopped_ && !arrived_ && stoppingDistance_ > 0 &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID && !held_ && !crowdOnLink_ && !settling_) {
        // Both tests are needed. The straight distance alone would stop an agent behind a wall
        // from its destination; the path length alone can be short before a link, because the
        // corners end where the link begins. The small tolerance keeps rounding from failing the
        // first test.
        if ((position_ - destination_).magnitude() <= stoppingDistance_ + 1e-4f &&
            remainingDistance() <= stoppingDistance_) {
            const float zero[3] = {0, 0, 0};
            // A velocity request replaces the move target, so the crowd no longer shows a valid
            // path. From here arrived_ stands in for it in hasPath, path and remainingDistance.
            crowd->requestMoveVelocity(slot_, zero);
            arrived_ = true;
        }
    }
    WriteTransform(dt);
}

// Passing a dt of 0 places the transform without turning it. Clearing hasWritten_ beforehand
// forces the position to be written even when it equals the last one.
void NavMeshAgent::WriteTransform(float dt) {
    Transform* t = transform();
    if (updatePosition_) {
        const Vector3 target = position_ + Vector3::up() * baseOffset_;
        if (!hasWritten_ || !(target == written_)) {
            t->position(target);
            // Read back rather than copied from target, so that any rounding in the transform does
            // not look like a move by the game in BeforeCrowd.
            written_ = t->position();
        }
        hasWritten_ = true;
    }
    if (updateRotation_ && slot_ >= 0 && dt > 0 && !held_) {
        const float* v = World().crowd()->getAgent(slot_)->vel;
        const Vector3 flat(v[0], 0.0f, v[2]);
        // Below a speed of 0.1 (0.1 squared is 0.01) the direction is too unsteady to face, so the
        // rotation stays.
        if (flat.sqrMagnitude() > 0.01f) {
            const Quaternion want = Quaternion::LookRotation(flat);
            t->rotation(Quaternion::RotateTowards(t->rotation(), want, angularSpeed_ * dt));
        }
    }
}

// ------------------------------------------------------------------ destination and path

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (slot_ < 0) Join();
    if (slot_ < 0 || !isActiveAndEnabled()) {
        Debug::LogError(
            "\"SetDestination\" can only be called on an active agent that has been placed on a "
            "NavMesh.",
            this);
        return false;
    }
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z))
        return false;
    float p[3], ext[3], nearest[3];
    Put(p, target);
    // Searches twice the extents used elsewhere, so a target somewhat off the surface still
    // counts. A miss returns false and leaves the earlier destination in place.
    Put(ext, World().agentSearchExtents() * 2.0f);
    dtPolyRef ref = 0;
    World().query()->findNearestPoly(p, ext, World().crowd()->getFilter(filter_), &ref, nearest);
    if (!ref) return false;
    // The snapped point is stored, so destination() can differ from what the caller passed.
    destination_ = V(nearest);
    hasDestination_ = true;
    arrived_ = false;
    // A stopped agent only remembers the destination; isStopped(false) requests it.
    if (!stopped_) World().crowd()->requestMoveTarget(slot_, ref, nearest);
    return true;
}

Vector3 NavMeshAgent::destination() const {
    return hasDestination_ ? destination_ : AgentPosition();
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    if (slot_ >= 0) {
        const float zero[3] = {0, 0, 0};
        World().crowd()->requestMoveVelocity(slot_, zero);
    }
}

bool NavMeshAgent::pathPending() const {
    if (!hasDestination_ || slot_ < 0 || stopped_) return false;
    return Pending(World().crowd()->getAgent(slot_));
}

bool NavMeshAgent::hasPath() const {
    if (!hasDestination_ || slot_ < 0) return false;
    // Must come before the state test, because braking on arrival has replaced the crowd's target.
    if (arrived_) return true;
    return World().crowd()->getAgent(slot_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!hasDestination_ || slot_ < 0) return NavMeshPathStatus::PathInvalid;
    const dtCrowdAgent* ag = World().crowd()->getAgent(slot_);
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
    // Covers a request still being worked on, and a stopped or arrived agent, which is steered by
    // velocity.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return NavMeshPathStatus::PathComplete;
    // A corridor that does not end in the target's polygon means the target could not be reached.
    return ag->corridor.getLastPoly() == ag->targetRef ? NavMeshPathStatus::PathComplete
                                                       : NavMeshPathStatus::PathPartial;
}

// Starts with the agent's position and adds the corners ahead. While a request is pending, or the
// agent is held or settling, that position is the only corner.
NavMeshPath NavMeshAgent::path() const {
    NavMeshPath out;
    if (!hasDestination_ || slot_ < 0) return out;
    dtCrowdAgent* ag = World().crowd()->getEditableAgent(slot_);
    out.corners_.push_back(position_);
    if (arrived_) {
        out.corners_.push_back(destination_);
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !held_ && !settling_) {
        float verts[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        // The corners stop at the start of the next off-mesh link, so the path does not show what
        // lies beyond it.
        const int n = ag->corridor.findCorners(verts, flags, polys, kMaxCorners, World().query(),
                                               World().crowd()->getFilter(filter_));
        for (int i = 0; i < n; ++i) out.corners_.push_back(V(&verts[i * 3]));
    }
    out.status_ = pathStatus();
    return out;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    // Infinity means not known yet, so a caller comparing against a small distance does not take a
    // pending path for an arrival.
    if (slot_ < 0 || pathPending()) return std::numeric_limits<float>::infinity();
    if (arrived_) return (position_ - destination_).magnitude();
    NavMeshPath p;
    if (stopped_) {
        // The crowd steers a stopped agent by velocity and shows no path; the way to the
        // destination is still as long as it was.
        CalculatePath(destination_, p);
    } else {
        p = path();
    }
    // Fewer than two corners make no segment. Otherwise segments are summed: (0,0,0), (3,0,0),
    // (3,0,4) gives 3 + 4 = 7.
    if (p.corners().size() < 2) return 0.0f;
    float total = 0.0f;
    for (std::size_t i = 1; i < p.corners().size(); ++i)
        total += (p.corners()[i] - p.corners()[i - 1]).magnitude();
    return total;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& out) const {
    return NavMesh::CalculatePath(AgentPosition(), target, areaMask_, out);
}

// ------------------------------------------------------------------ motion

void NavMeshAgent::isStopped(bool value) {
    if (stopped_ == value) return;
    stopped_ = value;
    if (slot_ < 0) return;
    if (value) {
        const float zero[3] = {0, 0, 0};
        World().crowd()->requestMoveVelocity(slot_, zero);
    } else if (hasDestination_ && !arrived_) {
        // Stopping replaced the move target with a zero velocity, so walking on needs a new
        // request. An agent that had arrived stays where it is.
        RequestTarget();
    }
}

Vector3 NavMeshAgent::velocity() const {
    if (slot_ < 0 || held_ || settling_) return Vector3::zero();
    return V(World().crowd()->getAgent(slot_)->vel);
}

void NavMeshAgent::velocity(const Vector3& value) {
    if (slot_ < 0 || held_ || settling_) return;
    Put(World().crowd()->getEditableAgent(slot_)->vel, value);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (slot_ < 0 || held_ || settling_) return Vector3::zero();
    // nvel is the wanted velocity after obstacle avoidance, not the actual one in vel.
    return V(World().crowd()->getAgent(slot_)->nvel);
}

void NavMeshAgent::updatePosition(bool value) {
    updatePosition_ = value;
    // Switching it back on brings the transform to where the agent is.
    if (value) {
        hasWritten_ = false;
        WriteTransform(0.0f);
    }
}

Vector3 NavMeshAgent::AgentPosition() const {
    // While held or settling, the crowd's crossing may have overwritten npos, so position_ is the
    // one to believe.
    if (slot_ >= 0 && !held_ && !settling_) return V(World().crowd()->getAgent(slot_)->npos);
    return position_;
}

Vector3 NavMeshAgent::nextPosition() const {
    return AgentPosition();
}

// Out of the crowd or held, the agent goes exactly where it is told, even off the surface.
// Walking, it slides along the surface and may end short of value. Settling, the value is ignored.
void NavMeshAgent::nextPosition(const Vector3& value) {
    if (slot_ < 0 || held_) {
        position_ = value;
        if (slot_ >= 0) Put(World().crowd()->getEditableAgent(slot_)->npos, value);
    } else if (!settling_) {
        dtCrowdAgent* ag = World().crowd()->getEditableAgent(slot_);
        float p[3];
        Put(p, value);
        ag->corridor.movePosition(p, World().query(), World().crowd()->getFilter(filter_));
        // Position and corridor must agree, so both npos and position_ are taken from where the
        // corridor ended up.
        dtVcopy(ag->npos, ag->corridor.getPos());
        position_ = V(ag->npos);
    }
    if (updatePosition_) {
        hasWritten_ = false;
        WriteTransform(0.0f);
    }
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!World().EnsureBaked() || !World().crowd()) return false;
    float p[3], ext[3], nearest[3];
    Put(p, position);
    Put(ext, World().agentSearchExtents());
    dtPolyRef ref = 0;
    World().query()->findNearestPoly(p, ext, &World().Filter(areaMask_), &ref, nearest);
    // Checked before Leave, so a failed warp changes neither the slot nor the destination.
    if (!ref) return false;
    // Leave has to come first, since Join does nothing for an agent that still has a slot.
    Leave();
    hasDestination_ = false;
    arrived_ = false;
    // Join places the agent where its transform says.
    transform()->position(V(nearest) + Vector3::up() * baseOffset_);
    hasWritten_ = false;
    if (isActiveAndEnabled())
        Join();
    else
        position_ = V(nearest);
    // An inactive agent cannot join yet; moving its transform already counts as success.
    return slot_ >= 0 || !isActiveAndEnabled();
}

bool NavMeshAgent::isOnNavMesh() const {
    if (slot_ < 0) return false;
    // The held and settling flags are tested first because AfterCrowd itself puts such agents in
    // the invalid state.
    return held_ || settling_ ||
           World().crowd()->getAgent(slot_)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::isOnOffMeshLink() const {
    // Settling does not count: for the game the crossing is already complete.
    return held_ || crowdOnLink_;
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (!held_ || slot_ < 0) return;
    held_ = false;
    // Copied out before the next line clears link_.
    position_ = link_.endPos;
    link_ = OffMeshLinkData();
    dtCrowdAgent* ag = World().crowd()->getEditableAgent(slot_);
    Put(ag->npos, position_);
    // If the crowd's crossing has run out, the agent can walk at once. Finished early, say at 0.4
    // of a duration of 1, it settles at the link's end until AfterCrowd sees the rest pass;
    // walking sooner would let the crowd drag it back onto the link.
    if (linkElapsed_ > linkDuration_ + 0.05f) {
        ag->state = DT_CROWDAGENT_STATE_WALKING;
    } else {
        settling_ = true;
        ag->state = DT_CROWDAGENT_STATE_INVALID;
    }
    if (updatePosition_) {
        hasWritten_ = false;
        WriteTransform(0.0f);
    }
}

// Lists settings only; the slot, link flags and destination are run-time state. A changed speed,
// acceleration, radius, height or area mask reaches the crowd through PushParams.
void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
    type.Base<Behaviour>()
        .Field("speed", &NavMeshAgent::speed_)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed_)
        .Field("acceleration", &NavMeshAgent::acceleration_)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance_)
        .Field("radius", &NavMeshAgent::radius_)
        .Field("height", &NavMeshAgent::height_)
        .Field("baseOffset", &NavMeshAgent::baseOffset_)
        .Field("areaMask", &NavMeshAgent::areaMask_)
        .Field("updatePosition", &NavMeshAgent::updatePosition_)
        .Field("updateRotation", &NavMeshAgent::updateRotation_)
        .Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverse_)
        .Field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance_);
}

VEMLAK_REGISTER_TYPE(NavMeshAgent, "NavMeshAgent", "NavMeshAgent") {
    NavMeshAgent::Describe(type);
}

}  // namespace platform
