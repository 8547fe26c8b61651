#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/RopeBlueprint.h"

namespace platform {

class RopeSolver;

// A rope of particles held together by distance constraints, simulated by the RopeSolver
// among its parents each physics step. It is made from a blueprint (or, from a scene, from
// two control points); attachments pin its particle groups to transforms and a cursor
// changes its length.
class ParticleRope : public Behaviour {
public:
    // Makes the particles along the blueprint's path, placed by this object's transform.
    void SetBlueprint(const RopeBlueprint& blueprint);
    const RopeBlueprint& blueprint() const { return blueprint_; }
    bool hasParticles() const { return !positions_.empty(); }

    int particleCount() const { return static_cast<int>(positions_.size()); }
    const std::vector<Vector3>& positions() const { return positions_; }
    float particleRadius(int i) const { return radii_.at(i); }
    // The particle at a control point.
    int GroupParticle(int group) const;
    int groupCount() const { return static_cast<int>(groups_.size()); }

    // The length the constraints hold the rope to, and the length along its particles now.
    float restLength() const;
    float CalculateLength() const;
    // The longest segment over its rest length.
    float MaxStretch() const;

    // Lengthens or shortens the rope at the particle nearest to mu (0 start, 1 end) of its
    // length, adding or removing particles there.
    void ChangeLength(float length, float mu);

    RopeSolver* solver() const;
    static void Describe(TypeBuilder<ParticleRope>& type);

protected:
    void OnEnable() override;

private:
    friend class RopeSolver;
    void BuildFromFields();
    void InsertAfter(int i, const Vector3& at, float restBefore, float restAfter);
    void RemoveParticle(int i);

    // From a scene: a straight rope between two points in this object's space.
    Vector3 startPoint_ = Vector3::zero();
    Vector3 endPoint_ = Vector3(0, 0, 2);
    float thickness_ = 0.1f;
    float particleSpacing_ = 0.25f;
    float length_ = 0.0f;  // 0: the distance between the points

    RopeBlueprint blueprint_;
    std::vector<Vector3> positions_;
    std::vector<Vector3> previous_;
    std::vector<Vector3> velocities_;
    std::vector<float> masses_;
    std::vector<float> radii_;
    std::vector<float> rest_;  // rest_[i] joins particle i and i + 1
    std::vector<int> groups_;
};

}  // namespace platform
