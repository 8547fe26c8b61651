/*
 * Finds the mesh to draw through the filter on the same object, and takes the local bounds from
 * it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

Mesh* MeshRenderer::drawnMesh() const {
    // Looks again while the reference is empty, so a filter added later is still found.
    if (!filter_) filter_ = Ref<MeshFilter>(GetComponent<MeshFilter>());
    return filter_ ? filter_->sharedMesh() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    Mesh* mesh = drawnMesh();
    return mesh ? mesh->bounds() : Bounds();
}

VEMLAK_REGISTER_TYPE(MeshRenderer, "MeshRenderer", "platform.MeshRenderer") {
    type.Base<Renderer>();
}

}  // namespace platform
