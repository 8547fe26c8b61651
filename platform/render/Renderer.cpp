/*
 * Gives renderers their material handling, world bounds and a global list of the enabled ones. A
 * renderer starts on a shared material and gets a private copy at the first call to material();
 * instanced_ records that it owns that copy and has to destroy it. listIndex_ ties each renderer
 * to its place in the list.
 */
#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

std::vector<Renderer*>& List() {
    static std::vector<Renderer*> list;
    return list;
}

int& LastDrawn() {
    static int frame = -1;
    return frame;
}

}  // namespace

void Renderer::sharedMaterial(Material* value) {
    // A private copy is destroyed when another material replaces it; assigning the same one keeps
    // it.
    if (instanced_ && _material.get() != value) {
        Object::Destroy(_material.get());
        instanced_ = false;
    }
    _material = Ref<Material>(value);
}

std::vector<Material*> Renderer::sharedMaterials() const {
    if (!_material) return {};
    return {_material.get()};
}

// Only the first material is used; an empty list clears it.
void Renderer::sharedMaterials(const std::vector<Material*>& value) {
    sharedMaterial(value.empty() ? nullptr : value.front());
}

// Later calls return the same copy, so changes made through it stay with this renderer.
Material* Renderer::material() {
    if (instanced_ && _material) return _material.get();
    Material* source = _material ? _material.get() : Material::Default();
    Material* copy = Material::Create(*source);
    copy->name(source->name() + " (Instance)");
    _material = Ref<Material>(copy);
    instanced_ = true;
    return copy;
}

Bounds Renderer::bounds() const {
    return TransformBounds(transform()->localToWorldMatrix(), localBounds());
}

const std::vector<Renderer*>& Renderer::enabledRenderers() {
    return List();
}

void Renderer::MarkFrameDrawn(int frame) {
    LastDrawn() = frame;
}

int Renderer::lastDrawnFrame() {
    return LastDrawn();
}

void Renderer::OnEnable() {
    listIndex_ = static_cast<int>(List().size());
    List().push_back(this);
}

void Renderer::OnDisable() {
    auto& list = List();
    // Does nothing for a renderer that is not in the list.
    if (listIndex_ < 0 || listIndex_ >= static_cast<int>(list.size()) || list[listIndex_] != this)
        return;
    // The last entry fills the gap, so removal takes constant time but the list keeps no order.
    // The moved renderer must learn its new index. This one's index is reset last, because it may
    // itself be the last entry.
    list[listIndex_] = list.back();
    list[listIndex_]->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
}

void Renderer::OnDestroy() {
    if (instanced_ && _material) Object::Destroy(_material.get());
}

// Absolute matrix entries give the extents of the axis-aligned box around the transformed one. A
// unit cube turned 45 degrees about z gets 0.707 * 0.5 + 0.707 * 0.5 = 0.707 along x and y. Bounds
// takes the full size, hence the doubling.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Vector3 c = m.MultiplyPoint3x4(local.center());
    Vector3 e = local.extents();
    Vector3 out(std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
                std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
                std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z);
    return Bounds(c, out * 2.0f);
}

VEMLAK_REGISTER_TYPE(Renderer, "Renderer", "platform.Renderer") {
    type.Base<Behaviour>()
        .Field("_material", &Renderer::_material)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace platform
