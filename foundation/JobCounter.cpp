#include "foundation/JobCounter.h"

void JobCounter::BeginJob(DCallback onEnd) {
    if (_count == 0) {
        _onNextEnd.Clear();
        if (_onBegin) _onBegin();
    }
    if (onEnd) _onNextEnd.Add(std::move(onEnd));
    ++_count;
}

void JobCounter::EndJob() {
    if (_count <= 0) return;
    if (--_count != 0) return;
    // Locals only from here: a callback may free the counter's owner, and the counter with it.
    platform::Event<> taken;
    std::swap(taken, _onNextEnd);
    DCallback onEnd = _onEnd;
    taken.Invoke();
    if (onEnd) onEnd();
}
