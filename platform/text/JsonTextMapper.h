#pragma once

#include <stdexcept>
#include <string_view>

#include "platform/text/JsonData.h"

namespace platform {

// Text that does not parse as JSON, with the parser's own description.
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text-to-document entry point. How tokens become nodes (what an empty object gives,
// where nulls go) is the save-data layer's mapping, which installs itself when the program
// starts; the foundation reaches it only through here. Without a mapping every text fails.
class JsonTextMapper {
public:
    // The root node, or none; throws JsonParseError for text that does not parse.
    using Mapping = JsonRef (*)(std::string_view text);

    static void Install(Mapping mapping);
    static bool IsInstalled();
    static JsonRef ToObject(std::string_view text);
};

}  // namespace platform
