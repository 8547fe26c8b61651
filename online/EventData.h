#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/EventValue.h"

namespace ZarvikEngine::Analytics {

// Event data: values by text key, in the order the keys were first added. A key is there at
// most once; a value may be none.
class EventData {
public:
    using Pair = std::pair<std::string, EventValue>;

    EventData() = default;
    EventData(std::initializer_list<Pair> pairs) {
        for (const Pair& pair : pairs) Set(pair.first, pair.second);
    }

    std::size_t Count() const { return pairs_.size(); }
    bool Empty() const { return pairs_.empty(); }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    // The value under the key, or none when the key is missing.
    const EventValue* Find(std::string_view key) const;
    bool TryGetValue(std::string_view key, EventValue& value) const;
    // Replaces the value in its place, or appends the key.
    void Set(std::string_view key, EventValue value);
    bool Remove(std::string_view key);
    void Clear() { pairs_.clear(); }

    const std::vector<Pair>& Pairs() const { return pairs_; }
    auto begin() const { return pairs_.begin(); }
    auto end() const { return pairs_.end(); }

    friend bool operator==(const EventData&, const EventData&) = default;

private:
    std::vector<Pair> pairs_;
};

}  // namespace ZarvikEngine::Analytics
