#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace ZarvikEngine {

// A rotation read and written as a quaternion or by one of its axes.
class IRotation3D {
public:
    virtual ~IRotation3D() = default;

    virtual platform::Quaternion _pQuaternion() const = 0;
    virtual void _pQuaternion(const platform::Quaternion& value) = 0;
    virtual platform::Vector3 _pRight() const = 0;
    virtual void _pRight(const platform::Vector3& value) = 0;
    virtual platform::Vector3 _pUp() const = 0;
    virtual void _pUp(const platform::Vector3& value) = 0;
    virtual platform::Vector3 _pForward() const = 0;
    virtual void _pForward(const platform::Vector3& value) = 0;
};

}  // namespace ZarvikEngine
