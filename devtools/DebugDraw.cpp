/*
 * Draws debugging shapes in two ways. The line shapes break down into single segments that go
 * through DrawLine to a replaceable line function, chosen by an override or else a default. The
 * immediate shapes send triangles and lines straight to ImmediateDraw, take their colour through a
 * shared material and need CheckMaterial to succeed first. Line functions, override, material and
 * a scratch vertex buffer live in one static state, so a shape must be done with the buffer before
 * another one fills it.
 */
#include "devtools/DebugDraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Gizmos.h"
#include "platform/render/ImmediateDraw.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

using platform::Color;
using platform::Quaternion;
using platform::Vector3;

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// Counts are worked out in float, as the reduction is; beyond this they are clamped so the
// conversion to int stays defined.
constexpr float kMaxSegments = 1.0e9f;

struct DrawState {
    // Indexed by the value of EDrawLineFunc, so the order must follow that enum. The Null slot
    // stays empty.
    std::array<DebugDraw::DDrawLineFunc, 3> drawLineFuncs{
        DebugDraw::DDrawLineFunc(), DebugDraw::DDrawLineFunc(&DebugDraw::DrawLine_Debug),
        DebugDraw::DDrawLineFunc(&DebugDraw::DrawLine_Gizmos)};
    DebugDraw::EDrawLineFunc defaultDrawLineFunc = DebugDraw::EDrawLineFunc::Debug;
    DebugDraw::EDrawLineFunc overrideDrawLineFunc = DebugDraw::EDrawLineFunc::Null;
    int drawLineOverrideLock = 0;
    std::array<Vector3, DebugDraw::_vertexBufferSize> vertexBuffer{};
    platform::Ref<platform::Shader> shader;
    platform::Ref<platform::Material> material;
};

// Built on first use, so drawing does not depend on the order in which static objects are
// initialised.
DrawState& S() {
    static DrawState state;
    return state;
}

// An empty transform leaves the point as it is.
Vector3 Apply(const DebugDraw::DTransformFunc& transform, const Vector3& point) {
    return transform ? transform(point) : point;
}

bool PositiveLength(float value) {
    // Turns down infinity and NaN as well as 0 and negative numbers.
    return std::isfinite(value) && value > 0.0f;
}

// max(4, ceil(2 pi r / arc)), or 0 (with a warning) when the arc or the count is unusable.
int SegmentCount(float radius, float arcLength, const char* where) {
    if (!PositiveLength(arcLength)) {
        platform::Debug::LogWarning(std::string("[DebugDraw.") + where +
                                    "] Arc length must be a number above 0: nothing is drawn");
        return 0;
    }
    // Radius 1 with arc 0.5 gives 12.57, rounded up to 13, so that no arc is longer than asked.
    // Radius 0.1 with arc 1 gives 1, which the minimum below raises to 4.
    float count = std::ceil(radius * kTwoPi / arcLength);
    // Must come before the conversion to int, which is undefined for NaN.
    if (std::isnan(count)) {
        platform::Debug::LogWarning(std::string("[DebugDraw.") + where +
                                    "] Radius is not a number: nothing is drawn");
        return 0;
    }
    return std::max(4, static_cast<int>(std::min(count, kMaxSegments)));
}

}  // namespace

// ---------------------------------------------------------------- line function selection

void DebugDraw::DrawLineFunc(EDrawLineFunc value) {
    _setOverrideDrawLineFunc(value);
}

void DebugDraw::_setOverrideDrawLineFunc(EDrawLineFunc value) {
    DrawState& s = S();
    // The first override wins until it is cleared: a second one is refused with a warning, while
    // Null is accepted at any time and clears it.
    if (value != EDrawLineFunc::Null && s.overrideDrawLineFunc != EDrawLineFunc::Null) {
        platform::Debug::LogWarning("Override draw-line function already set");
        return;
    }
    s.overrideDrawLineFunc = value;
}

const DebugDraw::DDrawLineFunc& DebugDraw::_drawLineFunc() {
    DrawState& s = S();
    EDrawLineFunc which = s.overrideDrawLineFunc != EDrawLineFunc::Null ? s.overrideDrawLineFunc
                                                                        : s.defaultDrawLineFunc;
    // Returns a reference into the shared state, which may be an empty function; the caller has to
    // test it.
    return s.drawLineFuncs[static_cast<int>(which)];
}

