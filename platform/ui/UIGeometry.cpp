#include "platform/ui/UIGeometry.h"

namespace platform {

void UIGeometry::Begin(const Matrix4x4& toCanvas, const Material* material, bool clip,
                       const Rect& clipRect, const Vector2& softness) {
    toCanvas_ = toCanvas;
    identity_ = toCanvas == Matrix4x4::identity();
    material_ = material;
    texture_ = nullptr;
    clip_ = clip;
    clipRect_ = clipRect;
    softness_ = softness;
}

void UIGeometry::SetTexture(const Texture* texture) {
    texture_ = texture;
}

void UIGeometry::EnsureBatch() {
    if (!out_.batches.empty()) {
        const UIBatch& last = out_.batches.back();
        const bool sameClip =
            last.clip == clip_ &&
            (!clip_ || (last.clipRect == clipRect_ && last.softness == softness_));
        if (last.texture == texture_ && last.material == material_ && sameClip) return;
    }
    UIBatch batch;
    batch.texture = texture_;
    batch.material = material_;
    batch.first = static_cast<std::uint32_t>(out_.vertices.size());
    batch.clip = clip_;
    batch.clipRect = clipRect_;
    batch.softness = softness_;
    out_.batches.push_back(batch);
}

void UIGeometry::Push(const UIVertex& v) {
    if (identity_) {
        out_.vertices.push_back(v);
    } else {
        UIVertex t = v;
        t.position = toCanvas_.MultiplyPoint3x4(v.position);
        out_.vertices.push_back(t);
    }
}

void UIGeometry::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    EnsureBatch();
    Push(a);
    Push(b);
    Push(c);
    out_.batches.back().count += 3;
}

void UIGeometry::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                         float v1, const Color& color) {
    UIVertex a{{x0, y0, 0}, color, {u0, v0}}, b{{x0, y1, 0}, color, {u0, v1}},
        c{{x1, y1, 0}, color, {u1, v1}}, d{{x1, y0, 0}, color, {u1, v0}};
    // Four corners into the canvas's space, then the six vertices of two triangles.
    if (!identity_) {
        a.position = toCanvas_.MultiplyPoint3x4(a.position);
        b.position = toCanvas_.MultiplyPoint3x4(b.position);
        c.position = toCanvas_.MultiplyPoint3x4(c.position);
        d.position = toCanvas_.MultiplyPoint3x4(d.position);
    }
    EnsureBatch();
    out_.vertices.insert(out_.vertices.end(), {a, b, c, a, c, d});
    out_.batches.back().count += 6;
}

}  // namespace platform
