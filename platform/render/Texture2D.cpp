/*
 * Holds texels in memory and tracks whether they have been applied: each successful write marks
 * them dirty, and Apply clears the mark and counts the call. Reads and single writes share one
 * clamped index.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <memory>

#include "platform/core/World.h"

namespace platform {

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
    // Uses the clamped members, not the parameters: a request for -3 by 2 allocates 1 * 2 texels.
    texels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32());
}

Ref<Texture2D> Texture2D::Create(int width, int height, TextureFormat format) {
    Object* adopted =
        World::Current().AdoptAsset(std::make_unique<Texture2D>(width, height, format));
    return Ref<Texture2D>(static_cast<Texture2D*>(adopted));
}

// On a 4 by 4 texture (5, 1) becomes (3, 1), index 7, so SetPixel outside the texture changes an
// edge texel.
std::size_t Texture2D::Index(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
}

Color Texture2D::GetPixel(int x, int y) const {
    return texels_[Index(x, y)];
}

void Texture2D::SetPixel(int x, int y, const Color& colour) {
    texels_[Index(x, y)] = Color32(colour);
    dirty_ = true;
}

bool Texture2D::SetPixels(const std::vector<Color>& colours) {
    if (colours.size() != texels_.size()) return false;
    std::transform(colours.begin(), colours.end(), texels_.begin(),
                   [](const Color& c) { return Color32(c); });
    dirty_ = true;
    return true;
}

void Texture2D::Apply() {
    ++applyCount_;
    dirty_ = false;
}

}  // namespace platform
