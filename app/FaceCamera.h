#pragma once

#include "platform/core/Behaviour.h"

// Keeps parallel to the main camera's view plane, every frame, looking the camera up each
// time.
class FaceCamera : public platform::Behaviour {
public:
    FaceCamera() = default;

protected:
    void Update() override;
};