void DebugDraw::_OnBegin() {
    // Counts the operations in progress, so that a shape built from other shapes keeps one
    // override throughout.
    ++S().drawLineOverrideLock;
}

void DebugDraw::_OnEnd() {
    DrawState& s = S();
    // Only the outermost end drops the override. Going from 2 to 1 leaves it in place, going from
    // 1 to 0 clears it. An end without a begin is brought back to 0, so the next begin counts from
    // there.
    if (--s.drawLineOverrideLock <= 0) {
        s.overrideDrawLineFunc = EDrawLineFunc::Null;
        s.drawLineOverrideLock = 0;
    }
}

void DebugDraw::SetDrawLineFunction(EDrawLineFunc slot, DDrawLineFunc function) {
    // The Null slot has to stay empty, as it means that no override is set.
    if (slot == EDrawLineFunc::Null) return;
    // An empty function restores the built-in one for the slot.
    if (!function)
        function = slot == EDrawLineFunc::Debug ? DDrawLineFunc(&DrawLine_Debug)
                                                : DDrawLineFunc(&DrawLine_Gizmos);
    S().drawLineFuncs[static_cast<int>(slot)] = std::move(function);
}

void DebugDraw::DrawLine_Debug(const Vector3& start, const Vector3& end, const Color& colour) {
    platform::ImmediateDraw::Line(start, end, colour, true);
}

void DebugDraw::DrawLine_Gizmos(const Vector3& start, const Vector3& end, const Color& colour) {
    // The Gizmos colour is global and is left at this value afterwards.
    platform::Gizmos::color(colour);
    platform::Gizmos::DrawLine(start, end);
}

// ---------------------------------------------------------------- line shapes

void DebugDraw::DrawLine(const Vector3& start, const Vector3& end, const Color& colour) {
    Operation operation;
    // With an empty function in the chosen slot the line is skipped.
    if (const DDrawLineFunc& line = _drawLineFunc()) line(start, end, colour);
}

void DebugDraw::DrawTransform(const Vector3& position, const Quaternion& rotation,
                              const Vector3& scale) {
    Operation operation;
    Vector3 x = rotation * Vector3(1, 0, 0);
    Vector3 y = rotation * Vector3(0, 1, 0);
    // Derived from the other two axes instead of a third rotation: (1, 0, 0) cross (0, 1, 0) gives
    // (0, 0, 1).
    Vector3 z = Vector3::Cross(x, y);
    DrawLine(position, position + x * scale.x, Color::red());
    DrawLine(position, position + y * scale.y, Color::green());
    DrawLine(position, position + z * scale.z, Color::blue());
}

void DebugDraw::DrawPlane(const Vector3& point, const Vector3& normal, float size,
                          const Color& colour, std::optional<Vector3> forwardHint,
                          float resolution) {
    Operation operation;
    // A resolution of 0 would divide by zero below and keep the loops from advancing. A negative
    // size passes, but then the start lies beyond the end and no line is drawn.
    if (!PositiveLength(resolution) || !std::isfinite(size)) {
        platform::Debug::LogWarning(
            "[DebugDraw.DrawPlane] Resolution must be a number above 0 and size a number: "
            "nothing is drawn");
        return;
    }
    Vector3 hint = forwardHint.value_or(Vector3(0, 0, 1));
    // Two directions lying in the plane. For normal (0, 1, 0) and the default hint, a is (1, 0, 0)
    // and b is (0, 0, 1), the hint itself.
    Vector3 a = Vector3::Cross(normal, hint).normalized();
    Vector3 b = Vector3::Cross(a, normal).normalized();
    // A hint parallel to the normal spans no plane, so normal (0, 0, 1) needs a hint other than
    // the default. Written as "not above 0" so that NaN is caught too.
    if (!(normal.magnitude() > 0.0f) || !(a.magnitude() > 0.0f) || !(b.magnitude() > 0.0f)) return;
    const float h = size * 0.5f / resolution;
    // Goes back a whole number of steps, so that a grid line runs through the point. Size 4 at
    // resolution 1 gives h = 2 and a range from -2 to 2, which makes 5 lines each way.
    const float s = -std::trunc(h) * resolution;
    const float e = s + size;
    for (float u = s; u <= e; u += resolution)
        DrawLine(point + a * u + b * s, point + a * u + b * e, colour);
    for (float v = s; v <= e; v += resolution)
        DrawLine(point + a * s + b * v, point + a * e + b * v, colour);
}

