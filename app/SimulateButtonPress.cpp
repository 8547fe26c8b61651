/*
 * Raises a button's click from code, either straight through its events or by overriding the touch
 * input for two queries so that the event system sees a tap. The second way leaves callbacks in
 * OverridableInput that take themselves out again.
 */
#include "app/SimulateButtonPress.h"

#include <memory>
#include <string>

#include "app/OverridableInput.h"
#include "foundation/ExtensionsCamera.h"
#include "platform/core/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

void SimulateButtonPress::SimulateButtonPressSuccess(platform::Button* button) {
    if (!button) return;
    platform::Ref<platform::Button> alive(button);
    button->onClick().Invoke();
    // A click listener may destroy the button, so the reference is tested before the persistent
    // calls run.
    if (alive) platform::InvokePersistentCalls(button->_onClick, button);
}

void SimulateButtonPress::SimulateButtonPressAttempt(platform::Button* button) {
    OverridableInput* input = OverridableInput::_pInstance();
    if (!input) {
        platform::Debug::LogError(std::string(LOG_TAG) +
                                  "Cannot simulate button press without OverridableInput");
        return;
    }
    if (!button) return;
    const platform::RectTransform* rt = platform::RectTransform::Of(button->gameObject());
    if (!rt) return;
    const platform::Rect rect = Extensions::GetScreenSpaceRect(rt, true);

    // Shared because the override runs after this method has returned and must keep its touch and
    // call count between queries.
    struct Closure {
        platform::Touch buttonTouch;
        int overrideCallCount = 0;
    };
    auto closure = std::make_shared<Closure>();
    closure->buttonTouch.position = rect.center();
    closure->buttonTouch.fingerId = 1;
    closure->buttonTouch.phase = platform::TouchPhase::Began;
    closure->buttonTouch.tapCount = 0;

    platform::Ref<OverridableInput> target(input);
    input->_pGetTouchCountOverride([] { return 1; });
    input->_pGetTouchOverride([closure, target](int) {
        const int n = closure->overrideCallCount++;
        // Call 0 returns the touch as Began; call 1 removes both overrides and returns it as
        // Ended.
        if (n == 1) {
            if (OverridableInput* live = target.get()) {
                live->_pGetTouchCountOverride(nullptr);
                live->_pGetTouchOverride(nullptr);
            }
            closure->buttonTouch.phase = platform::TouchPhase::Ended;
        }
        return closure->buttonTouch;
    });
}
