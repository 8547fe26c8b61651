#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"

namespace platform {

// Which mesh a mesh renderer on the same object draws. Content names a primitive:
// "_mesh": "Sphere".
class MeshFilter final : public Component {
public:
    MeshFilter() = default;

    Mesh* sharedMesh() const { return _mesh.get(); }
    void sharedMesh(Mesh* value) { _mesh = Ref<Mesh>(value); }
    // This filter's own copy of the shared mesh, made on first use.
    Mesh* mesh();
    void mesh(Mesh* value) { sharedMesh(value); }

    Ref<Mesh> _mesh;

private:
    bool instanced_ = false;
};

}  // namespace platform
