/*
 * Axis-aligned 2D rectangle for hit tests, overlap tests and mapping between points and 0..1
 * coordinates. The state is a corner plus a size; the far edges are computed on demand as corner
 * plus size, so an edge setter has to rewrite the size to move one edge alone. The plain tests
 * read the edges as they stand, while the allowInverse forms, when asked to, first pass a copy
 * through OrderMinMax, which turns negative sizes into positive ones.
 */
#pragma once

#include <cstdio>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// 2D rectangle from a minimum corner and a size. Contains takes the minimum edges and not the
// maximum ones; a negative size is allowed and flips min and max.
class Rect {
public:
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : xMin_(x), yMin_(y), width_(width), height_(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : xMin_(position.x), yMin_(position.y), width_(size.x), height_(size.y) {}

    static constexpr Rect zero() { return {}; }
    // Corners (1, 2) and (4, 6) give size 3 by 4. A maximum below the minimum is kept as a
    // negative size.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    float x() const { return xMin_; }
    // Moves the whole rectangle, since the width stays; xMin(value) instead moves the left edge
    // and changes the width.
    void x(float value) { xMin_ = value; }
    float y() const { return yMin_; }
    void y(float value) { yMin_ = value; }
    float width() const { return width_; }
    void width(float value) { width_ = value; }
    float height() const { return height_; }
    void height(float value) { height_ = value; }

    Vector2 position() const { return {xMin_, yMin_}; }
    void position(const Vector2& value) {
        xMin_ = value.x;
        yMin_ = value.y;
    }
    Vector2 size() const { return {width_, height_}; }
    void size(const Vector2& value) {
        width_ = value.x;
        height_ = value.y;
    }
    Vector2 center() const { return {xMin_ + width_ / 2.0f, yMin_ + height_ / 2.0f}; }
    void center(const Vector2& value) {
        // The size is kept and the corner is worked out from it, so set the size first when
        // changing both.
        xMin_ = value.x - width_ / 2.0f;
        yMin_ = value.y - height_ / 2.0f;
    }

    // Setting an edge keeps the opposite edge where it was.
    float xMin() const { return xMin_; }
    void xMin(float value) {
        // Read the right edge before xMin_ changes, because xMax() is computed from xMin_. With x
        // 2 and width 3, xMin(4) saves 5 and leaves width 1.
        const float oldMax = xMax();
        xMin_ = value;
        width_ = oldMax - xMin_;
    }
    float yMin() const { return yMin_; }
    void yMin(float value) {
        const float oldMax = yMax();
        yMin_ = value;
        height_ = oldMax - yMin_;
    }
    float xMax() const { return xMin_ + width_; }
    void xMax(float value) { width_ = value - xMin_; }
    float yMax() const { return yMin_ + height_; }
    void yMax(float value) { height_ = value - yMin_; }
    Vector2 min() const { return {xMin(), yMin()}; }
    void min(const Vector2& value) {
        xMin(value.x);
        yMin(value.y);
    }
    Vector2 max() const { return {xMax(), yMax()}; }
    void max(const Vector2& value) {
        xMax(value.x);
        yMax(value.y);
    }

    void Set(float x, float y, float width, float height) {
        xMin_ = x;
        yMin_ = y;
        width_ = width;
        height_ = height;
    }

    // Exact comparison.
    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.xMin_ == b.xMin_ && a.yMin_ == b.yMin_ && a.width_ == b.width_ &&
               a.height_ == b.height_;
    }

    bool Contains(const Vector2& point) const {
        // Half-open edges let adjacent rectangles share a border without both claiming a point on
        // it. With a zero or negative width or height no point can pass both tests of that axis.
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    // z is ignored.
    bool Contains(const Vector3& point) const { return Contains(Vector2(point.x, point.y)); }
    // allowInverse: a negative width or height counts as its mirror image.
    bool Contains(const Vector3& point, bool allowInverse) const {
        if (!allowInverse) return Contains(point);
        return OrderMinMax(*this).Contains(point);
    }

    // Open intervals: rectangles that only share an edge do not overlap.
    bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
               other.yMin() < yMax();
    }
    bool Overlaps(const Rect& other, bool allowInverse) const {
        if (!allowInverse) return Overlaps(other);
        return OrderMinMax(*this).Overlaps(OrderMinMax(other));
    }

    // Normalised coordinates (0..1, clamped) to a point inside the rectangle, and back.
    static Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalizedCoordinates) {
        return {Mathf::Lerp(rect.x(), rect.xMax(), normalizedCoordinates.x),
                Mathf::Lerp(rect.y(), rect.yMax(), normalizedCoordinates.y)};
    }
    static Vector2 PointToNormalized(const Rect& rect, const Vector2& point) {
        return {Mathf::InverseLerp(rect.x(), rect.xMax(), point.x),
                Mathf::InverseLerp(rect.y(), rect.yMax(), point.y)};
    }

    std::string ToString(int decimals = 2) const {
        char buffer[200];
        // At the default 2 decimals even the largest finite floats fit: at most 43 characters each
        // plus 25 of text. Longer output would be cut at the buffer size.
        std::snprintf(buffer, sizeof buffer, "(x:%.*f, y:%.*f, width:%.*f, height:%.*f)", decimals,
                      xMin_, decimals, yMin_, decimals, width_, decimals, height_);
        return buffer;
    }

private:
    // Works on a copy, so the caller's rectangle is unchanged. For x 5 and width -3 the edges are
    // 5 and 2: xMin(2) leaves width 0, then xMax(5) makes it 3.
    static Rect OrderMinMax(Rect r) {
        if (r.xMin() > r.xMax()) {
            const float temp = r.xMin();
            r.xMin(r.xMax());
            r.xMax(temp);
        }
        if (r.yMin() > r.yMax()) {
            const float temp = r.yMin();
            r.yMin(r.yMax());
            r.yMax(temp);
        }
        return r;
    }

    float xMin_ = 0.0f;
    float yMin_ = 0.0f;
    float width_ = 0.0f;
    float height_ = 0.0f;
};

}  // namespace platform
