/*
 * Joins two cameras while the component is enabled: the UI camera becomes an overlay on the stack
 * of the main one, and disabling undoes it. The UI camera comes from a callback that has to be set
 * before OnEnable runs, as nothing later looks for it again. OnEnable remembers both cameras for
 * OnDisable.
 */
#include "app/CameraStackManager.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"

namespace {

// Outside the statics that reset: handed in once, as the screen code loads.
CameraStackManager::DUICamera& UICameraSource() {
    static CameraStackManager::DUICamera source;
    return source;
}

}  // namespace

void CameraStackManager::SetUICameraSource(DUICamera source) {
    UICameraSource() = std::move(source);
}

void CameraStackManager::OnEnable() {
    _gameCamera = platform::Ref(platform::Camera::main());
    // The callback is asked again at each enabling, so a UI camera replaced in between is picked
    // up.
    _uiCamera = platform::Ref(UICameraSource() ? UICameraSource()() : nullptr);
    platform::Camera* game = _gameCamera.get();
    platform::Camera* ui = _uiCamera.get();
    if (!game || !ui) return;
    ui->renderType(platform::CameraRenderType::Overlay);
    game->renderType(platform::CameraRenderType::Base);
    auto& stack = game->cameraStack();
    // Enabled again, it is on the stack once.
    if (std::none_of(stack.begin(), stack.end(),
                     [ui](const platform::Ref<platform::Camera>& c) { return c.get() == ui; }))
        stack.push_back(platform::Ref(ui));
}

void CameraStackManager::OnDisable() {
    platform::Camera* game = _gameCamera.get();
    platform::Camera* ui = _uiCamera.get();
    // Works on the cameras remembered at enabling, not on the present main camera, so the overlay
    // leaves the stack it was put on.
    if (!game || !ui) return;
    ui->renderType(platform::CameraRenderType::Base);
    std::erase_if(game->cameraStack(),
                  [ui](const platform::Ref<platform::Camera>& c) { return c.get() == ui; });
}

VEMLAK_REGISTER_TYPE(CameraStackManager, "CameraStackManager", "CameraStackManager") {
    type.Base<platform::Behaviour>();
}
