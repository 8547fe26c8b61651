#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/GL.h"
#include "platform/render/GpuResource.h"

namespace platform {

class Mesh;
class Shader;
class Texture;
class RenderTexture;

// The uniforms every built-in shader shares, looked up once per program.
struct GpuProgram final : GpuResource {
    GpuProgram(GLuint program, std::shared_ptr<bool> alive);
    ~GpuProgram() override;
    // -1 when the program has no such uniform.
    GLint Location(const std::string& name);

    GLuint program = 0;
    GLint model = -1, viewProj = -1, normalMatrix = -1, color = -1, mainTex = -1, mainTexST = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1, time = -1, screenParams = -1, depthTex = -1;
    bool broken = false;  // failed to compile: draws are skipped

private:
    std::shared_ptr<bool> alive_;
    std::unordered_map<std::string, GLint> locations_;
};

struct GpuMesh final : GpuResource {
    explicit GpuMesh(std::shared_ptr<bool> alive);
    ~GpuMesh() override;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;

private:
    std::shared_ptr<bool> alive_;
};

struct GpuTexture final : GpuResource {
    explicit GpuTexture(std::shared_ptr<bool> alive);
    ~GpuTexture() override;
    GLuint texture = 0;
    // Render textures: a framebuffer with a depth texture.
    GLuint framebuffer = 0, depth = 0;
    int width = 0, height = 0;
    std::uint64_t version = 0;

private:
    std::shared_ptr<bool> alive_;
};

// Uploads assets to the context on first use (and again after an edit). Each asset owns
// what was made for it; once the context is gone those are dropped without GL calls.
class GLResources {
public:
    GLResources();
    ~GLResources();

    GpuProgram* Program(const Shader& shader);
    GpuMesh* MeshOf(const Mesh& mesh);
    GLuint TextureOf(const Texture* texture);
    GpuTexture* Target(RenderTexture& texture);

    const std::shared_ptr<bool>& alive() const { return alive_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
