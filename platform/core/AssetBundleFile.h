#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The bytes of a bundle file (docs/SCENES.md, "Asset bundles"), checked before anything in
// them is used. Bundle bytes come from downloads and from the writable data folder, so they
// are untrusted: every length is checked against what is left, entry names must be plain
// relative names inside the bundle's own "scenes/" or "resources/" part, and every entry's
// MD5 must match.
class AssetBundleFile {
public:
    static constexpr char kMagic[] = "VMKBNDL1";     // 8 bytes, no NUL in the file
    static constexpr std::size_t kHeaderBytes = 12;  // magic, manifest length
    static constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;
    static constexpr std::size_t kMaxManifestBytes = std::size_t(1) << 20;
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr std::size_t kMaxNameBytes = 200;

    struct Entry {
        std::string name;
        std::size_t offset = 0;  // from the start of the file
        std::size_t size = 0;
    };

    // The entries in file order; false with the reason when the bytes are not a good bundle.
    static bool Parse(std::string_view bytes, std::vector<Entry>& entries, std::string& error);

    // "scenes/NAME.json", or "resources/PATH" ending in .json, .txt or .bytes, made of parts
    // of letters, digits, '_', '-' and '.' that are neither "." nor "..".
    static bool IsValidEntryName(std::string_view name);
    // NAME of "scenes/NAME.json"; empty for any other entry.
    static std::string SceneNameOf(std::string_view entryName);
};

}  // namespace platform
