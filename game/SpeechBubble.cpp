/*
 * Eases a bubble's alpha and scale towards shown or hidden a little each frame, so Show, Hide and
 * ShowSprite merely change state and LateUpdate does the visible work. The hide-all flag and the
 * record of the closest bubble are shared by all bubbles.
 */
#include "game/SpeechBubble.h"

#include "foundation/StaticResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace {

struct Statics {
    float closestBubbleDist = 1000.0f;
    platform::Ref<SpeechBubble> closestBubble;
    bool hideAll = false;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

float& SpeechBubble::_closestBubbleDist() {
    return S().closestBubbleDist;
}

platform::Ref<SpeechBubble>& SpeechBubble::_closestBubble() {
    return S().closestBubble;
}

void SpeechBubble::HideAll(bool hide) {
    S().hideAll = hide;
}

bool SpeechBubble::_pHideAll() {
    return S().hideAll;
}

void SpeechBubble::Awake() {
    // Alpha and scale start at zero because LateUpdate continues from whatever values they hold.
    if (_canvasGroup) _canvasGroup->alpha(0.0f);
    transform()->localScale(platform::Vector3::zero());
}

void SpeechBubble::Hide() {
    _displayStatus = DisplayStatus::Hidden;
    // Another bubble may hold the shared record, and hiding this one must not erase it.
    if (S().closestBubble.get() == this) {
        S().closestBubble = {};
        S().closestBubbleDist = 1000000.0f;
    }
}

void SpeechBubble::ShowSprite(platform::Sprite* sprite) {
    if (_spriteDisplay) _spriteDisplay->sprite(sprite);
    Show();
}

void SpeechBubble::LateUpdate() {
    // Takes the camera's direction instead of aiming at its position, so all bubbles stay parallel
    // to the view.
    if (platform::Camera* cam = platform::Camera::main())
        transform()->rotation(platform::Quaternion::LookRotation(cam->transform()->forward()));
    const float dt = platform::Time::deltaTime();
    // Hide-all overrides the bubble's own status without changing it, so clearing the flag brings
    // showing bubbles back.
    const float sign = (_displayStatus == DisplayStatus::Hidden || S().hideAll) ? -1.0f : 1.0f;
    if (_canvasGroup) _canvasGroup->alpha(_canvasGroup->alpha() + sign * ALPHA_RATE * dt);
    // The current scale is the animation state, so a reversal halfway continues from there. With
    // dt 0.05 the scale moves by 0.2 and the alpha by 0.1.
    const float scale =
        platform::Mathf::Clamp01(transform()->localScale().x + sign * SCALE_RATE * dt);
    transform()->localScale({scale, scale, scale});
}

VEMLAK_REGISTER_TYPE(SpeechBubble, "SpeechBubble", "SpeechBubble") {
    using T = SpeechBubble;
    type.Base<platform::Behaviour>()
        .Field("_canvasGroup", &T::_canvasGroup)
        .Field("_layoutPanel", &T::_layoutPanel)
        .Field("_itemUiTemplate", &T::_itemUiTemplate)
        .Field("_goldIcon", &T::_goldIcon)
        .Field("_rewardIcon", &T::_rewardIcon)
        .Field("_spriteDisplay", &T::_spriteDisplay)
        .Field("_goldText", &T::_goldText)
        .Field("_rewardText", &T::_rewardText)
        .Field("_sellText", &T::_sellText);
}
