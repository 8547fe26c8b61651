/*
 * Writes log lines to standard error and raises them as events. Write does both: the echo happens
 * at once on the calling thread, while the event is raised directly only on the main thread and
 * otherwise waits in a queue that DeliverQueued empties. Handlers run on whichever thread calls
 * DeliverQueued, so that has to be the thread that called SetMainThreadHere.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Object.h"

namespace platform {
namespace {

// The context object is not kept, since its name is used only in the echo; it may be gone by
// delivery.
struct Queued {
    std::string message;
    LogType type;
};

struct LogState {
    Event<const std::string&, const std::string&, LogType> received;
    bool echo = true;
    // Until SetMainThreadHere runs, this is the thread that first used the log state.
    std::thread::id mainThread = std::this_thread::get_id();
    std::mutex queueMutex;
    std::vector<Queued> queue;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Error:
            return "E";
        case LogType::Assert:
            return "A";
        case LogType::Warning:
            return "W";
        case LogType::Log:
            return "I";
        case LogType::Exception:
            return "X";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return "?";
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Unknown";
}

void Debug::Write(LogType type, std::string_view message, const Object* context) {
    LogState& s = State();
    // The copy adds the closing NUL that %s needs, and lets a queued line own its text.
    std::string text(message);
    if (s.echo) {
        if (context)
            std::fprintf(stderr, "[%s] %s (%s)\n", Prefix(type), text.c_str(),
                         context->name().c_str());
        else
            std::fprintf(stderr, "[%s] %s\n", Prefix(type), text.c_str());
    }
    if (std::this_thread::get_id() != s.mainThread) {
        std::lock_guard lock(s.queueMutex);
        s.queue.push_back({std::move(text), type});
        return;
    }
    static const std::string noStack;
    s.received.Invoke(text, noStack, type);
}

void Debug::Log(std::string_view message, const Object* context) {
    Write(LogType::Log, message, context);
}
void Debug::LogWarning(std::string_view message, const Object* context) {
    Write(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) {
    Write(LogType::Error, message, context);
}
void Debug::LogException(const std::exception& e, const Object* context) {
    Write(LogType::Exception, e.what(), context);
}

Event<const std::string&, const std::string&, LogType>& Debug::logMessageReceived() {
    return State().received;
}

void Debug::SetEchoToStderr(bool echo) {
    State().echo = echo;
}
bool Debug::EchoToStderr() {
    return State().echo;
}
void Debug::SetMainThreadHere() {
    State().mainThread = std::this_thread::get_id();
}

void Debug::DeliverQueued() {
    LogState& s = State();
    std::vector<Queued> lines;
    {
        std::lock_guard lock(s.queueMutex);
        // Swapping under the lock and invoking after it lets workers go on logging while handlers
        // run; lines they add meanwhile wait for the next call.
        lines.swap(s.queue);
    }
    static const std::string noStack;
    for (const auto& line : lines) s.received.Invoke(line.message, noStack, line.type);
}

}  // namespace platform
