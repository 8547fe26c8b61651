/*
 * Keeps a 2D position, an angle and two unit axes derived from the angle and the handedness.
 * Changing the angle or the handedness rebuilds the axes through UpdateAxes, while a position
 * change leaves them alone. The point and direction mappings read those cached axes, so a stale
 * pair would give wrong results.
 */
#include "foundation/Transform2d.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/text/InvariantText.h"

using platform::Vector2;

const Transform2d Transform2d::_identity{};

Transform2d::Transform2d(const Vector2& position, float rotation)
    : _position(position), _rotation(rotation) {
    UpdateAxes();
}

void Transform2d::Rotation(float value) {
    _rotation = value;
    UpdateAxes();
}

void Transform2d::IsRotated(bool value) {
    if (value) return;
    _rotation = 0.0f;
    UpdateAxes();
}

Vector2 Transform2d::Item(int i) const {
    switch (i) {
        case 0:
            return _xaxis;
        case 1:
            return _yaxis;
        default:
            return Vector2::zero();
    }
}

void Transform2d::SetIdentity() {
    _position = Vector2::zero();
    _rotation = 0.0f;
    UpdateAxes();
}

Vector2 Transform2d::TransformPoint(const Vector2& p) const {
    if (!UsesAxes()) return p + _position;
    return _position + _xaxis * p.x + _yaxis * p.y;
}

Vector2 Transform2d::TransformDirection(const Vector2& d) const {
    if (!UsesAxes()) return d;
    return _xaxis * d.x + _yaxis * d.y;
}

Vector2 Transform2d::InverseTransformPoint(const Vector2& p) const {
    // The axes are perpendicular unit vectors, so dot products undo TransformPoint without a
    // matrix inverse. The position must come off first, because TransformPoint adds it to the
    // rotated point.
    const Vector2 q = p - _position;
    if (!UsesAxes()) return q;
    return {Vector2::Dot(q, _xaxis), Vector2::Dot(q, _yaxis)};
}

Vector2 Transform2d::InverseTransformDirection(const Vector2& d) const {
    if (!UsesAxes()) return d;
    return {Vector2::Dot(d, _xaxis), Vector2::Dot(d, _yaxis)};
}

std::string Transform2d::ToString() const {
    return fmt::format("[{},{}]", _position.ToString(),
                       platform::InvariantText::ToString(_rotation));
}

void Transform2d::SetRightHanded(bool value) {
    _isRightHanded = value;
    UpdateAxes();
}

void Transform2d::UpdateAxes() {
    const float c = std::cos(_rotation);
    const float s = std::sin(_rotation);
    if (_isRightHanded) {
        // Mirrors x: at angle 0 the axes are (-1, 0) and (0, 1), so point (2, 3) maps to (-2, 3)
        // plus the position.
        _xaxis = {-c, s};
        _yaxis = {s, c};
    } else {
        _xaxis = {c, s};
        _yaxis = {-s, c};
    }
}
