#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/GLResources.h"
#include "platform/render/Graphics.h"
#include "platform/render/LineStrip.h"

namespace platform {

class Camera;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
struct ShaderSource;
struct UIDrawCanvas;

// Draws a frame with OpenGL 3.3: each base camera by depth, then its overlay stack, its
// image effects, the world's immediate shapes; the screen's immediate shapes last.
// Opaque draws are sorted to keep shader, material and mesh changes few; transparent ones
// back to front.
class GLRenderer final : public GraphicsDevice {
public:
    struct Stats {
        int drawCalls = 0;
        int culled = 0;
        int programChanges = 0;
        int materialChanges = 0;
        int meshChanges = 0;
    };

    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Draws into the framebuffer (colour and depth) of the given size.
    void Render(GLuint framebuffer, int width, int height);
    void Blit(RenderTexture* source, RenderTexture* destination, Material* material) override;

    GLResources& resources() { return resources_; }
    const Stats& stats() const { return stats_; }

private:
    struct DrawItem {
        int queue;
        const void* program;
        const Material* material;
        const Mesh* mesh;
        float depth;
        int order;
        Matrix4x4 model;
    };
    struct CameraPass {
        Matrix4x4 viewProj;
        Vector3 position, right, up;
        float width, height;
    };

    void DrawCamera(Camera& camera, GLuint framebuffer, bool overlay);
    void DrawMeshes(Camera& camera, const CameraPass& pass);
    void DrawDynamic(Camera& camera, const CameraPass& pass);
    void DrawImmediateWorld(const CameraPass& pass);
    void DrawScreenShapes(int width, int height);
    // Canvases: camera and world ones with their camera, overlays last by sorting order.
    void DrawCameraCanvases(Camera& base, GLuint framebuffer);
    void DrawOverlayCanvases(int width, int height);
    void DrawCanvas(const UIDrawCanvas& canvas, const CameraPass& pass, bool depthTested);
    CameraPass PassOf(Camera& camera, GLint viewport[4]) const;
    Material& UIMaterial();
    void RunImageEffects(Camera& camera, RenderTexture* source, GLuint framebuffer);

    // Binds the program and its per-camera uniforms; false for a shader that failed.
    GpuProgram* UseProgram(const Material& material, const CameraPass& pass);
    void BindMaterial(GpuProgram& program, const Material& material);
    void ApplyState(const ShaderSource& source);
    void DrawVertices(const std::vector<StripVertex>& vertices, GLenum mode);
    Material& LineMaterial();
    Material& ColoredMaterial();

    GLResources resources_;
    Stats stats_;
    GLuint dynamicVao_ = 0, dynamicVbo_ = 0;
    std::vector<DrawItem> items_;
    std::vector<StripVertex> scratch_;
    std::vector<float> upload_;
    const GpuProgram* currentProgram_ = nullptr;
    const Material* currentMaterial_ = nullptr;
    std::vector<GLint> touchedUniforms_;
    const CameraPass* currentPass_ = nullptr;
    GLuint effectTarget_ = 0;
    int effectViewport_[4] = {0, 0, 0, 0};
    GLuint effectDepth_ = 0;
    Ref<RenderTexture> effectBuffers_[2];
    Ref<Material> lineMaterial_, coloredMaterial_, blitMaterial_, uiMaterial_;
};

}  // namespace platform
