#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Behaviour;

// Calls of registered methods by name after a delay, once or repeating, on scaled time.
class DelayedCalls {
public:
    static DelayedCalls& Instance();

    void Schedule(Behaviour* owner, const std::string& method, float delay, float repeatRate);
    void Cancel(Behaviour* owner, const std::string& method);
    void CancelAll(Behaviour* owner);
    bool IsScheduled(const Behaviour* owner, const std::string* method) const;
    void Clear() { calls_.clear(); }

    // Runs every call that is due; the frame loop calls it after the routines.
    void RunDue();

private:
    struct Call {
        Ref<Behaviour> owner;
        const Behaviour* ownerRaw;
        std::string method;
        std::function<void(Object&)> fn;
        double due;
        float rate;  // <= 0: once
        bool cancelled = false;
    };
    std::vector<Call> calls_;
};

}  // namespace platform
