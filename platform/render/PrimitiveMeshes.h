#pragma once

#include <optional>
#include <string_view>

#include "platform/render/Mesh.h"

namespace platform {

class GameObject;

// The engine's primitives, and a cone. Sizes follow the engine: a unit cube, a sphere of
// radius 0.5, a cylinder and a capsule of radius 0.5 and height 2, a 10 x 10 plane facing up
// on XZ, a unit quad on XY facing -z; the cone has radius 0.5 and height 1, centred.
enum class PrimitiveType {
    Sphere = 0,
    Capsule = 1,
    Cylinder = 2,
    Cube = 3,
    Plane = 4,
    Quad = 5,
    Cone = 6
};

class PrimitiveMeshes {
public:
    // One shared mesh per type in the running world, made on first use.
    static Mesh* Get(PrimitiveType type);
    // "Cube" (or "Box"), "Sphere", "Cylinder", "Cone", "Capsule", "Plane", "Quad".
    static Mesh* Find(std::string_view name);
    static std::optional<PrimitiveType> Parse(std::string_view name);
    static std::string_view Name(PrimitiveType type);
    // The primitive's name when `mesh` is one of the shared meshes; empty otherwise.
    static std::string_view NameOf(const Mesh* mesh);
    // Builds the geometry into `mesh` (a fresh mesh that is not shared).
    static void Build(PrimitiveType type, Mesh& mesh);
};

// A game object with a mesh filter of the primitive and a renderer with the default material.
GameObject* CreatePrimitive(PrimitiveType type);

}  // namespace platform