void DebugDraw::DrawPlane(const Vector3& point, const Vector3& normal, float distance, float size,
                          const Color& colour, std::optional<Vector3> forwardHint,
                          float resolution) {
    Operation operation;
    // Moves the point along the normal onto the plane at the given distance from the origin; the
    // normal must have length 1. Point (3, 7, 0) with normal (0, 1, 0) and distance 2 gives d = 5
    // and lands on (3, 2, 0).
    float d = Vector3::Dot(point, normal) - distance;
    DrawPlane(point - normal * d, normal, size, colour, forwardHint, resolution);
}

void DebugDraw::DrawPlane4(const Vector3& point, const platform::Vector4& plane, float size,
                           const Color& colour, std::optional<Vector3> forwardHint,
                           float resolution) {
    Operation operation;
    // The plane is given as ax + by + cz + w = 0, so its distance along the normal is -w.
    DrawPlane(point, Vector3(plane.x, plane.y, plane.z), -plane.w, size, colour, forwardHint,
              resolution);
}

namespace {

// Corner n of a box: plus along an axis where n has its bit (R 4, U 2, F 1), else minus.
void BoxCorners(const Vector3& c, const Vector3& r, const Vector3& u, const Vector3& f,
                const Vector3& e, Vector3* out) {
    for (int n = 0; n < 8; ++n)
        out[n] = c + r * ((n & 4) ? e.x : -e.x) + u * ((n & 2) ? e.y : -e.y) +
                 f * ((n & 1) ? e.z : -e.z);
}

// Position, directions and scale of a box or star in world space.
struct Axes {
    Vector3 centre, r, u, f, scale;
};

Axes AxesOf(const Vector3& centre, const platform::Transform* transform) {
    // Without a transform the centre is already a world position; with one it is local to that
    // transform.
    if (!transform)
        return {centre, Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(1, 1, 1)};
    return {transform->TransformPoint(centre), transform->right(), transform->up(),
            transform->forward(), transform->lossyScale()};
}

}  // namespace

void DebugDraw::DrawBox(const Vector3& centre, const Vector3& halfExtents, const Color& colour,
                        const platform::Transform* transform) {
    Operation operation;
    Axes ax = AxesOf(centre, transform);
    // The directions carry no scale, so it is applied to the extents here.
    Vector3 e(halfExtents.x * ax.scale.x, halfExtents.y * ax.scale.y, halfExtents.z * ax.scale.z);
    Vector3* v = S().vertexBuffer.data();
    BoxCorners(ax.centre, ax.r, ax.u, ax.f, e, v);
    // Index pairs that differ in a single bit, which makes each an edge: the first four run along
    // f, the next four along u, the last four along r.
    static constexpr int kLines[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                          {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& l : kLines) DrawLine(v[l[0]], v[l[1]], colour);
}

void DebugDraw::DrawStar(const Vector3& position, float innerRadius, float outerRadius,
                         const Color& colour, const platform::Transform* transform) {
    Operation operation;
    Axes ax = AxesOf(position, transform);
    Vector3 inner(innerRadius * ax.scale.x, innerRadius * ax.scale.y, innerRadius * ax.scale.z);
    Vector3* v = S().vertexBuffer.data();
    BoxCorners(ax.centre, ax.r, ax.u, ax.f, inner, v);
    // The eight inner corners come first in the buffer and the six tips follow, so it must hold at
    // least 14 points.
    Vector3* outer = v + 8;
    outer[0] = ax.centre - ax.r * (ax.scale.x * outerRadius);
    outer[1] = ax.centre + ax.r * (ax.scale.x * outerRadius);
    outer[2] = ax.centre - ax.u * (ax.scale.y * outerRadius);
    outer[3] = ax.centre + ax.u * (ax.scale.y * outerRadius);
    outer[4] = ax.centre - ax.f * (ax.scale.z * outerRadius);
    outer[5] = ax.centre + ax.f * (ax.scale.z * outerRadius);
    // The four corners on the side of each tip, in the order of the tips. Tip 0 points along minus
    // r and so takes the corners without bit 4. This makes 24 lines.
    static constexpr int kCorners[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 4, 5},
                                           {2, 3, 6, 7}, {0, 2, 4, 6}, {1, 3, 5, 7}};
    for (int o = 0; o < 6; ++o)
        for (int corner : kCorners[o]) DrawLine(outer[o], v[corner], colour);
}

