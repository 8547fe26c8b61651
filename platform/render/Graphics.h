#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Matrix4x4.h"

namespace platform {

class Camera;
class Material;
class Mesh;
class RenderTexture;

// What a drawing back-end offers to code outside a frame's camera pass.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    virtual void Blit(RenderTexture* source, RenderTexture* destination, Material* material) = 0;
};

// Full-screen copies for image effects, and meshes drawn for one frame. Without a drawing
// back-end (headless) nothing is drawn.
class Graphics {
public:
    // A mesh drawn in this frame only, as a mesh renderer at the matrix would be: by every
    // camera that sees the layer, or only by the given camera.
    struct MeshSubmission {
        Ref<Mesh> mesh;
        Matrix4x4 matrix;
        Ref<Material> material;
        int layer = 0;
        Ref<Camera> camera;  // none: every camera
        bool anyCamera = true;
        int submeshIndex = 0;
    };

    // Draws `source` over `destination` (none: the camera's target) through the
    // material's shader, with source as "_MainTex"; without a material, a plain copy.
    static void Blit(RenderTexture* source, RenderTexture* destination,
                     Material* material = nullptr);
    static void SetDevice(GraphicsDevice* device);
    static GraphicsDevice* device();

    // Meshes have one part, so only sub-mesh 0 draws. A layer outside 0..31 or a missing
    // mesh submits nothing; a missing material draws with the default one.
    static void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer,
                         Camera* camera = nullptr, int submeshIndex = 0);
    // This frame's submissions, in order; dropped once the frame has been drawn.
    static const std::vector<MeshSubmission>& submittedMeshes();
    static void ClearSubmittedMeshes();
};

}  // namespace platform
