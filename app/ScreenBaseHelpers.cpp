// The static helpers of ScreenBase.

#include <cmath>

#include "app/ScreenBase.h"
#include "platform/core/Debug.h"
#include "platform/math/Mathf.h"

// Treats the list as a closed ring of n equal segments over 0 to 1: each colour blends into the
// next, and the last blends back into the first. Below zero the clamp gives the first colour; past
// the last segment the result is white.
platform::Color ScreenBase::GetColourFromArray(const std::vector<platform::Color>& colours,
                                               float decimalProgress) {
    const std::size_t n = colours.size();
    if (n < 2) {
        platform::Debug::Log(
            "ScreenBase: Must have at least 2 colours in order to use 'getColourFromArray'!");
        return platform::Color::white();
    }
    const float step = 1.0f / static_cast<float>(n);
    float end = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        end += step;
        if (end <= decimalProgress) continue;
        // With four colours the step is 0.25, so a progress of 0.625 stops at i = 2 with t = 0.125
        // / 0.25 = 0.5, halfway from colours[2] to colours[3].
        const float t = platform::Mathf::Clamp01(std::fmod(decimalProgress, step) / step);
        return platform::Color::Lerp(colours[i], colours[(i + 1) % n], t);
    }
    return platform::Color::white();
}

// For example, level2Boss gives Level 2 Boss and UIRoot gives U I Root, since digits and each
// capital of a run take a space too.
std::string ScreenBase::formatCamelCaseForDebug(std::string_view camelCase) {
    std::string out;
    if (camelCase.empty()) return out;
    // At most one space is added per character, so twice the input length is enough.
    out.reserve(camelCase.size() * 2);
    // Whole UTF-8 sequences: only ASCII has case here, so every other character counts as
    // its own upper-case form.
    std::size_t i = 0;
    bool first = true;
    while (i < camelCase.size()) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(camelCase[i]);
        if (lead >= 0x80)
            while (i + length < camelCase.size() &&
                   (static_cast<unsigned char>(camelCase[i + length]) & 0xC0) == 0x80)
                ++length;
        const std::string_view character = camelCase.substr(i, length);
        if (first) {
            out += length == 1 && lead >= 'a' && lead <= 'z' ? static_cast<char>(lead - 32)
                                                             : character[0];
            if (length > 1) out.append(character.substr(1));
            first = false;
        } else {
            const bool isLower = length == 1 && lead >= 'a' && lead <= 'z';
            if (!isLower) out += ' ';
            out.append(character);
        }
        i += length;
    }
    return out;
}

// Logs an error on every call and returns the key itself, so the caller still gets a text.
std::string ScreenBase::Localise(const std::string& key) {
    platform::Debug::LogError("[ScreenBase] Localisation not supported!");
    return key;
}
