#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Delegate.h"

namespace platform {

// A multicast list of delegates. Adding twice calls twice; removing takes the most
// recently added matching entry. A raise runs over a snapshot of the list, so handlers
// added during a raise wait for the next one, and a handler removed during a raise is
// not called later in that raise.
template <typename... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler handler) {
        if (!handler) return;
        entries_.push_back(std::make_shared<Entry>(Entry{std::move(handler), true}));
    }

    // Returns whether an entry was removed.
    bool Remove(const Handler& handler) {
        if (!handler) return false;
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->handler == handler) {
                (*it)->live = false;
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->live) entry->handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    // Takes the list, clears it, then calls what it held: for callbacks meant for the next
    // completion only, which may register themselves again for the one after.
    void InvokeOnce(Args... args) {
        if (entries_.empty()) return;
        auto taken = std::move(entries_);
        entries_.clear();
        for (const auto& entry : taken) {
            if (entry->live) entry->handler(args...);
        }
    }

    bool Contains(const Handler& handler) const {
        for (const auto& entry : entries_)
            if (entry->handler == handler) return true;
        return false;
    }

    void Clear() {
        for (auto& entry : entries_) entry->live = false;
        entries_.clear();
    }
    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace platform
