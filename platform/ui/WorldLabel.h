#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {

class Camera;

// Turns a world-space canvas (a label: a text, an icon) to face the camera every frame,
// just before the canvases are laid out: it takes the camera's rotation, so it lies
// parallel to the view. The camera is the set one, else the canvas's, else the main one.
class WorldLabel final : public Behaviour {
public:
    WorldLabel() = default;

    Camera* camera() const;
    // Internal: the canvas pass calls it.
    void Face();

    Ref<Camera> _camera;
};

}  // namespace platform
