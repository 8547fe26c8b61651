#pragma once

#include <functional>

// Test support: every per-type static (singleton state, facade slots, id tables) registers
// a function that puts it back to its first-use state, so that one test never sees
// another's instances. The game itself never resets them.
class StaticResets {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

// A process-wide value of type T, made on first use and put back to T{} by ResetAll.
// Each T (usually a file's own state struct) gets one.
template <typename T>
T& ResettableStatic() {
    static T value;
    static const bool registered = [] {
        StaticResets::Register([] { value = T{}; });
        return true;
    }();
    (void)registered;
    return value;
}
