#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

// Relays a character model's animation events (called by name from its clips) to code.
class AnimationEvents : public platform::Behaviour {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[AnimationEvents] ";

    platform::Event<> _OnAttack;
    platform::Event<> _OnStartAttack;
    platform::Event<> _OnFootStep;

    void OnAttack() { _OnAttack.Invoke(); }
    void OnStartAttack() { _OnStartAttack.Invoke(); }
    void OnFootStep() { _OnFootStep.Invoke(); }
};
