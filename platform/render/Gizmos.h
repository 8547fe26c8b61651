#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {

// Gizmo lines: drawn only while the engine draws gizmos, which the game never does
// outside the authoring tools; then they join the frame's immediate lines.
class Gizmos {
public:
    static Color color();
    static void color(const Color& value);
    static void DrawLine(const Vector3& from, const Vector3& to);
    static bool drawn();
    static void drawn(bool value);
};

}  // namespace platform
