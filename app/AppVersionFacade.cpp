/*
 * Turns the build info's bundle version text into a comparable four-field number and back into
 * text, logging an error when the text does not parse.
 */
#include "app/AppVersionFacade.h"

#include <fmt/format.h>

#include <vector>

#include "app/TarrowBuildInfo.h"
#include "platform/core/Debug.h"
#include "platform/text/InvariantText.h"

// A revision is printed only behind a build, so {1, 2, -1, 4} prints as 1.2. Parsed versions never
// have that shape, because parts fill from the left.
std::string AppVersionFacade::Version::ToString() const {
    std::string text = fmt::format("{}.{}", major, minor);
    if (build >= 0) {
        text += fmt::format(".{}", build);
        if (revision >= 0) text += fmt::format(".{}", revision);
    }
    return text;
}

std::string AppVersionFacade::_pAppVersionString() {
    return TarrowBuildInfo::_pBundleVersion();
}

std::optional<AppVersionFacade::Version> AppVersionFacade::_pAppVersion() {
    std::string text = _pAppVersionString();
    std::optional<Version> version = ParseVersion(text);
    if (!version)
        platform::Debug::LogError(std::string(LOG_TAG) + "_pAppVersion: Not a version: " + text);
    return version;
}

// Cuts the text at each dot: 1.4.2 gives the parts 1, 4 and 2, so build becomes 2 and revision
// stays -1.
std::optional<AppVersionFacade::Version> AppVersionFacade::ParseVersion(std::string_view text) {
    std::vector<int> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = text.find('.', start);
        std::string_view piece = text.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int value = 0;
        // -1 marks an absent part, so a negative number must not get through.
        if (!platform::InvariantText::TryParseInt(piece, value) || value < 0) return std::nullopt;
        parts.push_back(value);
        if (parts.size() > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // Also guards the two unconditional reads below.
    if (parts.size() < 2) return std::nullopt;
    Version version{parts[0], parts[1]};
    if (parts.size() > 2) version.build = parts[2];
    if (parts.size() > 3) version.revision = parts[3];
    return version;
}
