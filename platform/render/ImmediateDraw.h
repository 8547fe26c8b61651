#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// Lines and triangles drawn for one frame only: debug drawing and gizmos. World shapes are
// drawn by every base camera; screen shapes (pixels from the bottom left) over everything,
// before the GUI. Headless runs collect and drop them.
class ImmediateDraw {
public:
    struct Vertex {
        Vector3 position;
        Color color;
    };
    struct Batch {
        std::vector<Vertex> lines;      // two vertices a line
        std::vector<Vertex> triangles;  // three a triangle
        bool empty() const { return lines.empty() && triangles.empty(); }
    };

    static void Line(const Vector3& from, const Vector3& to, const Color& color,
                     bool depthTest = true);
    static void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color,
                         bool depthTest = true);
    static void ScreenLine(const Vector2& from, const Vector2& to, const Color& color);
    static void ScreenTriangle(const Vector2& a, const Vector2& b, const Vector2& c,
                               const Color& color);

    static const Batch& world(bool depthTested);
    static const Batch& screen();
    // Called once a frame has been drawn.
    static void Clear();
};

}  // namespace platform
