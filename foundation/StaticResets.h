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
