#pragma once

#include "foundation/IRotation3D.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// An engine transform's world rotation seen as an IRotation3D. The axis setters turn the
// transform as the Rotation3d setters do, from its current up or right.
class EngineTransformRotationWrapper : public ZarvikEngine::IRotation3D {
public:
    explicit EngineTransformRotationWrapper(platform::Transform* transform)
        : _transform(transform) {}

    platform::Quaternion _pQuaternion() const override;
    void _pQuaternion(const platform::Quaternion& value) override;
    platform::Vector3 _pRight() const override;
    void _pRight(const platform::Vector3& value) override;
    platform::Vector3 _pUp() const override;
    void _pUp(const platform::Vector3& value) override;
    platform::Vector3 _pForward() const override;
    void _pForward(const platform::Vector3& value) override;

private:
    // Using the wrapper after its transform was destroyed is misuse.
    platform::Transform& Target() const;

    platform::Ref<platform::Transform> _transform;
};
