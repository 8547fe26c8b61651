#pragma once

#include "platform/core/Behaviour.h"

// Placed in the first scene: its creation tells later code that the app started from there.
class RunFromMain : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[RunFromMain] ";

    RunFromMain() = default;

    // Logs a warning when the first scene's marker was never created.
    static bool _pDidRunFromMain();

protected:
    void Awake() override;
};
