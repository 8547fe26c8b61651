#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {

// The shape a rope is made in: a path through control points (in the rope object's space)
// with tangents, each control point the centre of a particle group that attachments hold.
struct RopeControlPoint {
    Vector3 position;
    Vector3 inTangent;   // towards the previous point, from this one
    Vector3 outTangent;  // towards the next point, from this one
    Vector3 normal = Vector3::up();
    float mass = 0.1f;
    float rotationalMass = 0.1f;
    float thickness = 1.0f;  // times the blueprint's thickness
    int phase = 1;
    Color color = Color::white();
    std::string name;
};

struct RopeBlueprint {
    std::vector<RopeControlPoint> controlPoints;
    float thickness = 0.1f;         // particle radius
    float particleSpacing = 0.25f;  // rest distance between particles

    // Points along the path (Hermite segments between control points) spaced about
    // particleSpacing apart; groups[i] is the index of control point i's particle.
    void Sample(std::vector<Vector3>& points, std::vector<float>& masses, std::vector<float>& radii,
                std::vector<int>& groups) const;
    float PathLength() const;
};

}  // namespace platform
