#pragma once

#include <optional>
#include <string>
#include <string_view>

// Settings of the online services that stay out of the code: the text resource
// "OnlineSettings", one KEY=value per line (the first "=" ends the key; blank lines and
// lines starting with "#" are skipped). Read once, on the first request; tests set values
// directly. Values are never logged.
class OnlineSettings {
public:
    static constexpr const char* RESOURCE_NAME = "OnlineSettings";
    // The scrambling alphabet and addend shared with the analytics server: 16 distinct
    // letters a to z, ":", and the addend in decimal.
    static constexpr const char* FORM_SCRAMBLE_KEY = "FORM_SCRAMBLE_KEY";
    // The scheme and host of the own analytics endpoint, e.g. "https://host".
    static constexpr const char* ANALYTICS_HOST = "ANALYTICS_HOST";

    // The value of the key, or none when the resource does not set it.
    static std::optional<std::string> Get(std::string_view key);
    // In place of the resource's value; none removes it.
    static void Set(std::string_view key, std::optional<std::string> value);
};
