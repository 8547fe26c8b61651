/*
 * Subscribes to the Debug message event for its own lifetime and stores each line in arrival
 * order; the queries filter that list and return copies.
 */
#include "platform/core/LogCapture.h"

namespace platform {

// The echo setting is saved before it is changed, so nested captures unwind properly: the inner
// one restores silence, the outer one the original setting.
LogCapture::LogCapture(bool silence) : previousEcho_(Debug::EchoToStderr()) {
    if (silence) Debug::SetEchoToStderr(false);
    Debug::logMessageReceived().Add({this, &LogCapture::OnLine});
}

LogCapture::~LogCapture() {
    // Must name the same object and method as Add, or the event would keep a pointer to a dead
    // capture.
    Debug::logMessageReceived().Remove({this, &LogCapture::OnLine});
    Debug::SetEchoToStderr(previousEcho_);
}

void LogCapture::OnLine(const std::string& message, const std::string&, LogType type) {
    lines_.push_back({type, message});
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.type == type) out.push_back(line.message);
    return out;
}

std::vector<std::string> LogCapture::WarningsAndErrors() const {
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.type != LogType::Log) out.push_back(line.message);
    return out;
}

std::vector<std::string> LogCapture::WarningsAndErrorsExcept(std::string_view tag) const {
    std::vector<std::string> out;
    // Only a leading tag excludes a line; one further inside the text does not.
    for (const auto& line : lines_)
        if (line.type != LogType::Log && !line.message.starts_with(tag))
            out.push_back(line.message);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

std::size_t LogCapture::Count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : lines_)
        if (line.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace platform
