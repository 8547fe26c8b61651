#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/physics/CollisionMesh.h"

namespace platform {

// One convex piece of a split: its surface (wound outwards), where its centre of volume is
// and how much volume it has.
struct FracturePiece {
    CollisionMesh mesh;
    Vector3 centroid;
    float volume = 0.0f;
};

// Splits a box into convex pieces: the Voronoi cells of seed points scattered through it,
// each the box cut by the planes halfway to the other seeds. The same seed gives the same
// pieces.
class MeshFracture {
public:
    static std::vector<FracturePiece> VoronoiSplit(const Bounds& bounds, int pieces,
                                                   std::uint32_t seed);
};

}  // namespace platform
