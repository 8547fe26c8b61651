#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace platform {

class Object;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

// The engine log. Lines go to standard error with a level prefix and to the log-message
// event, which is always raised on the main thread: lines written on a worker thread are
// queued and delivered at the start of the next frame.
class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& e, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    // message, stack trace, type
    static Event<const std::string&, const std::string&, LogType>& logMessageReceived();

    // Standard-error echo; tests switch it off while they capture lines.
    static void SetEchoToStderr(bool echo);
    static bool EchoToStderr();

    // The thread that owns the engine; set when the engine starts.
    static void SetMainThreadHere();
    // Delivers lines queued by other threads. The frame loop calls it.
    static void DeliverQueued();
};

}  // namespace platform