void DebugDraw::DrawRectangleXZ(const Vector3& c, float width, float height, const Color& colour,
                                const DTransformFunc& transform) {
    Operation operation;
    const float w = width * 0.5f, h = height * 0.5f;
    // Listed in order round the outline, so that joining each corner to the next, and the last to
    // the first, gives the sides and no diagonal. Height runs along z.
    Vector3 p[4] = {Apply(transform, Vector3(c.x - w, c.y, c.z - h)),
                    Apply(transform, Vector3(c.x - w, c.y, c.z + h)),
                    Apply(transform, Vector3(c.x + w, c.y, c.z + h)),
                    Apply(transform, Vector3(c.x + w, c.y, c.z - h))};
    for (int i = 0; i < 4; ++i) DrawLine(p[i], p[(i + 1) % 4], colour);
}

void DebugDraw::DrawCircle(const Vector3& c, float radius, float arcLength, const Color& colour,
                           const DTransformFunc& transform) {
    Operation operation;
    const int n = SegmentCount(radius, arcLength, "DrawCircle");
    // When n is 0 this divides by zero in float, but the loop below then does not run and the step
    // goes unused.
    const float step = kTwoPi / static_cast<float>(n);
    float a = 0.0f;
    // The point at angle 0; the transform is applied to each point, so the circle can be bent or
    // moved by it.
    Vector3 prev = Apply(transform, Vector3(c.x + radius, c.y, c.z));
    for (int i = 0; i < n; ++i) {
        a += step;
        Vector3 next =
            Apply(transform, Vector3(c.x + radius * std::cos(a), c.y + radius * std::sin(a), c.z));
        DrawLine(prev, next, colour);
        prev = next;
    }
}

void DebugDraw::DrawCircleXZ(const Vector3& c, float radius, float arcLength, const Color& colour,
                             const DTransformFunc& transform) {
    Operation operation;
    const int n = SegmentCount(radius, arcLength, "DrawCircleXZ");
    const float step = kTwoPi / static_cast<float>(n);
    float a = 0.0f;
    // Sine goes to x and cosine to z, so this circle starts at +z, not at +x as DrawCircle does.
    Vector3 prev = Apply(transform, Vector3(c.x, c.y, c.z + radius));
    for (int i = 0; i < n; ++i) {
        a += step;
        Vector3 next =
            Apply(transform, Vector3(c.x + radius * std::sin(a), c.y, c.z + radius * std::cos(a)));
        DrawLine(prev, next, colour);
        prev = next;
    }
}

void DebugDraw::DrawCylinder(const Vector3& c, float radius, float height, float arcLength,
                             const Color& colour, const DTransformFunc& transform) {
    Operation operation;
    const int n = SegmentCount(radius, arcLength, "DrawCylinder");
    const float step = kTwoPi / static_cast<float>(n);
    // The centre is halfway up: c.y = 1 and height 4 give a bottom at -1 and a top at 3.
    const float bottom = c.y - height * 0.5f;
    const float top = bottom + height;
    auto at = [&](float a, float y) {
        return Apply(transform, Vector3(c.x + radius * std::sin(a), y, c.z + radius * std::cos(a)));
    };
    float a = 0.0f;
    Vector3 prevBottom = at(a, bottom), prevTop = at(a, top);
    for (int i = 0; i < n; ++i) {
        a += step;
        Vector3 nextBottom = at(a, bottom), nextTop = at(a, top);
        DrawLine(prevBottom, nextBottom, colour);
        DrawLine(prevTop, nextTop, colour);
        // Uses the previous angle, so each upright is drawn once; the last step only closes the
        // two rims.
        DrawLine(prevBottom, prevTop, colour);
        prevBottom = nextBottom;
        prevTop = nextTop;
    }
}

// ---------------------------------------------------------------- immediate shapes

