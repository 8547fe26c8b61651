#pragma once

#include <string>

#include "foundation/Rotation3d.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

// A rigid transform (position and cached-axis rotation) as a plain value.
class SimpleTransform {
public:
    SimpleTransform() = default;
    SimpleTransform(const platform::Vector3& position, const platform::Quaternion& rotation)
        : _position(position), _rotation(rotation) {}
    // The transform's world position and rotation; converts implicitly, as callers pass
    // engine transforms where a SimpleTransform is expected.
    SimpleTransform(const platform::Transform& transform);

    const platform::Vector3& position() const { return _position; }
    void position(const platform::Vector3& value) { _position = value; }
    const platform::Quaternion& rotation() const { return _rotation._pQuaternion(); }
    void rotation(const platform::Quaternion& value) { _rotation._pQuaternion(value); }
    const platform::Vector3& right() const { return _rotation._pRight(); }
    const platform::Vector3& up() const { return _rotation._pUp(); }
    const platform::Vector3& forward() const { return _rotation._pForward(); }

    // Axis i (0 right, 1 up, 2 forward, else zero); Item(i, j) is component j of axis i, so
    // column j of the matrix is local axis j.
    platform::Vector3 Item(int i) const { return _rotation.Item(i); }
    float Item(int i, int j) const { return _rotation.Item(i, j); }

    void SetIdentity() {
        _position = platform::Vector3::zero();
        _rotation.SetIdentity();
    }

    platform::Vector3 TransformPoint(const platform::Vector3& p) const {
        return _position + _rotation.RotateVector(p);
    }
    platform::Vector3 InverseTransformPoint(const platform::Vector3& p) const {
        return _rotation.InverseRotateVector(p - _position);
    }
    platform::Vector3 TransformDirection(const platform::Vector3& d) const {
        return _rotation.RotateVector(d);
    }
    platform::Vector3 InverseTransformDirection(const platform::Vector3& d) const {
        return _rotation.InverseRotateVector(d);
    }

    // "[right,up,forward,position]" in the engine's vector text.
    std::string ToString() const;

private:
    platform::Vector3 _position;
    ZarvikEngine::Rotation3d _rotation;
};
