#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

// A world-space bubble over a character or a shop, turned the way the main camera looks.
// It grows in and fades in while showing (scale 4 a second, alpha 2 a second) and the other
// way while hidden or while all bubbles are hidden.
class SpeechBubble : public platform::Behaviour {
public:
    enum class DisplayStatus : int { Hidden = 0, Showing = 1 };

    static constexpr float ALPHA_RATE = 2.0f;
    static constexpr float SCALE_RATE = 4.0f;

    // Designer-set.
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::Ref<platform::RectTransform> _layoutPanel;
    platform::Ref<platform::RectTransform> _itemUiTemplate;
    platform::Ref<platform::Image> _goldIcon;
    platform::Ref<platform::Image> _rewardIcon;
    platform::Ref<platform::Image> _spriteDisplay;
    platform::Ref<platform::Text> _goldText;
    platform::Ref<platform::Text> _rewardText;
    platform::Ref<platform::Text> _sellText;

    // Shared by all bubbles: the one nearest the player and its distance.
    static float& _closestBubbleDist();
    static platform::Ref<SpeechBubble>& _closestBubble();

    void Show() { _displayStatus = DisplayStatus::Showing; }
    // Forgets being the closest bubble; the distance then reads 1,000,000.
    void Hide();
    void ShowSprite(platform::Sprite* sprite);
    DisplayStatus GetStatus() const { return _displayStatus; }
    // Fades every bubble out (true) or lets each follow its own state again (false).
    static void HideAll(bool hide);
    static bool _pHideAll();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    DisplayStatus _displayStatus = DisplayStatus::Hidden;
};
