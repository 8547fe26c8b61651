#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ObjectPoolFF.h"
#include "platform/core/Debug.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"

// A bounded list of recent log lines for an on-screen log view: the lines live in a pool of
// a set size and the oldest is reused when it is full. OnLog has the shape of the engine's
// log-message event, to which its owner subscribes it.
class LogData {
public:
    static constexpr std::string_view LOG_TAG = "[LogData] ";

    class ILine {
    public:
        virtual ~ILine() = default;
        virtual const std::string& _pFullMessage() const = 0;
        virtual const std::string& _pStackTrace() const = 0;
        virtual platform::LogType _pLogType() const = 0;
        virtual const std::string& _pPartMessage() const = 0;
    };

    class Line final : public ILine, public ZarvikEngine::IObjectPoolFFItem<Line> {
    public:
        Line() : _listNode(this) {}

        const std::string& _pFullMessage() const override { return _fullMessage; }
        const std::string& _pStackTrace() const override { return _stackTrace; }
        platform::LogType _pLogType() const override { return _logType; }
        const std::string& _pPartMessage() const override { return _partMessage; }
        ZarvikEngine::ObjectPoolListNode<Line*>* _pObjectPoolListNode() override {
            return &_listNode;
        }

    private:
        friend class LogData;
        std::string _fullMessage;
        std::string _stackTrace;
        platform::LogType _logType = platform::LogType::Log;
        std::string _partMessage;
        ZarvikEngine::ObjectPoolListNode<Line*> _listNode;
    };

    // (message, stack trace, level): keep the message.
    using DLineFilter = platform::Delegate<bool(
        const std::string& message, const std::string& stackTrace, platform::LogType level)>;
    using LineEvent = platform::Event<const ILine&>;

    // A pool of 0 lines stores nothing. The shortened message keeps partMessageLength
    // UTF-16 units.
    LogData(int poolSize, int partMessageLength);

    void OnLog(const std::string& message, const std::string& stackTrace, platform::LogType level);

    bool _pIsLoggingPaused() const { return _isLoggingPaused; }
    void _pIsLoggingPaused(bool value) { _isLoggingPaused = value; }
    void _pLineFilter(DLineFilter filter) { _lineFilter = std::move(filter); }
    // The newest line, or none.
    const ILine* _pLastLine() const;
    // A line was filled.
    LineEvent& _pOnLineAdded() { return _onLineAdded; }
    // A line is about to be reused, or the log is reset.
    LineEvent& _pOnLineRemoved() { return _onLineRemoved; }

    void Reset();
    // Oldest first.
    std::vector<const ILine*> Lines() const;

private:
    // Before the pool: the pool makes its lines into it while it is built.
    std::vector<std::unique_ptr<Line>> _storage;
    ZarvikEngine::ObjectPoolFF<Line> _lines;
    int _partMessageLength;
    bool _isLoggingPaused = false;
    DLineFilter _lineFilter;
    LineEvent _onLineAdded;
    LineEvent _onLineRemoved;
};