bool DebugDraw::CheckMaterial() {
    DrawState& s = S();
    // Both objects are made on first need and kept. A shader that was not found is looked up again
    // on the next call, and until then the immediate shapes draw nothing.
    if (!s.shader) s.shader = platform::Ref(platform::Shader::Find(SHADER_NAME));
    if (!s.material && s.shader)
        s.material = platform::Ref(platform::Material::Create(s.shader.get(), "DebugDrawMaterial"));
    return s.shader && s.material;
}

platform::Material* DebugDraw::_pMaterial() {
    return S().material.get();
}

namespace {

// The material's colour for the pass; the immediate shapes carry it per vertex.
Color Pass(const Color& colour) {
    // Used unchecked, so CheckMaterial must have returned true before.
    platform::Material* material = DebugDraw::_pMaterial();
    material->color(colour);
    return material->color();
}

void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& colour) {
    platform::ImmediateDraw::Triangle(a, b, c, colour, true);
}

void Outline(const Vector3* points, int count, const Color& colour) {
    // The modulo joins the last point to the first.
    for (int i = 0; i < count; ++i)
        platform::ImmediateDraw::Line(points[i], points[(i + 1) % count], colour, true);
}

}  // namespace

void DebugDraw::DrawTriImmediate(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                 const Color& faceColour, const Color& edgeColour,
                                 const DTransformFunc& transform) {
    Operation operation;
    if (!CheckMaterial()) return;
    Vector3 p[3] = {Apply(transform, p0), Apply(transform, p1), Apply(transform, p2)};
    // An alpha of 0 switches the face or the edge off, so one call can draw a filled shape, an
    // outline or both. The face goes first and the outline follows.
    if (faceColour.a > 0.0f) Triangle(p[0], p[1], p[2], Pass(faceColour));
    if (edgeColour.a > 0.0f) Outline(p, 3, Pass(edgeColour));
}

void DebugDraw::DrawQuadImmediate(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                  const Vector3& p3, const Color& faceColour,
                                  const Color& edgeColour, const DTransformFunc& transform) {
    Operation operation;
    if (!CheckMaterial()) return;
    Vector3 p[4] = {Apply(transform, p0), Apply(transform, p1), Apply(transform, p2),
                    Apply(transform, p3)};
    if (faceColour.a > 0.0f) {
        Color c = Pass(faceColour);
        // Splits the quad along the diagonal from p0 to p2, so the points must be given in order
        // round the outline.
        Triangle(p[0], p[1], p[2], c);
        Triangle(p[0], p[2], p[3], c);
    }
    if (edgeColour.a > 0.0f) Outline(p, 4, Pass(edgeColour));
}

