#include "foundation/EngineTransformRotationWrapper.h"

#include <stdexcept>

#include "foundation/Rotation3d.h"

using platform::Quaternion;
using platform::Vector3;
using ZarvikEngine::Rotation3d;

platform::Transform& EngineTransformRotationWrapper::Target() const {
    platform::Transform* transform = _transform.get();
    if (!transform) throw std::logic_error("EngineTransformRotationWrapper: transform is gone");
    return *transform;
}

Quaternion EngineTransformRotationWrapper::_pQuaternion() const {
    return Target().rotation();
}

void EngineTransformRotationWrapper::_pQuaternion(const Quaternion& value) {
    Target().rotation(value);
}

Vector3 EngineTransformRotationWrapper::_pRight() const {
    return Target().right();
}

void EngineTransformRotationWrapper::_pRight(const Vector3& value) {
    platform::Transform& transform = Target();
    const Vector3 forward = Vector3::Cross(value, transform.up());
    transform.rotation(Rotation3d::LookRotationOrIdentity(forward, Vector3::Cross(forward, value)));
}

Vector3 EngineTransformRotationWrapper::_pUp() const {
    return Target().up();
}

void EngineTransformRotationWrapper::_pUp(const Vector3& value) {
    platform::Transform& transform = Target();
    transform.rotation(
        Rotation3d::LookRotationOrIdentity(Vector3::Cross(transform.right(), value), value));
}

Vector3 EngineTransformRotationWrapper::_pForward() const {
    return Target().forward();
}

void EngineTransformRotationWrapper::_pForward(const Vector3& value) {
    platform::Transform& transform = Target();
    transform.rotation(Rotation3d::LookRotationOrIdentity(value, transform.up()));
}
