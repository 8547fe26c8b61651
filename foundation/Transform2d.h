#pragma once

#include <string>

#include "platform/math/Vector2.h"

// A 2D position and angle (radians) with cached axes, optionally mirrored (right-handed).
// Unrotated left-handed transforms skip the axes in their mappings.
class Transform2d {
public:
    Transform2d() = default;
    // Left-handed.
    Transform2d(const platform::Vector2& position, float rotation);

    static Transform2d Identity() { return _identity; }

    const platform::Vector2& Position() const { return _position; }
    void Position(const platform::Vector2& value) { _position = value; }
    float Rotation() const { return _rotation; }
    void Rotation(float value);

    bool IsRightHanded() const { return _isRightHanded; }
    void IsRightHanded(bool value) { SetRightHanded(value); }

    bool IsRotated() const { return _rotation != 0.0f; }
    // false resets the rotation; true has nothing to do.
    void IsRotated(bool value);

    // The x axis, negated when right-handed.
    platform::Vector2 Right() const { return _isRightHanded ? -_xaxis : _xaxis; }
    platform::Vector2 Left() const { return -Right(); }
    const platform::Vector2& Up() const { return _yaxis; }

    platform::Vector2 _transposedXaxis() const { return {_xaxis.x, _yaxis.x}; }
    platform::Vector2 _transposedYaxis() const { return {_xaxis.y, _yaxis.y}; }

    // 0 the x axis, 1 the y axis, else the zero vector.
    platform::Vector2 Item(int i) const;
    float Item(int i, int j) const { return Item(i)[j]; }

    void SetIdentity();

    platform::Vector2 TransformPoint(const platform::Vector2& p) const;
    platform::Vector2 TransformDirection(const platform::Vector2& d) const;
    platform::Vector2 InverseTransformPoint(const platform::Vector2& p) const;
    platform::Vector2 InverseTransformDirection(const platform::Vector2& d) const;

    // "[position,rotation]".
    std::string ToString() const;

private:
    void SetRightHanded(bool value);
    void UpdateAxes();
    bool UsesAxes() const { return _rotation != 0.0f || _isRightHanded; }

    static const Transform2d _identity;

    platform::Vector2 _xaxis{1.0f, 0.0f};
    platform::Vector2 _yaxis{0.0f, 1.0f};
    platform::Vector2 _position;
    float _rotation = 0.0f;
    bool _isRightHanded = false;
};