void DebugDraw::DrawCircleSectorImmediate(const Vector3& position, const Quaternion& rotation,
                                          float innerRadius, float outerRadius, float startAngle,
                                          float endAngle, float largestEdgeLength,
                                          const Color& fillColour, const Color& edgeColour,
                                          const DTransformFunc& transform) {
    Operation operation;
    static constexpr const char* kTag = "[DebugDraw.DrawCircleSectorImmediate] ";
    // The edge length is a divisor below.
    if (!PositiveLength(largestEdgeLength)) {
        platform::Debug::LogWarning(
            std::string(kTag) + "Largest edge length must be a number above 0: nothing is drawn");
        return;
    }
    if (!(innerRadius >= 0.0f) || !(outerRadius >= 0.0f) || !std::isfinite(innerRadius) ||
        !std::isfinite(outerRadius) || !std::isfinite(startAngle) || !std::isfinite(endAngle)) {
        platform::Debug::LogWarning(std::string(kTag) +
                                    "Radii must be numbers of 0 or more and angles numbers: "
                                    "nothing is drawn");
        return;
    }
    if (!CheckMaterial()) return;
    const int kSize = _vertexBufferSize;
    // Angles are in radians, so sweep times radius is the arc's length. A quarter turn with radii
    // 1 and 2 and edge length 0.5 gives 4 inner and 7 outer segments, hence 5 and 8 points.
    const float sweep = std::abs(endAngle - startAngle);
    int innerSegments = static_cast<int>(
        std::min(std::ceil(sweep * innerRadius / largestEdgeLength), kMaxSegments));
    int outerSegments = static_cast<int>(
        std::min(std::ceil(sweep * outerRadius / largestEdgeLength), kMaxSegments));
    // An open arc has one more point than segments. With both counts at the limit the sum is
    // 2000000002, which still fits an int; a higher kMaxSegments might not.
    int innerCount = innerSegments + 1;
    int outerCount = outerSegments + 1;
    // Inner points per outer point, 5 / 8 = 0.625 in the example; it steers both the shrinking and
    // the fill.
    const float ratio = static_cast<float>(innerCount) / static_cast<float>(outerCount);
    if (innerCount + outerCount >= kSize + 1) {
        // Shrinks both rings in proportion. If the buffer held 100 points, a ratio of 0.5 would
        // give 66 outer and 33 inner points.
        outerCount = static_cast<int>(std::floor(static_cast<float>(kSize) / (ratio + 1.0f)));
        innerCount =
            std::max(1, static_cast<int>(std::floor(ratio * static_cast<float>(outerCount))));
        // Can happen when the ratio is so small that adding 1 rounds it away: outer then takes the
        // whole buffer, and the minimum of one inner point goes over it.
        if (innerCount + outerCount > kSize) {
            platform::Debug::LogWarning(std::string(kTag) +
                                        "Vertex buffer still too small after attempted fix");
            // Clamped, so nothing is written past the buffer.
            innerCount = std::min(innerCount, kSize - 1);
            outerCount = kSize - innerCount;
        }
        // The segments must follow the reduced counts, or the rings would stop short of the end
        // angle.
        innerSegments = innerCount - 1;
        outerSegments = outerCount - 1;
    }
    Vector3* v = S().vertexBuffer.data();
    // Fills one arc from start to end angle, rotating each point, then moving it, then applying
    // the transform. A ring of a single point has no segments and gets step 0 instead of a
    // division by zero.
    auto ring = [&](Vector3* out, int count, int segments, float radius) {
        const float step =
            segments > 0 ? (endAngle - startAngle) / static_cast<float>(segments) : 0.0f;
        float a = startAngle;
        for (int i = 0; i < count; ++i, a += step)
            out[i] = Apply(
                transform,
                rotation * Vector3(radius * std::cos(a), radius * std::sin(a), 0.0f) + position);
    };
    ring(v, innerCount, innerSegments, innerRadius);
    // The outer ring lies right behind the inner one in the same buffer.
    Vector3* outer = v + innerCount;
    ring(outer, outerCount, outerSegments, outerRadius);

    if (fillColour.a > 0.0f) {
        Color c = Pass(fillColour);
        int p = 0;
        for (int o = 0; o < outerSegments; ++o) {
            // Picks the inner point that goes with this outer one. At ratio 0.625, outer points 0
            // to 6 take inner points 0, 1, 2, 2, 3, 4, 4.
            int t = static_cast<int>(std::ceil(ratio * static_cast<float>(o)));
            // Rounding up can run past the end when there are few inner points. With inner radius
            // 0 there is one, and ratio 0.125 gives 1 for outer point 1; rounding down gives 0,
            // and the fill becomes a fan round the centre.
            if (t >= innerCount) t = static_cast<int>(std::floor(ratio * static_cast<float>(o)));
            if (t >= innerCount) {
                platform::Debug::LogWarning(std::string(kTag) +
                                            "Inner vertex overflow for outer vertex " +
                                            std::to_string(o));
                break;
            }
            // The inner ring moves on, so a triangle with its base on the inner arc closes the
            // gap. When t stays the same there is none to fill.
            if (t != p) {
                Triangle(outer[o], v[p], v[t], c);
                p = t;
            }
            // The triangle with its base on the outer arc. It reads outer[o + 1], which is why the
            // loop counts segments and not points.
            Triangle(outer[o], v[t], outer[o + 1], c);
        }
    }
    if (edgeColour.a > 0.0f) {
        Color c = Pass(edgeColour);
        for (int i = 0; i < innerSegments; ++i)
            platform::ImmediateDraw::Line(v[i], v[i + 1], c, true);
        for (int o = 0; o < outerSegments; ++o)
            platform::ImmediateDraw::Line(outer[o], outer[o + 1], c, true);
        // The two straight sides, joining the first and the last points of the arcs.
        platform::ImmediateDraw::Line(v[0], outer[0], c, true);
        platform::ImmediateDraw::Line(v[innerCount - 1], outer[outerCount - 1], c, true);
    }
}
