#pragma once

#include <string>

#include "platform/core/Delegate.h"

// Something that owns a timed event; events are looked up by its id, compared exactly.
class ITimedEvent {
public:
    using DOnComplete = platform::Delegate<void()>;

    virtual ~ITimedEvent() = default;
    virtual std::string _pTimedEventId() const = 0;
    virtual void StartTimedEvent(const ITimedEvent& timedEvent, double duration) = 0;
    virtual void RegisterTimedEvent(const ITimedEvent& timedEvent, DOnComplete onComplete) = 0;
    virtual void UnRegisterTimedEvent(const ITimedEvent& timedEvent) = 0;
};
