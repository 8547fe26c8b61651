#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace platform {

enum class TextureFormat { RGBA32 = 4 };

// A texture made at run time: texels in memory, row by row from the bottom left, in 8-bit
// RGBA (the engine's default format). Changes reach the drawing side only with Apply.
class Texture2D final : public Object {
public:
    // Sizes below 1 count as 1.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    // A new texture owned by the world, like every other asset.
    static Ref<Texture2D> Create(int width, int height,
                                 TextureFormat format = TextureFormat::RGBA32);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }

    // Coordinates outside the texture are clamped to its edge.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& colour);
    // Every texel; a list of another size is refused (false).
    bool SetPixels(const std::vector<Color>& colours);

    // Hands the texels to the drawing side.
    void Apply();
    // How often Apply ran, and whether texels changed since the last time.
    int applyCount() const { return applyCount_; }
    bool hasPendingChanges() const { return dirty_; }

private:
    std::size_t Index(int x, int y) const;

    int width_;
    int height_;
    TextureFormat format_;
    std::vector<Color32> texels_;
    int applyCount_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
