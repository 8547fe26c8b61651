#pragma once

#include <string_view>

namespace platform {
class Object;
}

// The engine log's operations, discarding everything: for code that logs through a
// logger chosen at build time.
class NoDebugLogger {
public:
    static void Log(std::string_view, const platform::Object* = nullptr) {}
    static void LogWarning(std::string_view, const platform::Object* = nullptr) {}
    static void LogError(std::string_view, const platform::Object* = nullptr) {}
};
