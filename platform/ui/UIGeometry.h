#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/UIDrawList.h"

namespace platform {

class Material;
class Texture;

// Collects the triangles of a canvas's graphics into its draw entry: each graphic's local
// vertices go into the canvas's space, and consecutive triangles that share texture,
// material and clipping stay in one batch.
class UIGeometry {
public:
    explicit UIGeometry(UIDrawCanvas& target) : out_(target) {}

    // Before a graphic: its rectangle's space to the canvas's, its material and clipping.
    void Begin(const Matrix4x4& toCanvas, const Material* material, bool clip, const Rect& clipRect,
               const Vector2& softness);
    // The texture of what follows; none is white.
    void SetTexture(const Texture* texture);
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 const Color& color);

    std::size_t vertexCount() const { return out_.vertices.size(); }

private:
    void Push(const UIVertex& v);
    void EnsureBatch();

    UIDrawCanvas& out_;
    Matrix4x4 toCanvas_ = Matrix4x4::identity();
    bool identity_ = true;
    const Material* material_ = nullptr;
    const Texture* texture_ = nullptr;
    bool clip_ = false;
    Rect clipRect_;
    Vector2 softness_;
};

}  // namespace platform
