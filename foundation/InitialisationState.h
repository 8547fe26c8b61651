#pragma once

#include <string_view>

// A start-up job's own view of its progress.
enum class InitialisationState {
    WAITING_TO_START = 0,
    INITIALISING = 1,
    FINISHED = 2,
};

// The enumerator's name, or "" for a value outside the enumeration.
std::string_view InitialisationStateName(InitialisationState state);
// By enumerator name, exactly as spelled; false leaves `out` alone.
bool TryParseInitialisationState(std::string_view name, InitialisationState& out);
