/*
 * Collects coloured vertices in three shared batches, depth-tested world, overlay world and
 * screen, which stay until Clear empties them.
 */
#include "platform/render/ImmediateDraw.h"

namespace platform {
namespace {

struct Batches {
    ImmediateDraw::Batch depthTested, overlay, screen;
};

Batches& B() {
    static Batches batches;
    return batches;
}

}  // namespace

void ImmediateDraw::Line(const Vector3& from, const Vector3& to, const Color& color,
                         bool depthTest) {
    // Shapes without a depth test go to the overlay batch, as world(false) expects when reading
    // them back.
    auto& lines = (depthTest ? B().depthTested : B().overlay).lines;
    lines.push_back({from, color});
    lines.push_back({to, color});
}

void ImmediateDraw::Triangle(const Vector3& a, const Vector3& b, const Vector3& c,
                             const Color& color, bool depthTest) {
    auto& tris = (depthTest ? B().depthTested : B().overlay).triangles;
    // Three vertices are added together, so the list length stays a multiple of three.
    tris.insert(tris.end(), {{a, color}, {b, color}, {c, color}});
}

void ImmediateDraw::ScreenLine(const Vector2& from, const Vector2& to, const Color& color) {
    B().screen.lines.push_back({from, color});
    B().screen.lines.push_back({to, color});
}

void ImmediateDraw::ScreenTriangle(const Vector2& a, const Vector2& b, const Vector2& c,
                                   const Color& color) {
    B().screen.triangles.insert(B().screen.triangles.end(), {{a, color}, {b, color}, {c, color}});
}

// Returns the live batch, so finish reading before adding shapes or calling Clear.
const ImmediateDraw::Batch& ImmediateDraw::world(bool depthTested) {
    return depthTested ? B().depthTested : B().overlay;
}

const ImmediateDraw::Batch& ImmediateDraw::screen() {
    return B().screen;
}

void ImmediateDraw::Clear() {
    for (Batch* b : {&B().depthTested, &B().overlay, &B().screen}) {
        // Clearing a vector keeps its capacity, so the next frame can refill it without allocating
        // again.
        b->lines.clear();
        b->triangles.clear();
    }
}

}  // namespace platform
