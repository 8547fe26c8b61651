/*
 * Turns shaders, meshes and textures into OpenGL objects when they are first asked for, and hangs
 * the result on the asset through gpu(), where later calls find it. Meshes and 2D textures carry a
 * version: a mismatch refills the same GL objects, while a render target is remade when its size
 * differs. The wrappers share one flag with GLResources, whose destructor sets it to false, so
 * wrappers that outlive it skip their GL calls. Uploads need a current context and change texture,
 * buffer or framebuffer bindings, so callers must bind their own afterwards.
 */
#include "platform/render/GLResources.h"

#include <fmt/format.h>

#include <vector>

#include "platform/core/Debug.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

// Returns 0 after logging the error. GL never hands out 0 as a shader name, so the caller can test
// for it; otherwise the caller owns the shader and has to delete it.
GLuint Compile(GLenum kind, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Debug::LogError(fmt::format("Shader '{}' does not compile: {}", name, log));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GpuProgram::GpuProgram(GLuint p, std::shared_ptr<bool> alive)
    : program(p), alive_(std::move(alive)) {
    // Program 0 stands for a failed build. Stopping here leaves the locations at -1 and avoids
    // asking GL about a program that does not exist.
    if (!program) {
        broken = true;
        return;
    }
    // A uniform the shader lacks, or that the linker dropped, stays at -1, which the glUniform
    // calls silently ignore.
    model = glGetUniformLocation(program, "u_Model");
    viewProj = glGetUniformLocation(program, "u_ViewProj");
    normalMatrix = glGetUniformLocation(program, "u_NormalMatrix");
    color = glGetUniformLocation(program, "_Color");
    mainTex = glGetUniformLocation(program, "_MainTex");
    mainTexST = glGetUniformLocation(program, "_MainTex_ST");
    lightDir = glGetUniformLocation(program, "_LightDir");
    lightColor = glGetUniformLocation(program, "_LightColor");
    ambient = glGetUniformLocation(program, "_Ambient");
    time = glGetUniformLocation(program, "_Time");
    screenParams = glGetUniformLocation(program, "_ScreenParams");
    depthTex = glGetUniformLocation(program, "_CameraDepthTexture");
}

GpuProgram::~GpuProgram() {
    // The flag is shared, so it can still be read after GLResources has gone; by then the GL name
    // may no longer mean anything.
    if (*alive_ && program) glDeleteProgram(program);
}

// Misses are cached too: a name the program lacks is stored as -1, so the driver is asked once per
// name.
GLint GpuProgram::Location(const std::string& name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program, name.c_str());
    locations_.emplace(name, loc);
    return loc;
}

GpuMesh::GpuMesh(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}

GpuMesh::~GpuMesh() {
    if (!*alive_) return;
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
}

GpuTexture::GpuTexture(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}

GpuTexture::~GpuTexture() {
    if (!*alive_) return;
    glDeleteTextures(1, &texture);
    if (depth) glDeleteTextures(1, &depth);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
}

GLResources::GLResources() = default;

// Deletes no GL objects itself, since the assets own the wrappers. Run it while nothing still
// relies on wrappers to free their GL names; from here on they leave them to the context.
GLResources::~GLResources() {
    *alive_ = false;
}

GpuProgram* GLResources::Program(const Shader& shader) {
    // A broken program is found here as well, so a shader that failed is not compiled and logged
    // again on later draws.
    if (auto* p = static_cast<GpuProgram*>(shader.gpu())) return p;
    const ShaderSource& src = shader.source();
    GLuint vs = Compile(GL_VERTEX_SHADER, src.vertex, src.name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, src.fragment, src.name);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Attribute locations take effect at link time, so they must be set before glLinkProgram.
        // The numbers 0 to 3 match the attribute order that MeshOf sets up, which lets one vertex
        // array serve any of these programs.
        glBindAttribLocation(program, 0, "a_Position");
        glBindAttribLocation(program, 1, "a_Normal");
        glBindAttribLocation(program, 2, "a_Color");
        glBindAttribLocation(program, 3, "a_UV");
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            Debug::LogError(fmt::format("Shader '{}' does not link: {}", src.name, log));
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader still attached to a program is only marked for deletion and goes with that program,
    // so this is right after success and after failure.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    auto gpu = std::make_unique<GpuProgram>(program, alive_);
    // The pointer is taken before ownership moves to the shader; it is valid for as long as the
    // shader keeps this wrapper.
    GpuProgram* raw = gpu.get();
    shader.gpu(std::move(gpu));
    return raw;
}

