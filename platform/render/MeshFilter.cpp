/*
 * Gives a filter its own copy of a shared mesh on request, and converts mesh fields to and from
 * stored values. Primitive meshes are written by name and others as object references.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/PrimitiveMeshes.h"

namespace platform {

// The copy replaces _mesh, so sharedMesh() returns it too from then on. Without a source the
// result is a new, empty mesh.
Mesh* MeshFilter::mesh() {
    if (instanced_ && _mesh) return _mesh.get();
    Mesh* copy = Mesh::Create(_mesh ? _mesh->name() + " Instance" : "Mesh");
    if (Mesh* source = _mesh.get()) {
        copy->vertices(source->vertices());
        copy->normals(source->normals());
        copy->colors(source->colors());
        copy->uv(source->uv());
        // Must follow the vertices, since the setter rejects indices beyond them.
        copy->triangles(source->triangles());
        // Comes last because setting the triangles recalculates the bounds and would overwrite
        // ones set by hand.
        copy->bounds(source->bounds());
    }
    _mesh = Ref<Mesh>(copy);
    instanced_ = true;
    return copy;
}

FieldValue FieldCodec<Ref<Mesh>>::Encode(const Ref<Mesh>& v) {
    std::string_view primitive = PrimitiveMeshes::NameOf(v.get());
    if (!primitive.empty()) return FieldValue(std::string(primitive));
    return v ? FieldValue(Ref<Object>(v.get())) : FieldValue();
}

bool FieldCodec<Ref<Mesh>>::Decode(const FieldValue& f, Ref<Mesh>& out) {
    if (f.isNone()) return out.reset(), true;
    if (auto* s = std::get_if<std::string>(&f.value)) {
        Mesh* mesh = PrimitiveMeshes::Find(*s);
        // An unknown name fails and leaves the output untouched.
        if (!mesh) return false;
        out = Ref<Mesh>(mesh);
        return true;
    }
    if (const Ref<Object>* r = f.ref()) {
        out = Ref<Mesh>(dynamic_cast<Mesh*>(r->get()));
        return true;
    }
    return false;
}

VEMLAK_REGISTER_TYPE(MeshFilter, "MeshFilter", "platform.MeshFilter") {
    type.Base<Component>().Field("_mesh", &MeshFilter::_mesh);
}

}  // namespace platform
