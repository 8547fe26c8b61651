/*
 * Animates a bar in two steps per frame: Update eases the widths of the health and trail bars,
 * then LateUpdate applies visibility and turns the bar to the camera. SetFrac, Show and Hide
 * mostly set state that these two read. One resettable block, shared by all bars, holds the
 * hide-all switch and the closest bar with its distance.
 */
#include "game/HealthBar.h"

#include "foundation/StaticResets.h"
#include "game/ReactBounce.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

using platform::Vector3;

namespace {

struct Statics {
    float closestBubbleDist = 1000.0f;
    platform::Ref<HealthBar> closestBubble;
    bool hideAll = false;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

// Smooths the x scale of a rectangle's transform towards a target.
void SmoothX(platform::RectTransform* rect, float target, float& velocity, float smoothTime) {
    if (!rect) return;
    platform::Transform* t = rect->transform();
    Vector3 s = t->localScale();
    s.x = platform::Mathf::SmoothDamp(s.x, target, velocity, smoothTime, platform::Mathf::Infinity,
                                      platform::Time::deltaTime());
    t->localScale(s);
}

}  // namespace

float& HealthBar::_closestBubbleDist() {
    return S().closestBubbleDist;
}

platform::Ref<HealthBar>& HealthBar::_closestBubble() {
    return S().closestBubble;
}

// Overrides each bar's status without changing it, so bars that were showing come back once the
// flag is cleared.
void HealthBar::HideAll(bool hide) {
    S().hideAll = hide;
}

void HealthBar::Awake() {
    transform()->localScale(Vector3::zero());
}

void HealthBar::Start() {
    // Taken once here rather than in Flash, so overlapping flashes cannot mistake white for the
    // base colour.
    if (_trailImage) _baseTrailColor = _trailImage->color();
}

void HealthBar::Update() {
    SmoothX(_layoutPanel.get(), _targetXScale, damageUIVel, BAR_SMOOTH_TIME);
    // Holds the trail still while the delay runs. With 0.05 s left and 0.02 s frames, three frames
    // are held (0.03, 0.01, -0.01) and the trail moves on the fourth.
    if (_trailDelay > 0.0f) {
        _trailDelay -= platform::Time::deltaTime();
        return;
    }
    _trailDelay = 0.0f;
    SmoothX(_layoutTrailPanel.get(), _targetXTrailScale, damageUITrailVel, TRAIL_SMOOTH_TIME);
}

void HealthBar::LateUpdate() {
    const bool hidden = _displayStatus == DisplayStatus::Hidden || S().hideAll;
    const float dt = platform::Time::deltaTime();
    // A full fade takes 0.25 s, but the scale below snaps to zero at once, so a hidden bar
    // vanishes before its alpha has run down.
    if (_canvasGroup)
        _canvasGroup->alpha(_canvasGroup->alpha() + (hidden ? -ALPHA_RATE : ALPHA_RATE) * dt);
    transform()->localScale(hidden ? Vector3::zero() : Vector3::one());
    if (platform::Camera* cam = platform::Camera::main())
        transform()->rotation(platform::Quaternion::LookRotation(-cam->transform()->forward()));
}

void HealthBar::Show(bool /*locked*/) {
    if (_displayStatus == DisplayStatus::Showing) return;
    gameObject()->SetActive(true);
    platform::Debug::Log("Sight: Show Bar");
    if (platform::Transform* parent = transform()->parent()) {
        parent->localScale({0.11124f, 0.382f, 0.18f});
        React();
    }
    if (_barsParent) _barsParent->SetActive(true);
    _displayStatus = DisplayStatus::Showing;
}

void HealthBar::Hide() {
    _displayStatus = DisplayStatus::Hidden;
    // Only the bar that holds the shared record may clear it; another bar hiding must leave it
    // alone.
    if (S().closestBubble.get() == this) {
        S().closestBubble = {};
        S().closestBubbleDist = 1000000.0f;
    }
}

void HealthBar::SetFrac(float frac) {
    _targetXScale = frac;
    _targetXTrailScale = frac;
}

// Reads the trail, not the health bar, so the value lags behind SetFrac.
float HealthBar::GetAnimatedHealthFrac() const {
    return _layoutTrailPanel ? _layoutTrailPanel->transform()->localScale().x : 0.0f;
}

void HealthBar::React() {
    if (_reactBounce) _reactBounce->Bounce(1.0f, true);
}

platform::Routine HealthBar::Flash() {
    if (_trailImage) _trailImage->color(platform::Color::white());
    co_await platform::WaitForSeconds{0.18f};
    if (_trailImage) _trailImage->color(_baseTrailColor);
}

VEMLAK_REGISTER_TYPE(HealthBar, "HealthBar", "HealthBar") {
    using T = HealthBar;
    type.Base<platform::Behaviour>()
        .Field("_canvasGroup", &T::_canvasGroup)
        .Field("_layoutPanel", &T::_layoutPanel)
        .Field("_layoutTrailPanel", &T::_layoutTrailPanel)
        .Field("_spriteDisplay", &T::_spriteDisplay)
        .Field("_trailImage", &T::_trailImage)
        .Field("_reactBounce", &T::_reactBounce)
        .Field("_barsParent", &T::_barsParent)
        .Field("_trailDelay", &T::_trailDelay);
}
