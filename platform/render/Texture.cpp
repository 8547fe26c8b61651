/*
 * Makes textures owned by the current world, blank, from a pixel function or from a PNG file, and
 * keeps Refs to the shared ones in one cache. Load and Cached look there first and build again
 * when the texture is gone. LoadImage and SetPixels32 end with Apply, which raises the version,
 * while SetPixel leaves that call to its user.
 */
#include "platform/render/Texture.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace platform {
namespace {

// Keys carry a prefix, "png:" or "builtin:", so a resource called "white" can't collide with the
// built-in white texture.
std::map<std::string, Ref<Texture2D>, std::less<>>& Cache() {
    static std::map<std::string, Ref<Texture2D>, std::less<>> cache;
    return cache;
}

Texture2D* Cached(std::string_view key, int size, Color32 (*pixel)(int x, int y, int size)) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end() && it->second) return it->second.get();
    Texture2D* t = Texture2D::Create(size, size, std::string(key));
    std::vector<Color32> pixels;
    // Rows are the outer loop because pixels are stored at y * width + x.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) pixels.push_back(pixel(x, y, size));
    t->SetPixels32(std::move(pixels));
    cache[std::string(key)] = Ref<Texture2D>(t);
    return t;
}

// Refuses an empty name, a leading '/' and a ".." part anywhere: "ui/icon" passes, "ui/../icon"
// doesn't, even though it would stay under the root.
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (const auto& part : std::filesystem::path(std::string(name)))
        if (part == "..") return false;
    return true;
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : Texture(width, height),
      pixels_(static_cast<std::size_t>(width) * height, Color32(255, 255, 255, 255)) {}

Texture2D* Texture2D::Create(int width, int height, std::string name) {
    auto t = std::make_unique<Texture2D>(std::max(width, 1), std::max(height, 1));
    t->name(std::move(name));
    return static_cast<Texture2D*>(World::Current().AdoptAsset(std::move(t)));
}

Texture2D* Texture2D::Load(std::string_view resourceName) {
    std::string key = fmt::format("png:{}", resourceName);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end() && it->second) return it->second.get();
    if (!SafeName(resourceName)) return nullptr;
    auto path = Resources::root() / (std::string(resourceName) + ".png");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError(fmt::format("Texture2D: no texture '{}'", resourceName));
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // The object is named after the last part of the path, so "ui/icons/star" becomes "star"; the
    // cache key keeps the whole path, so equal last parts don't clash.
    auto slash = resourceName.rfind('/');
    Texture2D* t =
        Create(1, 1,
               std::string(slash == std::string_view::npos ? resourceName
                                                           : resourceName.substr(slash + 1)));
    if (!t->LoadImage(bytes)) {
        Debug::LogError(fmt::format("Texture2D: '{}' is not an image", resourceName));
        // Create has already given the texture to the world, so a failed decode has to destroy it
        // here. The cache is written only on success, so a later call reads the file again.
        Object::DestroyImmediate(t);
        return nullptr;
    }
    cache[key] = Ref<Texture2D>(t);
    return t;
}

Texture2D* Texture2D::whiteTexture() {
    return Cached("builtin:white", 4, [](int, int, int) { return Color32(255, 255, 255, 255); });
}

Texture2D* Texture2D::blackTexture() {
    return Cached("builtin:black", 4, [](int, int, int) { return Color32(0, 0, 0, 255); });
}

Texture2D* Texture2D::particleTexture() {
    // Opacity falls with the square of the distance left to the rim. With size 64, h is 31.5:
    // pixel (31, 31) gets alpha 244, half the radius gives 0.25 * 255, rounded to 64, and the
    // corners, where d is about 1.41, clamp to 0.
    return Cached("builtin:particle", 64, [](int x, int y, int size) {
        float h = (size - 1) * 0.5f;
        float d = std::sqrt((x - h) * (x - h) + (y - h) * (y - h)) / h;
        float a = Mathf::Clamp01(1.0f - d);
        return Color32(255, 255, 255, static_cast<std::uint8_t>(std::lround(a * a * 255.0f)));
    });
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load_thread(1);  // the engine's rows run bottom-up
    // The final 4 asks for four channels whatever the file holds, which is why the copy below
    // steps by 4; channels receives the file's own count and isn't used.
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    // Returning before any member changes leaves the old size and pixels intact on failure.
    if (!data) return false;
    width_ = w;
    height_ = h;
    pixels_.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        pixels_[i] = Color32(data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]);
    stbi_image_free(data);
    Apply();
    return true;
}

// Reads outside the texture take the nearest edge pixel, whereas SetPixel ignores writes there: at
// width 4, x = 9 reads column 3.
Color Texture2D::GetPixel(int x, int y) const {
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = Color32(color);
}

// The count must equal width * height, or it throws and the texture stays unchanged.
void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size())
        throw std::invalid_argument(
            "Texture2D.SetPixels32: the pixel count does not match the size");
    pixels_ = std::move(pixels);
    Apply();
}

RenderTexture* RenderTexture::Create(int width, int height, int depthBits) {
    auto t = std::make_unique<RenderTexture>(std::max(width, 1), std::max(height, 1), depthBits);
    t->name("RenderTexture");
    return static_cast<RenderTexture*>(World::Current().AdoptAsset(std::move(t)));
}

FieldValue FieldCodec<Ref<Texture2D>>::Encode(const Ref<Texture2D>& v) {
    return v ? FieldValue(Ref<Object>(v.get())) : FieldValue();
}

bool FieldCodec<Ref<Texture2D>>::Decode(const FieldValue& f, Ref<Texture2D>& out) {
    if (f.isNone()) return out.reset(), true;
    if (auto* s = std::get_if<std::string>(&f.value)) {
        // Unlike the shader codec, a name that can't be loaded empties out as well as returning
        // false.
        out = Ref<Texture2D>(Texture2D::Load(*s));
        return out.alive();
    }
    if (const Ref<Object>* r = f.ref()) {
        out = Ref<Texture2D>(dynamic_cast<Texture2D*>(r->get()));
        return true;
    }
    return false;
}

}  // namespace platform
