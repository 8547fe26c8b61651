#pragma once

#include <functional>
#include <string>

namespace platform {

// Functions that run when the code is loaded: right after start-up (before any scene),
// and just before the first scene loads.
enum class LoadHookPhase { AfterStartup = 0, BeforeFirstScene = 1 };

class LoadHooks {
public:
    // Within a phase, hooks run by order, then by name, whatever the link order.
    static bool Register(LoadHookPhase phase, int order, std::string name,
                         std::function<void()> hook);
    static void Run(LoadHookPhase phase);
};

}  // namespace platform

#define VEMLAK_LOAD_HOOK(PHASE, ORDER, NAME)                                                 \
    static void VEMLAK_LOAD_HOOK_FN(__LINE__)();                                             \
    [[maybe_unused]] static const bool VEMLAK_LOAD_HOOK_REG(__LINE__) =                      \
        ::platform::LoadHooks::Register(PHASE, ORDER, NAME, &VEMLAK_LOAD_HOOK_FN(__LINE__)); \
    static void VEMLAK_LOAD_HOOK_FN(__LINE__)()
#define VEMLAK_LOAD_HOOK_CAT(a, b) a##b
#define VEMLAK_LOAD_HOOK_FN(line) VEMLAK_LOAD_HOOK_CAT(vemlakLoadHook, line)
#define VEMLAK_LOAD_HOOK_REG(line) VEMLAK_LOAD_HOOK_CAT(vemlakLoadHookRegistered, line)
