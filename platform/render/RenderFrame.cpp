/*
 * Brackets the drawing of a frame and resets the drawing services at engine start. AfterDraw must
 * follow the drawing, since it drops the shapes and meshes that were submitted for it.
 */
#include "platform/render/RenderFrame.h"

#include "platform/core/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/CullingGroup.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImmediateDraw.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"

namespace platform {

void RenderFrame::BeforeDraw() {
    CullingGroup::EvaluateAll();
}

void RenderFrame::AfterDraw() {
    ImmediateDraw::Clear();
    Graphics::ClearSubmittedMeshes();
    // A drawing back-end has taken the frame's requests by now.
    for (const auto& path : ScreenCapture::TakeRequests())
        Debug::LogWarning("ScreenCapture: nothing is drawn in a headless run; no screenshot " +
                          path);
    // No camera stays current between frames.
    Camera::SetCurrent(nullptr);
}

void RenderFrame::ResetServices(int screenWidth, int screenHeight) {
    ImmediateDraw::Clear();
    Graphics::ClearSubmittedMeshes();
    RenderSettings::Reset();
    QualitySettings::Reset();
    Screen::Reset(screenWidth, screenHeight);
}

}  // namespace platform
