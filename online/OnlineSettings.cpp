/*
 * Loads the settings text into a map on the first Get or Set and answers later calls from that
 * map.
 */
#include "online/OnlineSettings.h"

#include <map>

#include "foundation/StaticResets.h"
#include "platform/core/Assets.h"
#include "platform/core/Resources.h"

namespace {

struct State {
    bool read = false;
    std::map<std::string, std::optional<std::string>, std::less<>> values;
};

State& S() {
    return ResettableStatic<State>();
}

void ReadOnce() {
    State& state = S();
    if (state.read) return;
    // Marked before the load, so a missing resource is not looked for again.
    state.read = true;
    auto asset = platform::Resources::Load<platform::TextAsset>(OnlineSettings::RESOURCE_NAME);
    if (!asset) return;
    const std::string& text = asset->text();
    std::size_t start = 0;
    // For A=1, newline, B=2 (7 characters) start goes 0, 4, 8, and 8 ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t at = line.find('=');
        // A=b=c gives key A and value b=c; of duplicate keys emplace keeps the first.
        if (!line.empty() && line[0] != '#' && at != std::string::npos)
            state.values.emplace(line.substr(0, at), line.substr(at + 1));
        start = end + 1;
    }
}

}  // namespace

std::optional<std::string> OnlineSettings::Get(std::string_view key) {
    ReadOnce();
    auto it = S().values.find(key);
    return it == S().values.end() ? std::nullopt : it->second;
}

void OnlineSettings::Set(std::string_view key, std::optional<std::string> value) {
    ReadOnce();
    // None is stored as an entry, which Get returns like a missing key.
    S().values[std::string(key)] = std::move(value);
}
