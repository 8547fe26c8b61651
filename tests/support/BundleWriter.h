#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/Md5.h"

// Writes bundle files in the format of docs/SCENES.md ("Asset bundles"): the magic, the
// manifest's length, the manifest (one "SIZE MD5 NAME" line per entry), then the entries.
inline std::string MakeBundle(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string manifest;
    std::string data;
    for (const auto& [name, bytes] : entries) {
        manifest += std::to_string(bytes.size()) + " " + platform::Md5::HexDigest(bytes) + " " +
                    name + "\n";
        data += bytes;
    }
    std::string file = "VMKBNDL1";
    const auto length = static_cast<std::uint32_t>(manifest.size());
    for (int shift = 0; shift < 32; shift += 8) file += static_cast<char>((length >> shift) & 0xff);
    return file + manifest + data;
}
