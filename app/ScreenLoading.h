#pragma once

#include "app/SingletonScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class CanvasGroup;
class GameObject;
}  // namespace platform

// A loading screen with a splash picture. Its splash routine fades the picture in over a
// second (easing out), holds it one frame, fades it out linearly over a second with a logo
// bounce near the end, and zooms it slowly all the while. Nothing starts the routine by itself.
class ScreenLoading : public SingletonScreen<ScreenLoading> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenLoading] ";
    static constexpr float LOGO_BOUNCE_TIME = 0.234375f;
    static constexpr float LOGO_BOUNCE_SPEED = 1.18f;

    ScreenLoading() = default;

    // Designer-set.
    platform::Ref<platform::GameObject> SULVEX_SplashBackground;
    platform::Ref<platform::CanvasGroup> SULVEX_CanvasGroup;
    // The game's bounce component on the logo.
    platform::Ref<platform::Component> _logoBounce;

    // Seconds left of the current phase.
    float animTime = 1.0f;
    bool fadeIn = true;
    float zoomScale = 1.0f;

    void OnAddScreen(ScreenBase* /*screen*/) {}
    platform::Routine SULVEXSplashScreen();

    // Replaces the base hook: the screen takes neither its canvas nor its canvas group.
    void OnCreated() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool SplashActive() const;

    bool _logoMotionStarted = false;
};
