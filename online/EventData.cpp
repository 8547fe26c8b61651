/*
 * Keeps a small map in a vector: a lookup walks the pairs in order, and Set looks for the key
 * before it appends, which is what keeps a key from being there twice.
 */
#include "online/EventData.h"

namespace ZarvikEngine::Analytics {

const EventValue* EventData::Find(std::string_view key) const {
    for (const Pair& pair : pairs_)
        if (pair.first == key) return &pair.second;
    return nullptr;
}

bool EventData::TryGetValue(std::string_view key, EventValue& value) const {
    if (const EventValue* found = Find(key)) {
        value = *found;
        return true;
    }
    // A miss clears the caller's old value, so it cannot pass for a found one.
    value = EventValue();
    return false;
}

void EventData::Set(std::string_view key, EventValue value) {
    for (Pair& pair : pairs_)
        if (pair.first == key) {
            pair.second = std::move(value);
            return;
        }
    pairs_.emplace_back(std::string(key), std::move(value));
}

bool EventData::Remove(std::string_view key) {
    for (auto it = pairs_.begin(); it != pairs_.end(); ++it)
        if (it->first == key) {
            pairs_.erase(it);
            return true;
        }
    return false;
}

}  // namespace ZarvikEngine::Analytics
