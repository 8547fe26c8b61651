#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// An RGBA image, rows from the top down as files keep them.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class Png {
public:
    // False (with `error` set) when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const PixelImage& image,
                      std::string& error);
    static bool Read(const std::filesystem::path& path, PixelImage& image, std::string& error);
};

}  // namespace platform
