#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Addresses of local files that web requests read: "file://" followed by an absolute path,
// taken as it is (never percent-decoded, as FileHelper::AddLocalFileUrlScheme writes them),
// and the packaged-asset form "jar:file://PACKAGE!/assets/NAME", where PACKAGE is the app's
// package path and NAME a file under the streaming assets.
class LocalFileUrl {
public:
    static constexpr std::string_view kPackagedAssets = "!/assets/";

    // "file:" or "jar:" in any case.
    static bool IsLocal(std::string_view url);
    // The file the address stands for; false, with the reason, for an address that names no
    // local file of this app.
    static bool ToPath(std::string_view url, std::filesystem::path& path, std::string& error);
    // The streaming-assets file that a packaged path ("PACKAGE!/assets/NAME") stands for;
    // false for another package or a NAME that would leave the streaming assets.
    static bool PackagedToPath(std::string_view packagedPath, std::filesystem::path& path);
};

}  // namespace platform
