#include "foundation/LogData.h"

#include <algorithm>

#include "platform/text/Utf16.h"

LogData::LogData(int poolSize, int partMessageLength)
    : _lines(std::max(poolSize, 0), ZarvikEngine::ObjectPoolFF<Line>::DInternalAlloc([this] {
                 _storage.push_back(std::make_unique<Line>());
                 return _storage.back().get();
             })),
      _partMessageLength(std::max(partMessageLength, 0)) {}

void LogData::OnLog(const std::string& message, const std::string& stackTrace,
                    platform::LogType level) {
    if (_isLoggingPaused) return;
    if (_lineFilter && !_lineFilter(message, stackTrace, level)) return;
    Line* line = _lines.Allocate();
    bool reused = false;
    if (!line) {
        _lines.FreeOldest();
        line = _lines.Allocate();
        reused = true;
    }
    if (!line) return;  // a pool without lines
    if (reused) _onLineRemoved.Invoke(*line);
    line->_fullMessage = message;
    line->_stackTrace = stackTrace;
    line->_logType = level;
    line->_partMessage =
        platform::Utf16::Utf16Length(message) > static_cast<std::size_t>(_partMessageLength)
            ? platform::Utf16::Utf16Substring(message, 0,
                                              static_cast<std::size_t>(_partMessageLength))
            : message;
    _onLineAdded.Invoke(*line);
}

const LogData::ILine* LogData::_pLastLine() const {
    const auto* last = _lines.ActiveList().Last();
    return last ? last->Value() : nullptr;
}

void LogData::Reset() {
    if (!_onLineRemoved.Empty())
        for (Line* line : _lines.ActiveObjects()) _onLineRemoved.Invoke(*line);
    _lines.FreeAll();
}

std::vector<const LogData::ILine*> LogData::Lines() const {
    std::vector<const ILine*> lines;
    for (Line* line : _lines.ActiveObjects()) lines.push_back(line);
    return lines;
}
