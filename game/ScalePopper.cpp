/*
 * Drives an object's scale through a timed pop, one UpdatePop step per frame. TriggerPop restarts
 * the clock and queues a callback; UpdatePop turns the clock into a factor on the base scale taken
 * in Awake and runs the queue when the pop ends. Pop wraps this as a one-shot component.
 */
#include "game/ScalePopper.h"

#include <algorithm>

#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

void ScalePopper::Awake() {
    _baseScale = transform()->localScale();
}

void ScalePopper::Update() {
    UpdatePop(platform::Time::deltaTime());
}

// The scale is written even when idle, with factor 1, so a scale set by other code gives way to
// the base on each update.
void ScalePopper::UpdatePop(float dt) {
    float factor = 1.0f;
    if (_isPopping) {
        // With _popTime 0.1 and _unpopTime 0.2, a clock of 0.15 is 0.05 into the way back. A
        // _popTime of 0 skips the way up.
        _popClock += dt;
        if (_popClock < _popTime) {
            factor = Easing::Ease(_popEasing, _popClock, _popTime, 1.0f, _popScale);
        } else {
            // Without an un-pop time the pop is back at once.
            factor = _unpopTime > 0.0f ? Easing::Ease(_unpopEasing, _popClock - _popTime,
                                                      _unpopTime, _popScale, 1.0f)
                                       : 1.0f;
            if (factor <= 1.0f) {
                // The flag drops and the queue is emptied before the calls, so a callback may call
                // TriggerPop: the new pop and its callback are kept for the next end.
                _isPopping = false;
                std::vector<Callback> callbacks = std::move(_onNextPopEnd);
                _onNextPopEnd.clear();
                for (Callback& callback : callbacks)
                    if (callback) callback();
            }
        }
    }
    // Holds back an easing that overshoots. std::clamp needs the low bound first, hence min and
    // max: a _popScale of 0.5 gives the range 0.5 to 1.
    factor = std::clamp(factor, std::min(1.0f, _popScale), std::max(1.0f, _popScale));
    _currentScale = factor;
    transform()->localScale(_baseScale * factor);
}

// During a pop this restarts the clock and keeps the callbacks already waiting, so they run
// together at the one later end.
void ScalePopper::TriggerPop(Callback onEnd) {
    _isPopping = true;
    _popClock = 0.0f;
    if (onEnd) _onNextPopEnd.push_back(std::move(onEnd));
}

ScalePopper* ScalePopper::Pop(platform::GameObject* obj, float popScale, float popTime,
                              float unpopTime, Easing::EaseType popEasing,
                              Easing::EaseType unpopEasing, Callback onEndPop) {
    // A null object gets no popper, and onEndPop is dropped without being called.
    if (!obj) return nullptr;
    auto* popper = obj->AddComponent<ScalePopper>();
    popper->_popScale = popScale;
    popper->_popTime = popTime;
    popper->_unpopTime = unpopTime;
    popper->_popEasing = popEasing;
    popper->_unpopEasing = unpopEasing;
    platform::Ref<ScalePopper> self(popper);
    popper->TriggerPop([self, onEndPop = std::move(onEndPop)] {
        if (ScalePopper* p = self.get()) platform::Object::Destroy(p);
        if (onEndPop) onEndPop();
    });
    return popper;
}

VEMLAK_REGISTER_TYPE(ScalePopper, "ScalePopper", "ScalePopper") {
    using T = ScalePopper;
    type.Base<platform::Behaviour>()
        .Field("_popScale", &T::_popScale)
        .Field("_popTime", &T::_popTime)
        .Field("_unpopTime", &T::_unpopTime)
        .Field("_popEasing", &T::_popEasing)
        .Field("_unpopEasing", &T::_unpopEasing);
}
