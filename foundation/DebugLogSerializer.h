#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"

// Mirrors every engine log message into "EngineLog.txt" in the persistent data folder:
// the message, the second line of its stack trace when there is one, and an empty line,
// each ending in CR LF, UTF-8 without byte-order mark. The file is flushed after every
// frame, after an exception and when the app gets the focus back; the first finalisation
// (quit or removal) closes it. Every line is written in the clear: nothing secret may be
// logged while one is in a scene.
class DebugLogSerializer : public platform::Behaviour {
public:
    static constexpr std::string_view NEW_LINE = "\r\n";
    static constexpr std::string_view LOG_TAG = "[DebugLogSerializer] ";

    // Empty until the first one is made.
    static const std::string& _sLogFilePath();

    // Only while the file is open.
    void WriteToLogFile(std::string_view newMessage, std::string_view stackTrace = "");
    void FinaliseLog(std::string_view endOfFile);
    bool _pIsOpen() const { return _logFileStream != nullptr; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void OnLogMessage(const std::string& message, const std::string& stackTrace,
                      platform::LogType type);
    void Flush();

    std::unique_ptr<std::ofstream> _logFileStream;
    std::string _newLineBytes;
    bool _subscribed = false;
};
