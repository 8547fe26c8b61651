/*
 * Drives the splash picture as a coroutine that works one step per frame and ends once the
 * picture's object is inactive. OnCreated hides the picture and clears the group, so the object
 * has to be activated before the routine first runs, or it returns at once. animTime and fadeIn
 * carry the phase from frame to frame.
 */
#include "app/ScreenLoading.h"

#include "app/Easing.h"
#include "app/GameManagerLink.h"
#include "app/ScreenFacade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

void ScreenLoading::OnCreated() {
    if (platform::GameObject* splash = SULVEX_SplashBackground.get()) splash->SetActive(false);
    if (platform::CanvasGroup* group = SULVEX_CanvasGroup.get()) group->alpha(0.0f);
}

void ScreenLoading::Start() {
    ScreenFacade::_pOnRegisterScreen().Add(
        platform::Delegate<void(ScreenBase*)>(this, &ScreenLoading::OnAddScreen));
}

void ScreenLoading::OnDestroy() {
    // Removal goes by an equal delegate, so object and method must match those given in Start; one
    // left behind would point at a destroyed screen.
    ScreenFacade::_pOnRegisterScreen().Remove(
        platform::Delegate<void(ScreenBase*)>(this, &ScreenLoading::OnAddScreen));
}

bool ScreenLoading::SplashActive() const {
    platform::GameObject* splash = SULVEX_SplashBackground.get();
    return splash && splash->activeSelf();
}

platform::Routine ScreenLoading::SULVEXSplashScreen() {
    if (!SplashActive()) co_return;
    co_yield nullptr;
    while (SplashActive()) {
        platform::Transform* picture = SULVEX_SplashBackground->transform();
        const float dt = platform::Time::deltaTime();
        picture->localScale(platform::Vector3::one() * zoomScale);
        // The growth is per second: at scale 1 it is (0.00382 + 0.0382) * 0.75, about 0.0315, and
        // it rises with the scale. The new value shows on the next frame.
        zoomScale += dt * (picture->localScale().x * 0.00382f + 0.0382f) * 0.75f;

        bool setAlpha = true;
        if (animTime > 0.0f) {
            animTime -= dt;
            // The flag lets the bounce start once, about 0.77 seconds into a one-second fade-out.
            if (!fadeIn && animTime < LOGO_BOUNCE_TIME && !_logoMotionStarted) {
                _logoMotionStarted = true;
                GameManagerLink::Bounce(_logoBounce.get(), LOGO_BOUNCE_SPEED, 1.0f, true);
            }
            if (animTime < 0.0f) {
                if (fadeIn) {
                    animTime = 1.0f;
                    fadeIn = false;
                    if (platform::CanvasGroup* group = SULVEX_CanvasGroup.get()) group->alpha(1.0f);
                    setAlpha = false;
                } else {
                    SULVEX_SplashBackground->SetActive(false);
                    // With exactly zero left, the alpha set below is 0 and not a small negative
                    // number.
                    animTime = 0.0f;
                }
            }
        }
        if (setAlpha) {
            // Time counts down, so fading in uses 1 - animTime as its progress: 0.75 left means a
            // quarter of the way. Fading out takes the time left itself as a linear alpha.
            const float alpha =
                fadeIn ? Easing::Ease(Easing::EaseType::EaseOut, 1.0f - animTime, 1.0f, 0.0f, 1.0f)
                       : animTime;
            if (platform::CanvasGroup* group = SULVEX_CanvasGroup.get()) group->alpha(alpha);
        }
        co_yield nullptr;
    }
}

VEMLAK_REGISTER_TYPE(ScreenLoading, "ScreenLoading", "ScreenLoading") {
    type.Base<ScreenBase>()
        .Field("SULVEX_SplashBackground", &ScreenLoading::SULVEX_SplashBackground)
        .Field("SULVEX_CanvasGroup", &ScreenLoading::SULVEX_CanvasGroup)
        .Field("_logoBounce", &ScreenLoading::_logoBounce)
        .Field("animTime", &ScreenLoading::animTime)
        .Field("fadeIn", &ScreenLoading::fadeIn)
        .Field("zoomScale", &ScreenLoading::zoomScale);
}
