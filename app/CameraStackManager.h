#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

// While enabled, draws the UI camera as an overlay on the main camera's stack.
class CameraStackManager : public platform::Behaviour {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[CameraStackManager] ";

    // The screen facade's UI camera, handed in by the screen code; without it there is no UI
    // camera and the component does nothing.
    using DUICamera = std::function<platform::Camera*()>;
    static void SetUICameraSource(DUICamera source);

    CameraStackManager() = default;

    platform::Camera* _pUICamera() const { return _uiCamera.get(); }
    platform::Camera* _pGameCamera() const { return _gameCamera.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<platform::Camera> _uiCamera;
    platform::Ref<platform::Camera> _gameCamera;
};
