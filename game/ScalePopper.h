#pragma once

#include <functional>
#include <vector>

#include "app/Easing.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

// A pop of its object's scale: up to _popScale times the base over _popTime, then back to
// the base over _unpopTime, then the pending end callbacks, once each.
class ScalePopper : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[ScalePopper] ";
    using Callback = std::function<void()>;

    float _popScale = 2.0f;
    float _popTime = 0.0f;
    float _unpopTime = 0.2f;
    Easing::EaseType _popEasing = Easing::EaseType::EaseInSine;
    Easing::EaseType _unpopEasing = Easing::EaseType::EaseInSine;
    platform::Vector3 _baseScale = platform::Vector3::one();
    float _currentScale = 1.0f;
    float _popClock = 0.0f;
    bool _isPopping = false;

    // Adds a popper to the object, taking its current scale as the base; the popper
    // removes itself when the pop ends, then calls onEndPop.
    static ScalePopper* Pop(platform::GameObject* obj, float popScale, float popTime,
                            float unpopTime, Easing::EaseType popEasing,
                            Easing::EaseType unpopEasing, Callback onEndPop);
    void TriggerPop(Callback onEnd);
    void UpdatePop(float dt);

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Callback> _onNextPopEnd;
};
