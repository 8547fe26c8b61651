#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace platform {

// A triangle mesh. A static (or kinematic) one collides as its triangles; a convex one as
// the hull of its vertices, which dynamic bodies need. Without a mesh of its own it takes the
// mesh of the MeshFilter on its object, so what is drawn is what collides; a scene names a
// primitive ("sharedMesh": "Cube") or leaves it to the filter.
class MeshCollider : public Collider {
public:
    // The mesh set here, or else the object's MeshFilter mesh; none without either.
    Mesh* sharedMesh() const;
    void sharedMesh(Mesh* mesh);
    bool convex() const { return convex_; }
    void convex(bool value);

    // A mesh whose indices run past its vertices (vertices shrunk after the triangles were
    // set) gives no shape until it is mended.
    ColliderShape Shape() const override;
    static void Describe(TypeBuilder<MeshCollider>& type);

private:
    bool Usable(const Mesh& mesh) const;

    Ref<Mesh> mesh_;
    bool convex_ = false;
    // The last mesh edit checked, so the check runs once per edit.
    mutable bool checked_ = false;
    mutable int checkedId_ = 0;
    mutable std::uint64_t checkedVersion_ = 0;
    mutable bool checkedUsable_ = false;
};

}  // namespace platform
