#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Keeps parallel to the main camera's view plane, every frame; the camera's transform is
// looked up once and kept.
class LookAtCamera : public platform::Behaviour {
public:
    LookAtCamera() = default;

    platform::Ref<platform::Transform> _cameraTrans;

protected:
    void Update() override;
};
