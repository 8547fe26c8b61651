#pragma once

#include <string>
#include <vector>

namespace platform {

// Named quality levels with a current one. Nothing in the drawing changes with the level
// yet; code reads it to pick its own detail.
class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static void names(std::vector<std::string> value);
    static int GetQualityLevel();
    // Clamped to the list. Without the expensive changes (those that rebuild drawing
    // resources, such as anti-aliasing) the old level's expensive settings stay.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // The level whose expensive settings are in force.
    static int expensiveSettingsLevel();
    static int vSyncCount();
    static void vSyncCount(int value);
    // The engine's six levels, the highest current.
    static void Reset();
};

}  // namespace platform
