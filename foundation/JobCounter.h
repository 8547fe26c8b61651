#pragma once

#include "platform/core/Delegate.h"
#include "platform/core/Event.h"

// Counts outstanding pieces of asynchronous work and calls back when the count returns to
// zero. Plain code: no engine, clock or log.
class JobCounter {
public:
    using DCallback = platform::Delegate<void()>;

    explicit JobCounter(DCallback onEnd = nullptr) : _onEnd(std::move(onEnd)) {}
    JobCounter(DCallback onBegin, DCallback onEnd)
        : _onBegin(std::move(onBegin)), _onEnd(std::move(onEnd)) {}
    // Callbacks hold on to their counters' owners; a copy would share them by accident.
    JobCounter(const JobCounter&) = delete;
    JobCounter& operator=(const JobCounter&) = delete;

    // One more piece of work. onEnd, when given, runs at the next return to zero. Leaving
    // zero drops one-shots left from before and calls onBegin while the count still reads 0.
    void BeginJob(DCallback onEnd = nullptr);
    // One piece done; ignored at 0. At the return to zero the one-shots are taken and
    // cleared, then called, then onEnd. A one-shot that begins new work hands its own
    // callback on to the next return to zero.
    void EndJob();

    bool _pHasJobs() const { return _count > 0; }
    int _pCount() const { return _count; }

private:
    int _count = 0;
    DCallback _onBegin;
    DCallback _onEnd;
    platform::Event<> _onNextEnd;
};
