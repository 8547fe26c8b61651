/*
 * Forwards blits to the current device and queues meshes in a shared list until
 * ClearSubmittedMeshes empties it.
 */
#include "platform/render/Graphics.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {
namespace {

GraphicsDevice*& Device() {
    static GraphicsDevice* device = nullptr;
    return device;
}

std::vector<Graphics::MeshSubmission>& Submissions() {
    static std::vector<Graphics::MeshSubmission> list;
    return list;
}

}  // namespace

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, Material* material) {
    if (Device()) Device()->Blit(source, destination, material);
}

// The device is not owned: whoever sets it must set null before destroying it.
void Graphics::SetDevice(GraphicsDevice* device) {
    Device() = device;
}

GraphicsDevice* Graphics::device() {
    return Device();
}

void Graphics::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer,
                        Camera* camera, int submeshIndex) {
    if (!mesh || layer < 0 || layer > 31) return;
    MeshSubmission s;
    s.mesh = Ref<Mesh>(mesh);
    s.matrix = matrix;
    s.material = Ref<Material>(material);
    s.layer = layer;
    s.camera = Ref<Camera>(camera);
    // Noted at submission, so "every camera" does not depend on what the camera reference reads
    // later.
    s.anyCamera = camera == nullptr;
    s.submeshIndex = submeshIndex;
    Submissions().push_back(std::move(s));
}

// Refers to the live list, so DrawMesh or a clear during iteration would upset the loop.
const std::vector<Graphics::MeshSubmission>& Graphics::submittedMeshes() {
    return Submissions();
}

void Graphics::ClearSubmittedMeshes() {
    Submissions().clear();
}

}  // namespace platform
