#pragma once

#include "platform/core/Event.h"

namespace ZarvikEngine {

// An event with lasting subscribers and next-time subscribers, so that an owner needs no
// callback that unsubscribes itself.
template <typename... Args>
class AutoEvent {
    static_assert(sizeof...(Args) <= 4, "AutoEvent takes at most four arguments");

public:
    platform::Event<Args...>& _pOnEvent() { return onEvent_; }
    platform::Event<Args...>& _pOnNextEvent() { return onNextEvent_; }

    // The next-time list is emptied before it runs, so a next-time subscriber that
    // subscribes again stays for the following raise only.
    void OnEvent(Args... args) {
        onEvent_.Invoke(args...);
        onNextEvent_.InvokeOnce(args...);
    }

private:
    platform::Event<Args...> onEvent_;
    platform::Event<Args...> onNextEvent_;
};

}  // namespace ZarvikEngine
