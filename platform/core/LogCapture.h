#pragma once

#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace platform {

// Records every log line while it lives and, by default, keeps them off standard error.
// Meant for tests.
class LogCapture {
public:
    struct Line {
        LogType type;
        std::string message;
    };

    explicit LogCapture(bool silence = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // Lines of one type, or of every type that is at least as severe as a warning.
    std::vector<std::string> Messages(LogType type) const;
    std::vector<std::string> WarningsAndErrors() const;
    // The same, leaving out lines that begin with the given tag.
    std::vector<std::string> WarningsAndErrorsExcept(std::string_view tag) const;
    bool Contains(std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    void OnLine(const std::string& message, const std::string& stack, LogType type);

    std::vector<Line> lines_;
    bool previousEcho_;
};

}  // namespace platform
