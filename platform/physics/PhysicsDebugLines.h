#pragma once

#include <functional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

// This frame's debug drawing of physics and navigation as world-space line segments,
// collected after LateUpdate and drawn as the frame's immediate lines. Each kind is switched
// on at run time.
class PhysicsDebugLines {
public:
    struct Switches {
        bool colliders = false;
        bool navMesh = false;
        bool paths = false;
        bool ropes = false;
        bool any() const { return colliders || navMesh || paths || ropes; }
    };
    using Drawer = std::function<void(const Switches&, std::vector<DebugLine>&)>;

    static Switches& switches();
    static const std::vector<DebugLine>& lines();
    // Clears the list and asks every drawer for this frame's lines.
    static void Collect();
    static void AddDrawer(Drawer drawer);

    static const Color kCollider;
    static const Color kTrigger;
    static const Color kNavMesh;
    static const Color kLink;
    static const Color kPath;
    static const Color kRope;
};

}  // namespace platform
