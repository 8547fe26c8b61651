#pragma once

#include <optional>
#include <string>

// Boot parameters, which a web host hands to the app and this platform does not have, and
// file addresses under the app's data folder.
class BootParams {
public:
    static constexpr const char* PREPEND_FILE_PATH = "file:///";
    static constexpr const char* LOG_TAG = "[BootParams] ";

    // "file:///" followed by the app's data folder path, taken at the first use.
    static const std::string& FULL_DATA_PATH();

    // None: this platform has no boot parameters.
    static std::optional<std::string> GetBootParam(const std::string& value,
                                                   bool doValidate = false);

    // An address that begins with "http" comes back as given, escapes and all. Anything
    // else is a file name under the data folder: un-escaped and put after FULL_DATA_PATH
    // (its "%20"s read as blanks) and a slash. A file name with a ".." segment could leave
    // the folder, so it is refused with an error line and an empty result.
    static std::string ValidateURL(const std::string& url);
};
