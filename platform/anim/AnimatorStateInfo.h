#pragma once

#include <string_view>

namespace platform {

// A snapshot of a state as a layer plays it. The normalised time counts loops in its whole
// part: 2.25 is a quarter into the third pass (non-looping states count on past 1 too).
struct AnimatorStateInfo {
    int fullPathHash = 0;   // of "Layer Name.State Name"
    int shortNameHash = 0;  // of "State Name"
    int tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass at speed 1
    float speed = 1.0f;
    float speedMultiplier = 1.0f;  // the speed parameter's value, 1 without one
    bool loop = false;

    // By the short name or the full path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

// The cross-fade a layer is in.
struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;  // 0..1 through the fade
    float duration = 0.0f;        // seconds
    bool anyState = false;
};

}  // namespace platform
