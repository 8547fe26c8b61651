#pragma once

#include <string>

namespace platform {

// Random GUIDs (version 4) from a generator seeded once per process by the system's
// entropy source.
class Guid {
public:
    // 36 lower-case characters: hex digits in groups of 8, 4, 4, 4 and 12 joined by "-".
    static std::string NewGuidText();
    // The all-zero GUID in the same form.
    static constexpr const char* EMPTY_TEXT = "00000000-0000-0000-0000-000000000000";
};

}  // namespace platform
