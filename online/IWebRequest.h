#pragma once

#include <string>

#include "platform/core/Delegate.h"

// A request that the web request queues can run. Send starts it; the result event is
// raised once when it has ended, however it ended.
class IWebRequest {
public:
    using DOnResult = platform::Delegate<void()>;

    virtual ~IWebRequest() = default;

    virtual void Send() = 0;
    // The result event _pOnResult.
    virtual void Add_pOnResult(DOnResult action) = 0;
    virtual void Remove_pOnResult(const DOnResult& action) = 0;
    // The request's text form; the queue names its action with it.
    virtual std::string ToString() const = 0;
};
