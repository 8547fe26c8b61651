#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class ReactBounce;

// A world-space health bar turned towards the camera, with a trailing bar that follows the
// health after a delay. Its scale snaps with its state; its alpha fades 4 a second.
class HealthBar : public platform::Behaviour {
public:
    enum class DisplayStatus : int { Hidden = 0, Showing = 1 };

    static constexpr float ALPHA_RATE = 4.0f;
    static constexpr float BAR_SMOOTH_TIME = 0.0625f;
    static constexpr float TRAIL_SMOOTH_TIME = 0.25f;

    // Designer-set.
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::Ref<platform::RectTransform> _layoutPanel;
    platform::Ref<platform::RectTransform> _layoutTrailPanel;
    platform::Ref<platform::Image> _spriteDisplay;
    platform::Ref<platform::Image> _trailImage;
    platform::Ref<ReactBounce> _reactBounce;
    platform::Ref<platform::GameObject> _barsParent;

    float _targetXScale = 0.0f;
    float _targetXTrailScale = 0.0f;
    float damageUIVel = 0.0f;
    float damageUITrailVel = 0.0f;
    float _trailDelay = 0.0f;

    // Shared by all bars.
    static float& _closestBubbleDist();
    static platform::Ref<HealthBar>& _closestBubble();
    static void HideAll(bool hide);

    // The argument is not used. Already showing: nothing.
    void Show(bool locked);
    void Hide();
    void SetFrac(float frac);
    float GetAnimatedHealthFrac() const;
    DisplayStatus GetStatus() const { return _displayStatus; }
    void React();
    // The trail turns white for 0.18 s.
    platform::Routine Flash();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    DisplayStatus _displayStatus = DisplayStatus::Hidden;
    platform::Color _baseTrailColor;
};
