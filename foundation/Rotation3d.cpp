/*
 * Keeps a quaternion and its three rotated axes in step, and rebuilds both when one axis is
 * assigned. Each change of _quat ends in UpdateAxes, so the axes match it after every call. The
 * axis setters derive a forward and an up from the axes still held, then let
 * LookRotationOrIdentity choose the rotation.
 */
#include "foundation/Rotation3d.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/Transform.h"

namespace ZarvikEngine {

using platform::Quaternion;
using platform::Vector3;

Rotation3d::Rotation3d(const Quaternion& quaternion) : _quat(quaternion) {
    UpdateAxes();
}

Rotation3d::Rotation3d(const platform::Transform& transform) : _quat(transform.rotation()) {
    UpdateAxes();
}

Quaternion Rotation3d::LookRotationOrIdentity(const Vector3& forward, const Vector3& up) {
    // Same parallel test as the engine's look rotation, in double so tiny inputs still count.
    const double fx = forward.x, fy = forward.y, fz = forward.z;
    const double fLength = std::sqrt(fx * fx + fy * fy + fz * fz);
    // The negated comparison also sends NaN to the identity, since NaN > 0 is false.
    if (!(fLength > 0.0) || !std::isfinite(fLength)) return Quaternion::identity();
    const double ux = up.x, uy = up.y, uz = up.z;
    const double uLength = std::sqrt(ux * ux + uy * uy + uz * uz);
    const double rx = (uy * fz - uz * fy) / fLength;
    const double ry = (uz * fx - ux * fz) / fLength;
    const double rz = (ux * fy - uy * fx) / fLength;
    const double rLength = std::sqrt(rx * rx + ry * ry + rz * rz);
    // rLength is up's length times the sine of the angle between the inputs, so scaling by uLength
    // makes the limit depend on the angle alone.
    if (!(rLength > 1e-6 * uLength) || !std::isfinite(uLength)) return Quaternion::identity();
    return Quaternion::LookRotation(forward, up);
}

void Rotation3d::_pQuaternion(const Quaternion& value) {
    _quat = value;
    UpdateAxes();
}

void Rotation3d::_pRight(const Vector3& value) {
    // The order matters: right (1,0,0) and up (0,1,0) give forward (0,0,1). A value parallel to
    // _up gives a zero forward, hence the identity.
    const Vector3 forward = Vector3::Cross(value, _up);
    _pQuaternion(LookRotationOrIdentity(forward, Vector3::Cross(forward, value)));
}

void Rotation3d::_pUp(const Vector3& value) {
    _pQuaternion(LookRotationOrIdentity(Vector3::Cross(_right, value), value));
}

void Rotation3d::_pForward(const Vector3& value) {
    _pQuaternion(LookRotationOrIdentity(value, _up));
}

Vector3 Rotation3d::Item(int i) const {
    switch (i) {
        case 0:
            return _right;
        case 1:
            return _up;
        case 2:
            return _forward;
        default:
            return Vector3::zero();
    }
}

void Rotation3d::SetIdentity() {
    _pQuaternion(Quaternion::identity());
}

std::string Rotation3d::ToString() const {
    return fmt::format("[{},{},{}]", _right.ToString(), _up.ToString(), _forward.ToString());
}

// For a quarter turn about z, z = w = 0.7071, right becomes (0,1,0) and up (-1,0,0). The formulas
// give unit axes only for a unit quaternion.
void Rotation3d::UpdateAxes() {
    const float x = _quat.x, y = _quat.y, z = _quat.z, w = _quat.w;
    _right = {1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y + 2.0f * z * w,
              2.0f * x * z - 2.0f * y * w};
    _up = {2.0f * x * y - 2.0f * z * w, 1.0f - 2.0f * x * x - 2.0f * z * z,
           2.0f * y * z + 2.0f * x * w};
    _forward = {2.0f * x * z + 2.0f * y * w, 2.0f * y * z - 2.0f * x * w,
                1.0f - 2.0f * x * x - 2.0f * y * y};
}

}  // namespace ZarvikEngine
