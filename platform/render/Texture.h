#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldValue.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/GpuResource.h"

namespace platform {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture : public Object {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void filterMode(FilterMode value) { filterMode_ = value; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void wrapMode(TextureWrapMode value) { wrapMode_ = value; }

    GpuResource* gpu() const { return gpu_.get(); }
    void gpu(std::unique_ptr<GpuResource> resource) const { gpu_ = std::move(resource); }

protected:
    Texture(int width, int height) : width_(width), height_(height) {}
    int width_;
    int height_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    mutable std::unique_ptr<GpuResource> gpu_;
};

// RGBA, 8 bits a channel, rows from the bottom up as the engine stores them.
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height);
    // A new texture owned by the running world.
    static Texture2D* Create(int width, int height, std::string name = "Texture2D");
    // NAME.png under the resources folder, cached; none (with an error logged) when it
    // is missing or cannot be decoded.
    static Texture2D* Load(std::string_view resourceName);
    static Texture2D* whiteTexture();
    static Texture2D* blackTexture();
    // A soft round spot, white, for particles.
    static Texture2D* particleTexture();

    // Decodes PNG (or any format stb_image reads) and takes its size; false when it cannot.
    bool LoadImage(const std::vector<std::uint8_t>& bytes);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    void SetPixels32(std::vector<Color32> pixels);
    // Uploads the edits at the next draw.
    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 1;
};

// A drawing target with an optional depth buffer. Headless it only keeps its size.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits)
        : Texture(width, height), depth_(depthBits) {}
    static RenderTexture* Create(int width, int height, int depthBits = 24);
    int depth() const { return depth_; }

private:
    int depth_;
};

// "_mainTexture": "Name" loads Name.png from the resources folder.
template <>
struct FieldCodec<Ref<Texture2D>> {
    static FieldValue Encode(const Ref<Texture2D>& v);
    static bool Decode(const FieldValue& f, Ref<Texture2D>& out);
};

}  // namespace platform
