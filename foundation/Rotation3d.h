#pragma once

#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

namespace ZarvikEngine {

// A unit quaternion with its rotated axes kept alongside, so that rotating a vector costs
// three multiply-adds per component. The axes are always the columns of the quaternion's
// rotation matrix.
class Rotation3d {
public:
    Rotation3d() { SetIdentity(); }
    explicit Rotation3d(const platform::Quaternion& quaternion);
    // The transform's world rotation.
    explicit Rotation3d(const platform::Transform& transform);

    // The look rotation of forward with up, or the identity when forward is zero or parallel
    // to up: the axis setters must never produce NaN axes.
    static platform::Quaternion LookRotationOrIdentity(const platform::Vector3& forward,
                                                       const platform::Vector3& up);

    const platform::Quaternion& _pQuaternion() const { return _quat; }
    void _pQuaternion(const platform::Quaternion& value);

    const platform::Vector3& _pRight() const { return _right; }
    // The new right with up as near the old up as it allows.
    void _pRight(const platform::Vector3& value);
    const platform::Vector3& _pUp() const { return _up; }
    // The new up with right as near the old right as it allows.
    void _pUp(const platform::Vector3& value);
    const platform::Vector3& _pForward() const { return _forward; }
    // The new forward with the current up.
    void _pForward(const platform::Vector3& value);

    // The rows of the rotation matrix.
    platform::Vector3 _pTransposedRight() const { return {_right.x, _up.x, _forward.x}; }
    platform::Vector3 _pTransposedUp() const { return {_right.y, _up.y, _forward.y}; }
    platform::Vector3 _pTransposedForward() const { return {_right.z, _up.z, _forward.z}; }

    // Axis 0 right, 1 up, 2 forward; the zero vector for any other index.
    platform::Vector3 Item(int i) const;
    // Component j of axis i.
    float Item(int i, int j) const { return Item(i)[j]; }

    void SetIdentity();

    platform::Vector3 RotateVector(const platform::Vector3& v) const {
        return _right * v.x + _up * v.y + _forward * v.z;
    }
    platform::Vector3 InverseRotateVector(const platform::Vector3& v) const {
        return {platform::Vector3::Dot(v, _right), platform::Vector3::Dot(v, _up),
                platform::Vector3::Dot(v, _forward)};
    }

    // "[right,up,forward]" in the engine's vector text.
    std::string ToString() const;

private:
    void UpdateAxes();

    platform::Vector3 _right;
    platform::Vector3 _up;
    platform::Vector3 _forward;
    platform::Quaternion _quat;
};

}  // namespace ZarvikEngine
