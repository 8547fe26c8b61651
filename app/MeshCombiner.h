#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Mesh;
}

// Merges its children's meshes into one on its own object, inside the editor only. There
// is no editor, so it never combines anything.
class MeshCombiner : public platform::Behaviour {
public:
    MeshCombiner() = default;

    // Always none outside the editor.
    platform::Mesh* CombineMeshObjects() { return nullptr; }
};
