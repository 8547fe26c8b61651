#include "app/BootParams.h"

#include <optional>
#include <string_view>

#include "foundation/StaticResets.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/io/UrlEscaping.h"

namespace {

std::optional<std::string>& FullDataPath() {
    static std::optional<std::string> path;
    // A static's initializer runs once, so the reset hook is registered at the first call and not
    // again.
    static const bool registered = [] {
        StaticResets::Register([] { path.reset(); });
        return true;
    }();
    (void)registered;
    // The optional itself outlives a reset but the string in it does not, so a reference got from
    // FULL_DATA_PATH must not be kept across one.
    return path;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position and would never move start forward, so the loop
    // would not end.
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos;
         at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        // The search goes on after the match, so inserted text is not searched again: "a%20b"
        // gives "a", a blank, then "b" as the tail.
        start = at + from.size();
    }
    out.append(text, start, std::string_view::npos);
    return out;
}

// A ".." between separators (either slash) or at either end.
bool HasParentSegment(std::string_view path) {
    std::size_t start = 0;
    for (;;) {
        std::size_t end = path.find_first_of("/\\", start);
        std::string_view segment = path.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The whole segment must match: "maps/../x" is caught at its second segment, while "a..b"
        // is one segment and passes.
        if (segment == "..") return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

}  // namespace

const std::string& BootParams::FULL_DATA_PATH() {
    std::optional<std::string>& path = FullDataPath();
    if (!path) path = std::string(PREPEND_FILE_PATH) + platform::Application::dataPath();
    return *path;
}

std::optional<std::string> BootParams::GetBootParam(const std::string& /*value*/,
                                                    bool /*doValidate*/) {
    return std::nullopt;
}

std::string BootParams::ValidateURL(const std::string& url) {
    // Un-escaping a web address would break the escapes that matter in it ("%2F", "%20").
    if (std::string_view(url).starts_with("http")) return url;
    std::string fileName = platform::UrlEscaping::UnEscapeURL(url);
    // The check needs the un-escaped name, since "%2E%2E/x" shows its ".." only after un-escaping.
    if (HasParentSegment(fileName)) {
        platform::Debug::LogError(
            std::string(LOG_TAG) +
            "ValidateURL: Refused a file name outside the data folder: " + url);
        return "";
    }
    return ReplaceAll(FULL_DATA_PATH(), "%20", " ") + "/" + fileName;
}
