#pragma once

#include <string>

#include "devtools/DebugRenderTemplatePool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Text.h"

// A world-space label that faces a camera and lasts until the end of the frame it was
// drawn in; drawing it every frame keeps it.
class DebugFloatingText : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[DebugFloatingText] ";

    // Takes a label from the pool: at the position, plus the offset turned from camera space
    // into the world by the camera's rotation and scale when a camera is given.
    static void Draw(const platform::Vector3& position, const platform::Vector3& offset,
                     const std::string& text, const platform::Color& colour,
                     platform::Transform* cameraTransform);

    void SetText(const std::string& text);
    void SetColour(const platform::Color& colour);
    // Turns the label at once when the camera changes.
    void SetCamera(platform::Transform* cameraTransform);
    // Parallel to the camera's image plane: the camera's forward, with its up.
    void FaceCamera();

    platform::Ref<platform::Text> _uiText;
    platform::Ref<platform::Transform> _cameraTrans;

protected:
    void LateUpdate() override { FaceCamera(); }
};

// The pool of floating texts, from the resource "DebugFloatingText".
class DebugFloatingTextPool
    : public ZarvikEngine::DebugRenderTemplatePool<DebugFloatingTextPool, DebugFloatingText> {
public:
    static constexpr const char* LOG_TAG = "[DebugFloatingTextPool] ";
    static constexpr const char* TEMPLATE_NAME = "DebugFloatingText";

protected:
    DebugFloatingText* _pTemplate() const override;
};
