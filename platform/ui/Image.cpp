/*
 * Builds the triangles for a sprite, or for a plain coloured rectangle when there is none.
 * PopulateMesh fits the rectangle to the sprite's proportions if asked, then emits one quad, a
 * nine-part grid with fixed borders, or a partial fill. Filled cuts a quad for straight fills and
 * passes circular ones to Radial, which fans triangles around the centre. Partial fills cut the
 * texture coordinates by the same share as the positions, so they uncover the picture instead of
 * squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UIGeometry.h"

namespace platform {
namespace {

// The canvas's reference pixels per unit: a sprite at 100 pixels a unit maps one pixel to
// one canvas unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

UIVertex At(const Rect& rect, const Rect& uv, const Vector2& p, const Color& color) {
    const float fx = rect.width() != 0.0f ? (p.x - rect.xMin()) / rect.width() : 0.0f;
    const float fy = rect.height() != 0.0f ? (p.y - rect.yMin()) / rect.height() : 0.0f;
    return {{p.x, p.y, 0.0f}, color, {uv.xMin() + uv.width() * fx, uv.yMin() + uv.height() * fy}};
}

}  // namespace

Texture* Image::mainTexture() const {
    return _sprite ? _sprite->texture() : nullptr;
}

// A sprite 64 pixels wide at 200 pixels per unit prefers 32 canvas units.
float Image::preferredWidth() const {
    if (!_sprite) return 0.0f;
    return _sprite->rect().width() * kReferencePixelsPerUnit / _sprite->pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!_sprite) return 0.0f;
    return _sprite->rect().height() * kReferencePixelsPerUnit / _sprite->pixelsPerUnit();
}

void Image::PopulateMesh(UIGeometry& out, const Rect& rectIn, const Color& multiplier) {
    const Color color = _color * multiplier;
    out.SetTexture(mainTexture());
    Rect rect = rectIn;
    const Rect uv = _sprite ? _sprite->uvRect() : Rect(0, 0, 1, 1);
    if (_preserveAspect && _sprite && _type != Type::Sliced) {
        const Rect s = _sprite->rect();
        if (s.width() > 0.0f && s.height() > 0.0f && rect.width() > 0.0f && rect.height() > 0.0f) {
            // Shrinks the side that is too long. A 100x50 sprite has aspect 2; in a 300x100
            // rectangle the width drops to 200. The centre is taken first and put back afterwards,
            // so the picture stays in the middle.
            const float aspect = s.width() / s.height();
            const Vector2 c = rect.center();
            if (rect.width() / rect.height() > aspect)
                rect.width(rect.height() * aspect);
            else
                rect.height(rect.width() / aspect);
            rect.center(c);
        }
    }
    switch (_type) {
        case Type::Sliced:
            // Without a sprite or a border there is nothing to slice, and the plain quad below is
            // used. Sliced relies on this check, as it reads the sprite without testing it.
            if (_sprite && _sprite->border() != Vector4()) {
                Sliced(out, rect, uv, color);
                return;
            }
            break;
        case Type::Filled:
            Filled(out, rect, uv, color);
            return;
        case Type::Simple:
            break;
    }
    out.AddQuad(rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax(), uv.xMin(), uv.yMin(), uv.xMax(),
                uv.yMax(), color);
}

void Image::Sliced(UIGeometry& out, const Rect& rect, const Rect& uv, const Color& color) {
    const Vector4 b = _sprite->border();  // left, bottom, right, top in pixels
    const Rect s = _sprite->rect();
    const float multiplier = _pixelsPerUnitMultiplier > 0.0f ? _pixelsPerUnitMultiplier : 1.0f;
    // Border pixels to canvas units: 10 pixels at 100 pixels per unit with a multiplier of 2
    // become 5 units.
    const float toUnits = kReferencePixelsPerUnit / _sprite->pixelsPerUnit() / multiplier;
    float left = b.x * toUnits, bottom = b.y * toUnits, right = b.z * toUnits, top = b.w * toUnits;
    // Borders wider than the rectangle shrink together.
    if (left + right > rect.width() && left + right > 0.0f) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and leave no
        // middle column.
        const float k = rect.width() / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height() && bottom + top > 0.0f) {
        const float k = rect.height() / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    const float sw = s.width() > 0.0f ? s.width() : 1.0f,
                sh = s.height() > 0.0f ? s.height() : 1.0f;
    // Uses the border's original pixels, not the shrunken units, so a tight rectangle squeezes the
    // corners instead of cropping them. A 10 pixel border on a 40 pixel sprite takes a quarter of
    // the uv width.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width() * b.x / sw,
                         uv.xMax() - uv.width() * b.z / sw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height() * b.y / sh,
                         uv.yMax() - uv.height() * b.w / sh, uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !_fillCenter) continue;
            // Skips cells without area, such as the left column when that border is 0.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            out.AddQuad(xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], vs[y], us[x + 1], vs[y + 1],
                        color);
        }
}

void Image::Filled(UIGeometry& out, const Rect& rect, const Rect& uv, const Color& color) {
    const float amount = Mathf::Clamp01(_fillAmount);
    if (amount <= 0.0f) return;
    if (_fillMethod == FillMethod::Radial360) {
        Radial(out, rect, uv, color);
        return;
    }
    float x0 = rect.xMin(), x1 = rect.xMax(), y0 = rect.yMin(), y1 = rect.yMax();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    if (_fillMethod == FillMethod::Horizontal) {
        // Origin 1 keeps the right edge, or the top edge for a vertical fill; other values keep
        // the left or bottom. With width 200 and amount 0.25, origin 1 moves x0 to 50 units before
        // the right edge and keeps the last quarter of the texture.
        if (_fillOrigin == 1) {
            x0 = x1 - rect.width() * amount;
            u0 = u1 - uv.width() * amount;
        } else {
            x1 = x0 + rect.width() * amount;
            u1 = u0 + uv.width() * amount;
        }
    } else {
        if (_fillOrigin == 1) {
            y0 = y1 - rect.height() * amount;
            v0 = v1 - uv.height() * amount;
        } else {
            y1 = y0 + rect.height() * amount;
            v1 = v0 + uv.height() * amount;
        }
    }
    out.AddQuad(x0, y0, x1, y1, u0, v0, u1, v1, color);
}

void Image::Radial(UIGeometry& out, const Rect& rect, const Rect& uv, const Color& color) {
    const float amount = Mathf::Clamp01(_fillAmount);
    const Vector2 c = rect.center();
    const float hw = rect.width() * 0.5f, hh = rect.height() * 0.5f;
    // Written as a negation so that NaN sizes are turned away along with empty ones.
    if (!(hw > 0.0f) || !(hh > 0.0f)) return;
    // Angles in degrees, counter-clockwise from +x.
    static constexpr float kOrigins[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Origins 0 to 3 start at the bottom, right, top and left; a value outside that range takes
    // the nearest.
    const float start = kOrigins[std::clamp(_fillOrigin, 0, 3)];
    const float sweep = amount * 360.0f * (_fillClockwise ? -1.0f : 1.0f);
    // Finds where a ray from the centre leaves the rectangle: it reaches the vertical sides at tx
    // and the horizontal ones at ty, and the nearer wins. With half sizes 50 and 20, 0 degrees
    // gives an offset of (50, 0) and 90 degrees gives (0, 20). A component near zero never reaches
    // its sides, hence infinity.
    auto edge = [&](float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        const Vector2 d(std::cos(r), std::sin(r));
        const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : Mathf::Infinity;
        const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : Mathf::Infinity;
        return c + d * Mathf::Min(tx, ty);
    };
    // The outline: the start point, the corners swept past, the end point.
    std::vector<float> angles{0.0f};
    // Corners must be outline points, or a triangle spanning two sides would cut the corner off.
    const Vector2 corners[4] = {{hw, hh}, {-hw, hh}, {-hw, -hh}, {hw, -hh}};
    for (const Vector2& k : corners) {
        // The corner's angle as travel from the start. On a square filled clockwise from the
        // bottom, the lower left corner is at -135, which is -45 from the start and so 45 along
        // the sweep. At amount 0.25 the list is 0, 45, 90, giving two triangles.
        float a = std::atan2(k.y, k.x) * Mathf::Rad2Deg - start;
        // Into the sweep's direction, 0..360.
        a = _fillClockwise ? Mathf::Repeat(-a, 360.0f) : Mathf::Repeat(a, 360.0f);
        // Strict bounds keep a corner that falls on the start or end from being added twice.
        if (a > 0.0f && a < std::fabs(sweep)) angles.push_back(a);
    }
    angles.push_back(std::fabs(sweep));
    // The corners were added in a fixed order; sorting puts them in sweep order so that
    // neighbouring entries bound one triangle.
    std::sort(angles.begin(), angles.end());
    const float sign = _fillClockwise ? -1.0f : 1.0f;
    const UIVertex centre = At(rect, uv, c, color);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vector2 a = edge(start + sign * angles[i]);
        const Vector2 b = edge(start + sign * angles[i + 1]);
        out.AddTriangle(centre, At(rect, uv, a, color), At(rect, uv, b, color));
    }
}

VEMLAK_REGISTER_TYPE(Image, "Image", "platform.Image") {
    type.Base<Graphic>()
        .Field("_sprite", &Image::_sprite)
        .Field("_type", &Image::_type)
        .Field("_fillMethod", &Image::_fillMethod)
        .Field("_fillAmount", &Image::_fillAmount)
        .Field("_fillOrigin", &Image::_fillOrigin)
        .Field("_fillClockwise", &Image::_fillClockwise)
        .Field("_fillCenter", &Image::_fillCenter)
        .Field("_preserveAspect", &Image::_preserveAspect)
        .Field("_pixelsPerUnitMultiplier", &Image::_pixelsPerUnitMultiplier);
}

}  // namespace platform
