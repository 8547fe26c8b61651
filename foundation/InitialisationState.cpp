#include "foundation/InitialisationState.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<InitialisationState, std::string_view>, 3> kNames{{
    {InitialisationState::WAITING_TO_START, "WAITING_TO_START"},
    {InitialisationState::INITIALISING, "INITIALISING"},
    {InitialisationState::FINISHED, "FINISHED"},
}};
}  // namespace

std::string_view InitialisationStateName(InitialisationState state) {
    for (const auto& [value, name] : kNames)
        if (value == state) return name;
    return {};
}

bool TryParseInitialisationState(std::string_view name, InitialisationState& out) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    return false;
}
