#include "foundation/DebugLogSerializer.h"

#include <filesystem>
#include <system_error>

#include "foundation/StaticResets.h"
#include "platform/core/Application.h"
#include "platform/core/TypeRegistry.h"

namespace {

using LogEvent = platform::Event<const std::string&, const std::string&, platform::LogType>;

struct Statics {
    std::string logFilePath;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

// The second line of a trace (between its first and second line feed, or to the end), or
// nothing for a trace of one line.
std::string_view SecondLine(std::string_view trace) {
    const std::size_t first = trace.find('\n');
    if (first == std::string_view::npos) return {};
    const std::size_t second = trace.find('\n', first + 1);
    return trace.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
}

}  // namespace

const std::string& DebugLogSerializer::_sLogFilePath() {
    return S().logFilePath;
}

void DebugLogSerializer::Awake() {
    S().logFilePath = platform::Application::persistentDataPath() + "/EngineLog.txt";
    platform::Debug::Log(std::string(LOG_TAG) + "Log file path: " + S().logFilePath);
    platform::Debug::logMessageReceived().Add(
        LogEvent::Handler(this, &DebugLogSerializer::OnLogMessage));
    _subscribed = true;
    _newLineBytes = std::string(NEW_LINE);
    std::error_code ec;
    std::filesystem::create_directories(platform::Application::persistentDataPath(), ec);
    auto file = std::make_unique<std::ofstream>(S().logFilePath,
                                                std::ios::out | std::ios::binary | std::ios::trunc);
    if (*file)
        _logFileStream = std::move(file);
    else
        platform::Debug::LogWarning(std::string(LOG_TAG) + "Failed to create the log file");
}

void DebugLogSerializer::OnLogMessage(const std::string& message, const std::string& stackTrace,
                                      platform::LogType type) {
    WriteToLogFile(message, SecondLine(stackTrace));
    if (type == platform::LogType::Exception && _logFileStream) {
        WriteToLogFile("Exception detected! Flushing log file!");
        Flush();
    }
}

void DebugLogSerializer::WriteToLogFile(std::string_view newMessage, std::string_view stackTrace) {
    if (!_logFileStream) return;
    std::ofstream& out = *_logFileStream;
    out << newMessage << _newLineBytes;
    if (!stackTrace.empty()) out << stackTrace << _newLineBytes;
    out << _newLineBytes;
}

void DebugLogSerializer::Flush() {
    if (_logFileStream) _logFileStream->flush();
}

void DebugLogSerializer::LateUpdate() {
    Flush();
}

void DebugLogSerializer::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus || !_logFileStream) return;
    WriteToLogFile("Application was paused!");
    Flush();
}

void DebugLogSerializer::FinaliseLog(std::string_view endOfFile) {
    if (!_logFileStream) return;
    WriteToLogFile("External Message Handler destroyed [" + std::string(endOfFile) + "]");
    _logFileStream->flush();
    _logFileStream->close();
    _logFileStream.reset();
}

void DebugLogSerializer::OnApplicationQuit() {
    FinaliseLog("OnAppQuit");
}

void DebugLogSerializer::OnDestroy() {
    FinaliseLog("OnRemoved");
    if (_subscribed)
        platform::Debug::logMessageReceived().Remove(
            LogEvent::Handler(this, &DebugLogSerializer::OnLogMessage));
    _subscribed = false;
}

VEMLAK_REGISTER_TYPE(DebugLogSerializer, "DebugLogSerializer", "DebugLogSerializer") {
    type.Base<platform::Behaviour>();
}
