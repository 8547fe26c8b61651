#include "platform/io/LocalFileUrl.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Application.h"
#include "platform/text/LogExcerpt.h"

namespace platform {
namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// A relative name that stays inside its folder.
bool IsInsideName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    for (const auto& part : std::filesystem::path(std::string(name)))
        if (part == "..") return false;
    return true;
}

}  // namespace

bool LocalFileUrl::IsLocal(std::string_view url) {
    return StartsWithIgnoreCase(url, "file:") || StartsWithIgnoreCase(url, "jar:");
}

bool LocalFileUrl::PackagedToPath(std::string_view packagedPath, std::filesystem::path& path) {
    const std::size_t marker = packagedPath.find(kPackagedAssets);
    if (marker == std::string_view::npos) return false;
    if (packagedPath.substr(0, marker) != Application::packagePath()) return false;
    const std::string_view name = packagedPath.substr(marker + kPackagedAssets.size());
    if (!IsInsideName(name)) return false;
    path = std::filesystem::path(Application::streamingAssetsPath()) / std::string(name);
    return true;
}

bool LocalFileUrl::ToPath(std::string_view url, std::filesystem::path& path, std::string& error) {
    const bool packaged = StartsWithIgnoreCase(url, "jar:");
    std::string_view rest = packaged ? url.substr(4) : url;
    if (!StartsWithIgnoreCase(rest, "file://")) {
        error = "not a local file address: " + LogExcerpt::Of(url);
        return false;
    }
    rest.remove_prefix(7);
    if (rest.empty() || rest.front() != '/' || rest.find('\0') != std::string_view::npos) {
        error = "a local file address needs an absolute path: " + LogExcerpt::Of(url);
        return false;
    }
    if (!packaged) {
        path = std::filesystem::path(std::string(rest));
        return true;
    }
    if (!PackagedToPath(rest, path)) {
        error = "not an asset of this app's package: " + LogExcerpt::Of(url);
        return false;
    }
    return true;
}

}  // namespace platform
