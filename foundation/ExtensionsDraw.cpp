#include "foundation/ExtensionsDraw.h"

#include <stdexcept>

#include "foundation/ExtensionsGeometry.h"
#include "platform/core/Transform.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Extensions {

void Draw(const platform::GameObject* targ, const platform::Matrix4x4& matrix,
          platform::Camera* camera, int layer) {
    if (!targ) throw std::invalid_argument("targ is null");
    const platform::Matrix4x4 worldToLocal = targ->transform()->worldToLocalMatrix();
    const auto renderers = targ->GetComponentsInChildren<platform::MeshRenderer>();
    for (auto it = renderers.rbegin(); it != renderers.rend(); ++it) {
        const platform::MeshRenderer* r = *it;
        const auto* filter = r->gameObject()->GetComponent<platform::MeshFilter>();
        platform::Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
        if (!mesh) continue;
        const platform::Matrix4x4 local = worldToLocal * r->transform()->localToWorldMatrix();
        const std::vector<platform::Material*> materials = r->sharedMaterials();
        // Meshes have one part: sub-mesh 0 with the first material.
        platform::Material* material = materials.empty() ? nullptr : materials[0];
        platform::Graphics::DrawMesh(mesh, matrix * local, material,
                                     layer == -1 ? r->gameObject()->layer() : layer, camera, 0);
    }
}

void Draw(const platform::GameObject* targ, const platform::Transform* transform,
          platform::Camera* camera, int layer) {
    if (!transform) throw std::invalid_argument("transform is null");
    Draw(targ, transform->localToWorldMatrix(), camera, layer);
}

void Draw(const platform::GameObject* targ, const platform::Vector3& position,
          const platform::Quaternion& rotation, const platform::Vector3& scale,
          platform::Camera* camera, int layer) {
    Draw(targ, platform::Matrix4x4::TRS(position, rotation, scale), camera, layer);
}

platform::Bounds GetLocalMeshBounds(const platform::GameObject* targ) {
    platform::Bounds result;
    if (!targ) return result;
    const platform::Matrix4x4 worldToLocal = targ->transform()->worldToLocalMatrix();
    const auto filters = targ->GetComponentsInChildren<platform::MeshFilter>();
    for (auto it = filters.rbegin(); it != filters.rend(); ++it) {
        const platform::Mesh* mesh = (*it)->sharedMesh();
        if (!mesh) continue;
        const platform::Matrix4x4 m = worldToLocal * (*it)->transform()->localToWorldMatrix();
        result.Encapsulate(Extensions::TransformBounds(m, mesh->bounds()));
    }
    return result;
}

}  // namespace Extensions
