#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GlobalDefines.h"

// A route for the autopilot (docs/AUTOPILOT.md): goals played in order, each steering the
// player through the joystick or waiting for a state of the game.
struct AutopilotCondition {
    enum class Kind {
        TentLevel,      // the tent with that ID is at `count` or above
        TentCaptured,   // the tent with that ID is the player's and not neutral
        TentNeutral,    // the tent with that ID is neutral
        ItemsCarried,   // the player carries `count` items or more (or at most)
        Soldiers,       // the player has `count` soldiers or more (or at most)
        Resource,       // the balance of `resource` is `count` or more (or at most)
        TutorialStage,  // the tutorial's stage is `count` or above
        LogLine,        // a log line holding `text` was written since the goal began
        WrapComplete,   // the rope of the tent with that ID has completed a wrap
    };
    Kind kind = Kind::TentLevel;
    int tent = 0;
    int count = 0;
    // For the counted kinds: `count` is an upper bound, not a lower one.
    bool atMost = false;
    GlobalDefines::EResourceType resource = GlobalDefines::EResourceType::WOOD;
    std::string text;

    // Whether a counted value meets the bound.
    bool Meets(int value) const { return atMost ? value <= count : value >= count; }

    // "tentLevel 0 >= 2" and the like, for the autopilot's log.
    std::string Describe() const;
};

struct AutopilotGoal {
    enum class Kind {
        Walk,    // to `point`, until within `within`
        Circle,  // round `point` at `radius`, for `laps` turns or until the condition
        Stand,   // still, until the condition or for `seconds`
        Quit,    // ends the run with `exitCode`
    };
    Kind kind = Kind::Walk;
    float x = 0.0f, z = 0.0f;
    float within = 0.4f;
    float radius = 0.0f;
    float laps = 1.0f;
    bool clockwise = false;
    std::optional<AutopilotCondition> until;
    float seconds = 0.0f;
    // A goal not reached by then fails the run; 0 for none.
    float timeout = 0.0f;
    int exitCode = 0;

    std::string Describe() const;
};

struct AutopilotRoute {
    // The route played without a file, under the content root.
    static constexpr const char* SHIPPED_ROUTE = "autopilot/tutorial.json";

    std::vector<AutopilotGoal> goals;

    // Returns none and sets `error` (naming the goal) for text that is no route.
    static std::optional<AutopilotRoute> Parse(std::string_view text, std::string& error);
    static std::optional<AutopilotRoute> Load(const std::filesystem::path& path,
                                              std::string& error);
};
