/*
 * Writes and reads RGBA images through stb, reporting failure by a false result and an error text.
 */
#include "platform/render/Png.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace platform {

bool Png::Write(const std::filesystem::path& path, const PixelImage& image, std::string& error) {
    // The buffer must hold exactly four bytes per pixel, because stb reads that many without
    // knowing its length.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "the image is empty";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool Png::Read(const std::filesystem::path& path, PixelImage& image, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // This setting outlasts the call on its thread, so it is set before each load to keep rows top
    // down.
    stbi_set_flip_vertically_on_load_thread(0);
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read an image from " + path.string();
        return false;
    }
    image.width = w;
    image.height = h;
    // Four channels were requested, so this size holds whatever the file stores.
    image.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace platform
