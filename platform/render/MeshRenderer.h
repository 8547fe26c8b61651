#pragma once

#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace platform {

// Draws the mesh of the mesh filter on its object.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() : Renderer(Kind::Mesh) {}
    Bounds localBounds() const override;
    // The filter's mesh, or none.
    Mesh* drawnMesh() const;

private:
    mutable Ref<MeshFilter> filter_;
};

}  // namespace platform
