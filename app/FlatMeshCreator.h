#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/VectorInt.h"

namespace platform {
class Mesh;
}

namespace ZarvikEngine {

// Builds a flat grid of whole quads, centred on the origin and starting at its top-left
// corner, so it may reach past the mesh size to the right and at the bottom.
class FlatMeshCreator {
public:
    class MeshParameters {
    public:
        platform::Vector2 _meshSize{1.0f, 1.0f};
        platform::Vector2 _quadSize{1.0f, 1.0f};
        platform::Vector2 _textureSize{1.0f, 1.0f};  // covered by one repeat of the texture
        platform::Vector3 _xAxis{1.0f, 0.0f, 0.0f};  // along the columns
        platform::Vector3 _yAxis{0.0f, 1.0f, 0.0f};  // up the rows
    };

    static constexpr const char* LOG_TAG = "[FlatMeshCreator] ";

    // resolution gets (columns, rows). Quad and texture sizes must be above 0 and finite,
    // and the mesh size finite and not negative; otherwise an error and none.
    static platform::Mesh* CreateMesh(const MeshParameters& meshParams,
                                      platform::Vector2Int& resolution);
};

}  // namespace ZarvikEngine
