/*
 * Draws floating labels by taking one from the pool, placing it and filling in its text, colour
 * and camera. From then on each label turns itself to its stored camera in LateUpdate. The pool
 * gets its template from the resources.
 */
#include "devtools/DebugFloatingText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"

VEMLAK_REGISTER_TYPE(DebugFloatingText, "DebugFloatingText", "DebugFloatingText") {
    type.Base<platform::Behaviour>()
        .Field("_uiText", &DebugFloatingText::_uiText)
        .Field("_cameraTrans", &DebugFloatingText::_cameraTrans);
}

VEMLAK_REGISTER_TYPE(DebugFloatingTextPool, "DebugFloatingTextPool", "DebugFloatingTextPool") {
    type.Base<TemplatePool>();
}

void DebugFloatingText::Draw(const platform::Vector3& position, const platform::Vector3& offset,
                             const std::string& text, const platform::Color& colour,
                             platform::Transform* cameraTransform) {
    DebugFloatingTextPool* pool = DebugFloatingTextPool::_pInstance();
    DebugFloatingText* label = pool ? pool->InstantiateTyped() : nullptr;
    // Without a pool or a free label the request is dropped silently.
    if (!label) return;
    platform::Vector3 at = position;
    // TransformVector leaves out the camera's position, so the offset is a pure displacement. With
    // no camera the offset is ignored, not applied along the world axes.
    if (cameraTransform) at = at + cameraTransform->TransformVector(offset);
    label->transform()->position(at);
    label->SetText(text);
    label->SetColour(colour);
    label->SetCamera(cameraTransform);
}

void DebugFloatingText::SetText(const std::string& text) {
    if (platform::Text* ui = _uiText.get()) ui->text(text);
}

void DebugFloatingText::SetColour(const platform::Color& colour) {
    if (platform::Text* ui = _uiText.get()) ui->color(colour);
}

void DebugFloatingText::SetCamera(platform::Transform* cameraTransform) {
    // A label that already has this camera is left for LateUpdate to turn. A null camera is stored
    // too, and the label then keeps its last rotation.
    if (_cameraTrans.get() == cameraTransform) return;
    _cameraTrans = platform::Ref(cameraTransform);
    FaceCamera();
}

void DebugFloatingText::FaceCamera() {
    platform::Transform* camera = _cameraTrans.get();
    if (!camera) return;
    transform()->rotation(platform::Quaternion::LookRotation(camera->forward(), camera->up()));
}

DebugFloatingText* DebugFloatingTextPool::_pTemplate() const {
    return platform::Resources::Load<DebugFloatingText>(TEMPLATE_NAME).get();
}