GpuMesh* GLResources::MeshOf(const Mesh& mesh) {
    auto* gpu = static_cast<GpuMesh*>(mesh.gpu());
    if (gpu && gpu->version == mesh.version()) return gpu;
    // An edited mesh comes through here with its wrapper in place and keeps its GL names; just the
    // contents are replaced below.
    if (!gpu) {
        auto made = std::make_unique<GpuMesh>(alive_);
        gpu = made.get();
        glGenVertexArrays(1, &gpu->vao);
        glGenBuffers(1, &gpu->vbo);
        glGenBuffers(1, &gpu->ibo);
        mesh.gpu(std::move(made));
    }
    // Interleaved: position, normal, colour, uv (12 floats).
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& c = mesh.colors();
    const auto& uv = mesh.uv();
    std::vector<float> data;
    data.reserve(v.size() * 12);
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Normals, colours and uvs may be shorter than the positions or empty: the vertices they
        // do not reach get a normal facing -z, white and uv (0, 0).
        Vector3 normal = i < n.size() ? n[i] : Vector3(0, 0, -1);
        Color col = i < c.size() ? c[i] : Color::white();
        Vector2 t = i < uv.size() ? uv[i] : Vector2::zero();
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z, col.r, col.g,
                                 col.b, col.a, t.x, t.y});
    }
    std::vector<GLuint> indices(mesh.triangles().begin(), mesh.triangles().end());
    // The vertex array must be bound first, because it records the index buffer binding and the
    // attribute pointers set below.
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    // 12 floats make 48 bytes a vertex; the loop places the attributes at byte offsets 0, 12, 24
    // and 40.
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 4, 2};
    std::size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        offset += sizes[a] * sizeof(float);
    }
    // Unbound so that a later index buffer binding does not end up in this mesh's vertex array.
    glBindVertexArray(0);
    gpu->indexCount = static_cast<GLsizei>(indices.size());
    gpu->version = mesh.version();
    return gpu;
}

// Returns 0 for no texture, and for a render texture that Target has not yet prepared.
GLuint GLResources::TextureOf(const Texture* texture) {
    if (!texture) return 0;
    auto* gpu = static_cast<GpuTexture*>(texture->gpu());
    auto* t2d = dynamic_cast<const Texture2D*>(texture);
    if (!t2d) return gpu ? gpu->texture : 0;  // a render texture is made by Target
    if (gpu && gpu->version == t2d->version()) return gpu->texture;
    if (!gpu) {
        auto made = std::make_unique<GpuTexture>(alive_);
        gpu = made.get();
        glGenTextures(1, &gpu->texture);
        texture->gpu(std::move(made));
    }
    glBindTexture(GL_TEXTURE_2D, gpu->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2d->width(), t2d->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, t2d->GetPixels32().data());
    const bool point = t2d->filterMode() == FilterMode::Point;
    const bool mips = t2d->filterMode() == FilterMode::Trilinear;
    // Mipmaps are built from level 0, so this must follow the upload and be repeated after an
    // edit.
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default minifying filter expects mipmaps; without this call a texture that has none
    // would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = t2d->wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu->version = t2d->version();
    gpu->width = t2d->width();
    gpu->height = t2d->height();
    return gpu->texture;
}

// The texture and framebuffer names change when the size does, so ask again before each use
// instead of keeping them.
GpuTexture* GLResources::Target(RenderTexture& texture) {
    auto* gpu = static_cast<GpuTexture*>(texture.gpu());
    if (gpu && gpu->width == texture.width() && gpu->height == texture.height()) return gpu;
    // Lets go of the wrapper of the old size before the new one is made; the old pointer must not
    // be used after this.
    texture.gpu(nullptr);
    auto made = std::make_unique<GpuTexture>(alive_);
    gpu = made.get();
    gpu->width = texture.width();
    gpu->height = texture.height();
    glGenTextures(1, &gpu->texture);
    glBindTexture(GL_TEXTURE_2D, gpu->texture);
    // Null data reserves storage without filling it, so the contents are undefined until the
    // target is cleared or drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu->width, gpu->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &gpu->framebuffer);
    // Stays bound on return when the target is newly made; the early return above binds nothing.
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu->texture, 0);
    // Depth is optional. As a texture it can also be sampled by a shader, and nearest filtering
    // avoids blending depths across edges.
    if (texture.depth() > 0) {
        glGenTextures(1, &gpu->depth);
        glBindTexture(GL_TEXTURE_2D, gpu->depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, gpu->width, gpu->height, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu->depth, 0);
    }
    // An incomplete target is logged but still kept and returned, so the message does not repeat
    // while the size stays the same.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("RenderTexture: the framebuffer is not complete");
    texture.gpu(std::move(made));
    return gpu;
}

}  // namespace platform
