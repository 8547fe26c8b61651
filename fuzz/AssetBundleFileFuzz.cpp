// Bundle files: whatever the bytes, checking them never reads outside them, and a file that
// passes lists entries with allowed names that tile the data after the manifest exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/AssetBundleFile.h"

using platform::AssetBundleFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    std::vector<AssetBundleFile::Entry> entries;
    std::string error;
    if (!AssetBundleFile::Parse(bytes, entries, error)) {
        if (!entries.empty() || error.empty()) std::abort();
        return 0;
    }
    if (entries.empty()) std::abort();
    std::size_t next = entries.front().offset;
    std::set<std::string> names;
    for (const auto& entry : entries) {
        if (entry.offset != next || entry.size > bytes.size() - entry.offset) std::abort();
        if (!AssetBundleFile::IsValidEntryName(entry.name) || !names.insert(entry.name).second)
            std::abort();
        next = entry.offset + entry.size;
    }
    if (next != bytes.size()) std::abort();
    return 0;
}
