/*
 * Looks methods up by name when they are scheduled and runs them from a shared list once scaled
 * time reaches their due time. Cancelling only marks entries, which keeps indexes steady while
 * RunDue walks the list; RunDue erases the marked ones at its end. Lookup failures are logged at
 * scheduling, so entries in the list hold a callable.
 */
#include "platform/core/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {

DelayedCalls& DelayedCalls::Instance() {
    static DelayedCalls calls;
    return calls;
}

void DelayedCalls::Schedule(Behaviour* owner, const std::string& method, float delay,
                            float repeatRate) {
    if (!owner) return;
    const TypeInfo* info = TypeRegistry::OfObject(*owner);
    const std::function<void(Object&)>* fn = info ? info->FindMethod(method) : nullptr;
    if (!fn) {
        Debug::LogError(
            "Trying to Invoke method: " + owner->TypeName() + "." + method + " couldn't be called.",
            owner);
        return;
    }
    // A negative delay counts as 0, so the call is due at the next RunDue.
    calls_.push_back(Call{Ref<Behaviour>(owner), owner, method, *fn,
                          Time::timeAsDouble() + std::max(0.0f, delay), repeatRate});
}

void DelayedCalls::Cancel(Behaviour* owner, const std::string& method) {
    for (auto& c : calls_)
        if (c.ownerRaw == owner && c.method == method) c.cancelled = true;
}

void DelayedCalls::CancelAll(Behaviour* owner) {
    for (auto& c : calls_)
        if (c.ownerRaw == owner) c.cancelled = true;
}

// A null method matches any call of this owner; calls whose owner is gone do not count.
bool DelayedCalls::IsScheduled(const Behaviour* owner, const std::string* method) const {
    for (const auto& c : calls_)
        if (!c.cancelled && c.ownerRaw == owner && c.owner && (!method || c.method == *method))
            return true;
    return false;
}

void DelayedCalls::RunDue() {
    if (calls_.empty()) return;
    double now = Time::timeAsDouble();
    // Calls scheduled while running wait for a later frame.
    std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled || calls_[i].due > now) continue;
        Behaviour* owner = calls_[i].owner.get();
        if (!owner) {
            calls_[i].cancelled = true;
            continue;
        }
        // Copied because the method may schedule more calls, and growing the vector would move the
        // entry while its function runs.
        auto fn = calls_[i].fn;
        if (calls_[i].rate > 0) {
            // Keep the beat: a late frame does not shift later calls.
            calls_[i].due += calls_[i].rate;
            // With rate 0.5 and due 1.0, running at 1.1 gives 1.5; running at 1.6 skips the missed
            // 1.5 and gives 2.1.
            if (calls_[i].due <= now) calls_[i].due = now + calls_[i].rate;
        } else {
            // Marked before the call, so the method sees itself as no longer scheduled and can
            // schedule itself again.
            calls_[i].cancelled = true;
        }
        // The call may destroy its owner: report through the reference, not the pointer.
        try {
            fn(*owner);
        } catch (const std::exception& e) {
            World::ReportHookException(calls_[i].owner.get(), calls_[i].method.c_str(), &e);
        } catch (...) {
            World::ReportHookException(calls_[i].owner.get(), calls_[i].method.c_str(), nullptr);
        }
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
}

}  // namespace platform
