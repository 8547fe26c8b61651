#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

// The app's version, from the build info's bundle version.
class AppVersionFacade {
public:
    static constexpr const char* LOG_TAG = "[AppVersionFacade] ";

    // A dotted version number of two to four parts; an absent part is -1 and orders before
    // any present one (1.2 < 1.2.0).
    struct Version {
        int major = 0;
        int minor = 0;
        int build = -1;
        int revision = -1;

        std::string ToString() const;
        friend auto operator<=>(const Version&, const Version&) = default;
    };

    // The build info's BUNDLE_VERSION.
    static std::string _pAppVersionString();
    // _pAppVersionString parsed; none, with an error line, for other text.
    static std::optional<Version> _pAppVersion();

    // Two to four parts separated by '.', each a non-negative whole number as the invariant
    // integer parse reads it (blanks around and a leading sign allowed); none otherwise.
    static std::optional<Version> ParseVersion(std::string_view text);
};
