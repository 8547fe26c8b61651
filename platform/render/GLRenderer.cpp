/*
 * Draws a frame with OpenGL: meshes, lines, trails, particles, immediate shapes and UI canvases
 * end up in the framebuffer given to Render. Base cameras are drawn in turn, with their overlay
 * cameras and canvases on top; a camera with image effects is drawn into an offscreen buffer, from
 * which its effects carry the picture on. Programs and materials are bound through UseProgram,
 * which remembers the current ones, so code that changes the pass or GL state must clear
 * currentProgram_ to have them set again. Geometry built on the fly is packed into upload_ and
 * shares one vertex buffer. A current GL context is needed from construction to destruction.
 */
#include "platform/render/GLRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImmediateDraw.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UIDrawList.h"

namespace platform {
namespace {

// From this queue up, DrawMeshes sorts by distance, farthest first; below it, draws are grouped to
// save state changes. Queue 2499 is still grouped, 2500 is not.
constexpr int kTransparentQueue = 2500;
// Fixed texture units: BindMaterial fills the first, Blit the second, and a material's further
// named textures count up from the third, so they don't displace the other two.
constexpr GLint kMainTexUnit = 0;
constexpr GLint kDepthTexUnit = 1;
constexpr GLint kExtraTexUnit = 2;

// Column-major floats, as the matrix stores them.
const float* Floats(const Matrix4x4& m) {
    // The matrix is read as 16 floats in a row from its first field, so its fields must lie
    // without gaps. The pointer is good for as long as the matrix lives.
    return &m.m00;
}

// The inverse transpose of the upper 3x3, for normals under non-uniform scale.
void NormalMatrix(const Matrix4x4& m, float out[9]) {
    const float a = m.m00, b = m.m01, c = m.m02, d = m.m10, e = m.m11, f = m.m12, g = m.m20,
                h = m.m21, i = m.m22;
    // These three cofactors serve twice: for the determinant and as the first row of the result.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // A scale of (2, 1, 1) has determinant 2 and diagonal cofactors 1, 2, 2, which gives 0.5, 1,
    // 1. A model flattened to a plane has a determinant near 0 and gets a zero matrix instead of a
    // division by zero.
    const float s = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // The cofactor matrix over the determinant; stored column by column.
    const float cof[3][3] = {{A, B, C},
                             {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                             {b * f - c * e, -(a * f - c * d), a * e - b * d}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[col * 3 + row] = cof[row][col] * s;
}

// Bit n of the mask stands for layer n: a mask of 9 lets layers 0 and 3 through. The layer must be
// between 0 and 31 for the shift to be defined.
bool InMask(int mask, const GameObject* go) {
    return (mask & (1 << go->layer())) != 0;
}

// Maps pixels counted from the bottom left to clip space: with w = 800, x = 0 gives -1, 400 gives
// 0 and 800 gives 1. Neither size may be zero.
Matrix4x4 Ortho(float w, float h) {
    Matrix4x4 m = Matrix4x4::identity();
    m.m00 = 2.0f / w;
    m.m11 = 2.0f / h;
    m.m22 = -1.0f;
    m.m03 = -1.0f;
    m.m13 = -1.0f;
    return m;
}

}  // namespace

GLRenderer::GLRenderer() {
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glBindVertexArray(dynamicVao_);
    // Must be bound before glVertexAttribPointer, which records the current array buffer in the
    // vertex array. Later uploads into the same buffer then need no new setup.
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    // Twelve floats a vertex: position 3, normal 3, colour 4, uv 2, at byte offsets 0, 12, 24 and
    // 40 with a stride of 48. DrawVertices and DrawCanvas must fill upload_ in this order.
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 4, 2};
    std::size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        offset += sizes[a] * sizeof(float);
    }
    glBindVertexArray(0);
    Graphics::SetDevice(this);
}

GLRenderer::~GLRenderer() {
    // Another renderer may have registered itself since; its registration has to stay.
    if (Graphics::device() == this) Graphics::SetDevice(nullptr);
    glDeleteBuffers(1, &dynamicVbo_);
    glDeleteVertexArrays(1, &dynamicVao_);
}

// Made on first use and held for later calls. DrawDynamic falls back to it for lines and trails
// without a material of their own.
Material& GLRenderer::LineMaterial() {
    if (!lineMaterial_) {
        Material* m = Material::Create(Shader::Find("Transparent"), "Default-Line");
        lineMaterial_ = Ref<Material>(m);
    }
    return *lineMaterial_;
}

// Made on first use; the immediate shapes in the world and on the screen share it.
Material& GLRenderer::ColoredMaterial() {
    if (!coloredMaterial_)
        coloredMaterial_ =
            Ref<Material>(Material::Create(Shader::Find("Hidden/Internal-Colored"), "Colored"));
    return *coloredMaterial_;
}

// The order decides what covers what: cameras first, then overlay canvases, then screen shapes.
// The last two come after the image effects, which therefore don't change them.
void GLRenderer::Render(GLuint framebuffer, int width, int height) {
    stats_ = Stats();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor and the write masks, and earlier drawing may have left depth
    // writes off, as DrawCanvas and Blit do. Without this reset a clear could leave old depth
    // behind.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    std::vector<Camera*> cameras = Camera::allCameras();
    // Overlay cameras are reached through the stack of a base camera below; one that is in no
    // stack is not drawn.
    std::erase_if(cameras, [](Camera* c) { return c->renderType() != CameraRenderType::Base; });
    // With no camera to clear the target, the last frame would otherwise stay visible under the
    // UI.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* base : cameras) {
        std::vector<IImageEffect*> effects = base->imageEffects();
        RenderTexture* source = nullptr;
        GLuint target = framebuffer;
        if (!effects.empty()) {
            // Both buffers are made even for a single effect, and made anew when the frame size
            // changes. Base cameras can share them because one camera's effects finish before the
            // next camera starts.
            for (Ref<RenderTexture>& b : effectBuffers_)
                if (!b || b->width() != width || b->height() != height)
                    b = Ref<RenderTexture>(RenderTexture::Create(width, height, 24));
            source = effectBuffers_[0].get();
            target = resources_.Target(*source)->framebuffer;
        }
        DrawCamera(*base, target, false);
        for (const Ref<Camera>& overlay : base->cameraStack())
            if (overlay && overlay->isActiveAndEnabled() &&
                overlay->renderType() == CameraRenderType::Overlay)
                DrawCamera(*overlay, target, true);
        // Camera and world canvases go in before the effects run, so the effects act on them too.
        DrawCameraCanvases(*base, target);
        if (source) RunImageEffects(*base, source, framebuffer);
    }
    // Effects may have left another framebuffer bound, and the two calls below draw into whatever
    // is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    DrawOverlayCanvases(width, height);
    DrawScreenShapes(width, height);
    Renderer::MarkFrameDrawn(Time::frameCount());
    Camera::SetCurrent(nullptr);
    glBindVertexArray(0);
    glUseProgram(0);
    // Program 0 is bound now, so a remembered program would make the next UseProgram skip a bind
    // it needs.
    currentProgram_ = nullptr;
    currentMaterial_ = nullptr;
}

// Draws one camera's view into its rectangle of the framebuffer. An overlay camera keeps the
// colours already there and clears the depth, so its objects cover the base picture whatever their
// distance.
void GLRenderer::DrawCamera(Camera& camera, GLuint framebuffer, bool overlay) {
    Camera::SetCurrent(&camera);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Rect r = camera.pixelRect();
    const GLint x = static_cast<GLint>(std::lround(r.x())),
                y = static_cast<GLint>(std::lround(r.y()));
    // The edges are rounded, not the size, so neighbouring cameras meet without gap or overlap:
    // split at 400.5 on a screen 801 wide, the left one spans 0 to 401 and the right one 401 to
    // 801.
    const GLsizei w = static_cast<GLsizei>(std::lround(r.xMax())) - x,
                  h = static_cast<GLsizei>(std::lround(r.yMax())) - y;
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport does not limit glClear but the scissor does; without it a camera with a small
    // rectangle would wipe the whole target.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Flags that match no case below leave this at 0, and the camera then draws over the existing
    // colour and depth.
    GLbitfield clear = 0;
    CameraClearFlags flags = camera.clearFlags();
    if (overlay)
        clear = GL_DEPTH_BUFFER_BIT;
    else if (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor)
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    else if (flags == CameraClearFlags::Depth)
        clear = GL_DEPTH_BUFFER_BIT;
    if (clear & GL_COLOR_BUFFER_BIT) {
        // The background's own alpha is dropped, so the picture starts out opaque.
        Color c = camera.backgroundColor();
        glClearColor(c.r, c.g, c.b, 1.0f);
    }
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);

    CameraPass pass;
    pass.viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    pass.position = camera.transform()->position();
    pass.right = camera.transform()->right();
    pass.up = camera.transform()->up();
    pass.width = static_cast<float>(w);
    pass.height = static_cast<float>(h);
    // Points at a local, so it has to be cleared before this method returns.
    currentPass_ = &pass;
    // UseProgram sends the view matrix when the program changes. Without this reset, a program
    // still bound from the previous camera would go on drawing with that camera's view.
    currentProgram_ = nullptr;
    currentMaterial_ = nullptr;
    DrawMeshes(camera, pass);
    DrawDynamic(camera, pass);
    // Left out for overlay cameras, so the shapes aren't repeated for the cameras of a stack.
    if (!overlay) DrawImmediateWorld(pass);
    currentPass_ = nullptr;
}

// Collects the visible meshes in items_, sorts them and draws them. The items hold plain pointers,
// so meshes and materials must stay alive until the loop at the end is done.
void GLRenderer::DrawMeshes(Camera& camera, const CameraPass& pass) {
    const GeometryUtility::Planes planes = GeometryUtility::CalculateFrustumPlanes(pass.viewProj);
    const int mask = camera.cullingMask();
    const int frame = Time::frameCount();
    items_.clear();
    int order = 0;
    for (Renderer* r : Renderer::enabledRenderers()) {
        if (r->kind() != Renderer::Kind::Mesh || !InMask(mask, r->gameObject())) continue;
        auto* mr = static_cast<MeshRenderer*>(r);
        const Mesh* mesh = mr->drawnMesh();
        if (!mesh || mesh->triangles().empty()) continue;
        const Material* material = r->sharedMaterial();
        if (!material) material = Material::Default();
        if (!material->shader()) continue;
        Matrix4x4 model = r->transform()->localToWorldMatrix();
        // The planes come from the view-projection matrix and so are in world space; the mesh's
        // bounds must be brought there before the test.
        Bounds world = TransformBounds(model, mesh->bounds());
        if (!GeometryUtility::TestPlanesAABB(planes, world)) {
            ++stats_.culled;
            continue;
        }
        r->MarkVisible(frame);
        // The squared distance sorts like the distance itself and saves a square root.
        float depth = (world.center() - pass.position).sqrMagnitude();
        items_.push_back(
            {material->renderQueue(), material->shader(), material, mesh, depth, order++, model});
    }
    // Meshes submitted for this frame draw as renderers at their matrices would.
    for (const Graphics::MeshSubmission& s : Graphics::submittedMeshes()) {
        const Mesh* mesh = s.mesh.get();
        // Submissions for a submesh other than 0 are skipped.
        if (!mesh || mesh->triangles().empty() || s.submeshIndex != 0) continue;
        // A submission carries its own layer, having no game object, and may be limited to one
        // camera.
        if ((mask & (1 << s.layer)) == 0 || (!s.anyCamera && s.camera.get() != &camera)) continue;
        const Material* material = s.material.get();
        if (!material) material = Material::Default();
        if (!material->shader()) continue;
        Bounds world = TransformBounds(s.matrix, mesh->bounds());
        if (!GeometryUtility::TestPlanesAABB(planes, world)) {
            ++stats_.culled;
            continue;
        }
        float depth = (world.center() - pass.position).sqrMagnitude();
        items_.push_back({material->renderQueue(), material->shader(), material, mesh, depth,
                          order++, s.matrix});
    }
    // Blended items must go back to front: in queue 3000, squared depth 25 is drawn before 4.
    // Lower queues are grouped by program, material and mesh, so that neighbours can skip the
    // binds. The collecting order breaks ties, which keeps the result the same for equal items.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= kTransparentQueue) {
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.order < b.order;
        }
        if (a.program != b.program) return a.program < b.program;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.order < b.order;
    });
    const Mesh* boundMesh = nullptr;
    GLsizei indexCount = 0;
    for (const DrawItem& item : items_) {
        GpuProgram* program = UseProgram(*item.material, pass);
        if (!program) continue;
        // Neighbours with the same mesh reuse the bound vertex array and its indexCount: ten such
        // items in a row count as one mesh change.
        if (item.mesh != boundMesh) {
            GpuMesh* gpu = resources_.MeshOf(*item.mesh);
            glBindVertexArray(gpu->vao);
            indexCount = gpu->indexCount;
            boundMesh = item.mesh;
            ++stats_.meshChanges;
        }
        float normal[9];
        NormalMatrix(item.model, normal);
        glUniformMatrix4fv(program->model, 1, GL_FALSE, Floats(item.model));
        glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, normal);
        // The null pointer means offset 0 in the index buffer recorded in the mesh's vertex array.
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
}

// Makes the material's program current and returns it, or null without a shader or with a broken
// program, in which case callers must skip the draw. Values of the pass are sent when the program
// changes, those of the material when either changes. The pass needs a non-zero width and height,
// as both are divisors here.
GpuProgram* GLRenderer::UseProgram(const Material& material, const CameraPass& pass) {
    const Shader* shader = material.shader();
    if (!shader) return nullptr;
    GpuProgram* program = resources_.Program(*shader);
    if (program->broken) return nullptr;
    if (program != currentProgram_) {
        glUseProgram(program->program);
        currentProgram_ = program;
        // Uniform values belong to a program, so the material must be sent again, and the
        // locations noted for the old program mean nothing in this one.
        currentMaterial_ = nullptr;
        touchedUniforms_.clear();
        ++stats_.programChanges;
        glUniformMatrix4fv(program->viewProj, 1, GL_FALSE, Floats(pass.viewProj));
        // Points towards the light, hence the minus on its forward below. Without a directional
        // light, the colour sent is black.
        Vector3 lightDir(0, 1, 0);
        Color lightColor = Color::black();
        if (Light* light = Light::mainDirectional()) {
            lightDir = -light->transform()->forward();
            lightColor = light->color() * light->intensity();
        }
        Color ambient = RenderSettings::ambientLight();
        glUniform3f(program->lightDir, lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(program->lightColor, lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(program->ambient, ambient.r, ambient.g, ambient.b);
        const float t = Time::time();
        // At 10 seconds this sends (0.5, 10, 20, 30).
        glUniform4f(program->time, t / 20.0f, t, t * 2.0f, t * 3.0f);
        // A pass of 800 by 400 sends (800, 400, 1.00125, 1.0025).
        glUniform4f(program->screenParams, pass.width, pass.height, 1.0f + 1.0f / pass.width,
                    1.0f + 1.0f / pass.height);
        glUniform1i(program->mainTex, kMainTexUnit);
        glUniform1i(program->depthTex, kDepthTexUnit);
        // This state is set on a program change and not on later calls with the same program. A
        // caller that overrides it must do so after UseProgram and clear currentProgram_ when
        // done.
        ApplyState(shader->source());
    }
    // Materials are compared by address, so values changed on the material that is already bound
    // are not sent until the cache is cleared or another material comes between.
    if (&material != currentMaterial_) {
        BindMaterial(*program, material);
        currentMaterial_ = &material;
        ++stats_.materialChanges;
    }
    return program;
}

// The program must be current, because glUniform writes to whichever program is bound.
void GLRenderer::BindMaterial(GpuProgram& program, const Material& material) {
    // Values the last material set by name go back to zero first.
    for (GLint loc : touchedUniforms_) glUniform4f(loc, 0, 0, 0, 0);
    touchedUniforms_.clear();
    Color c = material.color();
    glUniform4f(program.color, c.r, c.g, c.b, c.a);
    Vector2 s = material.mainTextureScale(), o = material.mainTextureOffset();
    glUniform4f(program.mainTexST, s.x, s.y, o.x, o.y);
    glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
    GLuint tex = resources_.TextureOf(material.mainTexture());
    // Where there is no GPU texture the result is 0, and the shader samples white instead of an
    // unbound unit.
    glBindTexture(GL_TEXTURE_2D, tex ? tex : resources_.TextureOf(Texture2D::whiteTexture()));
    for (const auto& [name, value] : material.floats()) {
        GLint loc = program.Location(name);
        // A negative location means the program has no such uniform; the name is skipped and stays
        // out of touchedUniforms_.
        if (loc < 0) continue;
        glUniform1f(loc, value);
        touchedUniforms_.push_back(loc);
    }
    for (const auto& [name, value] : material.vectors()) {
        GLint loc = program.Location(name);
        if (loc < 0) continue;
        glUniform4f(loc, value.x, value.y, value.z, value.w);
        touchedUniforms_.push_back(loc);
    }
    GLint unit = kExtraTexUnit;
    for (const auto& [name, value] : material.textures()) {
        GLint loc = program.Location(name);
        // A unit is used up by a texture that is really bound: if the first of three names is not
        // in the program, the other two get units 2 and 3.
        if (loc < 0 || !value) continue;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, resources_.TextureOf(value.get()));
        glUniform1i(loc, unit++);
    }
    // Leaves unit 0 active for code that binds a texture without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
}

// Switches blending, depth test and culling on or off explicitly, since GL would otherwise keep
// what the previous program needed.
void GLRenderer::ApplyState(const ShaderSource& source) {
    switch (source.blend) {
        case ShaderSource::Blend::Opaque:
            glDisable(GL_BLEND);
            break;
        case ShaderSource::Blend::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.25
            // over 1 gives 0.25 + 1 * 0.75 = 1.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case ShaderSource::Blend::Additive:
            glEnable(GL_BLEND);
            // Adds the colour weighted by its alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    if (source.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // With the depth test disabled, GL writes no depth whatever this mask says.
    glDepthMask(source.depthWrite ? GL_TRUE : GL_FALSE);
    if (source.cull) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // left-handed: clockwise seen from the front
    } else {
        glDisable(GL_CULL_FACE);
    }
}

// Uploads the vertices and draws them in one call. The program and its uniforms must be set
// beforehand, and the dynamic vertex array stays bound afterwards.
void GLRenderer::DrawVertices(const std::vector<StripVertex>& vertices, GLenum mode) {
    if (vertices.empty()) return;
    upload_.clear();
    upload_.reserve(vertices.size() * 12);
    // These vertices have no normal, so the normal slot gets a fixed (0, 0, -1).
    for (const StripVertex& v : vertices)
        upload_.insert(upload_.end(), {v.position.x, v.position.y, v.position.z, 0.0f, 0.0f, -1.0f,
                                       v.color.r, v.color.g, v.color.b, v.color.a, v.uv.x, v.uv.y});
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    // This replaces the buffer's storage, so draws already queued with the previous contents keep
    // their data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)),
                 upload_.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    ++stats_.drawCalls;
}

// Draws strips and particles, whose vertices are built anew for each camera because they depend on
// its position or axes. It runs after DrawMeshes, so blended ones mix with meshes already in
// place.
void GLRenderer::DrawDynamic(Camera& camera, const CameraPass& pass) {
    const int mask = camera.cullingMask();
    const Matrix4x4 identity = Matrix4x4::identity();
    float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Draws what scratch_ holds at the time. Those vertices are already in world space, hence the
    // identity matrices.
    auto draw = [&](const Material& material, GLenum mode) {
        GpuProgram* program = UseProgram(material, pass);
        if (!program) return;
        glUniformMatrix4fv(program->model, 1, GL_FALSE, Floats(identity));
        glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, normal);
        DrawVertices(scratch_, mode);
    };
    // Lines and trails.
    for (Renderer* r : Renderer::enabledRenderers()) {
        if ((r->kind() != Renderer::Kind::Line && r->kind() != Renderer::Kind::Trail) ||
            !InMask(mask, r->gameObject()))
            continue;
        scratch_.clear();
        if (r->kind() == Renderer::Kind::Line)
            static_cast<LineRenderer*>(r)->BuildStrip(pass.position, scratch_);
        else
            static_cast<TrailRenderer*>(r)->BuildStrip(pass.position, scratch_);
        // A strip without vertices is neither drawn nor marked visible.
        if (scratch_.empty()) continue;
        r->MarkVisible(Time::frameCount());
        draw(r->sharedMaterial() ? *r->sharedMaterial() : LineMaterial(), GL_TRIANGLES);
    }
    // Particles, the farthest system first.
    std::vector<std::pair<float, ParticleSystem*>> systems;
    for (ParticleSystem* ps : ParticleSystem::enabledSystems())
        if (ps->particleCount() > 0 && InMask(mask, ps->gameObject()))
            systems.push_back({(ps->transform()->position() - pass.position).sqrMagnitude(), ps});
    // Systems are ordered by their own position, and the particles inside one keep their list
    // order. Systems at equal distance keep their order too, so they don't swap between frames.
    std::stable_sort(systems.begin(), systems.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, ps] : systems) {
        scratch_.clear();
        for (const Particle& p : ps->particles()) {
            Vector3 c = ps->WorldPosition(p);
            float half = p.GetCurrentSize(*ps) * 0.5f;
            Color col = p.GetCurrentColor(*ps);
            // The camera's own axes span the quad, so it faces the viewer: size 2 gives half = 1
            // and corners one unit from the centre along both axes.
            Vector3 r = pass.right * half, u = pass.up * half;
            StripVertex a{c - r - u, col, {0, 0}}, b{c - r + u, col, {0, 1}},
                d{c + r + u, col, {1, 1}}, e{c + r - u, col, {1, 0}};
            // The corners a, b, d, e run bottom left, top left, top right, bottom right. Both
            // triangles turn clockwise for the viewer, which ApplyState treats as the front.
            scratch_.insert(scratch_.end(), {a, b, d, a, d, e});
        }
        draw(*ps->material(), GL_TRIANGLES);
    }
}

// Depth-tested shapes go first, then those that ignore depth and so end up on top.
void GLRenderer::DrawImmediateWorld(const CameraPass& pass) {
    for (bool depthTested : {true, false}) {
        const ImmediateDraw::Batch& batch = ImmediateDraw::world(depthTested);
        if (batch.empty()) continue;
        Material& material = ColoredMaterial();
        GpuProgram* program = UseProgram(material, pass);
        if (!program) return;
        // Has to follow UseProgram, whose ApplyState could switch the depth test on again.
        if (!depthTested) glDisable(GL_DEPTH_TEST);
        const Matrix4x4 identity = Matrix4x4::identity();
        glUniformMatrix4fv(program->model, 1, GL_FALSE, Floats(identity));
        // Triangles go before lines, so that without a depth test lines lie over filled shapes.
        for (const auto* list : {&batch.triangles, &batch.lines}) {
            scratch_.clear();
            for (const auto& v : *list) scratch_.push_back({v.position, v.color, {0, 0}});
            DrawVertices(scratch_, list == &batch.lines ? GL_LINES : GL_TRIANGLES);
        }
        // The next draw re-applies the shader's own state.
        currentProgram_ = nullptr;
    }
}

// Draws shapes given in pixels from the bottom left. Render calls it after the canvases, so the
// shapes cover the UI.
void GLRenderer::DrawScreenShapes(int width, int height) {
    const ImmediateDraw::Batch& batch = ImmediateDraw::screen();
    if (batch.empty()) return;
    glViewport(0, 0, width, height);
    CameraPass pass;
    pass.viewProj = Ortho(static_cast<float>(width), static_cast<float>(height));
    pass.width = static_cast<float>(width);
    pass.height = static_cast<float>(height);
    // The same program may still be bound with another pass's matrix; clearing it makes UseProgram
    // send this one.
    currentProgram_ = nullptr;
    GpuProgram* program = UseProgram(ColoredMaterial(), pass);
    if (!program) return;
    glDisable(GL_DEPTH_TEST);
    const Matrix4x4 identity = Matrix4x4::identity();
    glUniformMatrix4fv(program->model, 1, GL_FALSE, Floats(identity));
    for (const auto* list : {&batch.triangles, &batch.lines}) {
        scratch_.clear();
        for (const auto& v : *list) scratch_.push_back({v.position, v.color, {0, 0}});
        DrawVertices(scratch_, list == &batch.lines ? GL_LINES : GL_TRIANGLES);
    }
    currentProgram_ = nullptr;
}

// Made on first use; DrawCanvas takes it for batches that bring no material.
Material& GLRenderer::UIMaterial() {
    if (!uiMaterial_)
        uiMaterial_ = Ref<Material>(Material::Create(Shader::Find("UI/Default"), "Default UI"));
    return *uiMaterial_;
}

// Builds a camera's pass and fills viewport with x, y, width and height. The edges are rounded as
// in DrawCamera, so canvases line up with the camera's picture. The size can come out zero or
// less, which the caller must check.
GLRenderer::CameraPass GLRenderer::PassOf(Camera& camera, GLint viewport[4]) const {
    const Rect r = camera.pixelRect();
    viewport[0] = static_cast<GLint>(std::lround(r.x()));
    viewport[1] = static_cast<GLint>(std::lround(r.y()));
    viewport[2] = static_cast<GLint>(std::lround(r.xMax())) - viewport[0];
    viewport[3] = static_cast<GLint>(std::lround(r.yMax())) - viewport[1];
    CameraPass pass;
    pass.viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    pass.position = camera.transform()->position();
    pass.right = camera.transform()->right();
    pass.up = camera.transform()->up();
    pass.width = static_cast<float>(viewport[2]);
    pass.height = static_cast<float>(viewport[3]);
    return pass;
}

// Draws the canvases that belong to a base camera's stack, after its cameras are done. World
// canvases are drawn with the base camera, camera canvases with the camera they name.
void GLRenderer::DrawCameraCanvases(Camera& base, GLuint framebuffer) {
    const std::size_t count = UIDrawList::count();
    if (count == 0) return;
    const auto& entries = UIDrawList::entries();
    auto inStack = [&](const Camera* c) {
        if (c == &base) return true;
        for (const Ref<Camera>& o : base.cameraStack())
            if (o.get() == c) return true;
        return false;
    };
    std::vector<const UIDrawCanvas*> drawn;
    for (std::size_t i = 0; i < count; ++i) {
        const UIDrawCanvas& e = entries[i];
        // A camera canvas is drawn if its camera is the base or in its stack, and skipped if it
        // names none. A world canvas goes by the base camera's culling mask, so several base
        // cameras can each draw it.
        if (e.mode == UIDrawCanvas::Mode::Camera && e.camera && inStack(e.camera))
            drawn.push_back(&e);
        else if (e.mode == UIDrawCanvas::Mode::World && (base.cullingMask() & (1 << e.layer)))
            drawn.push_back(&e);
    }
    if (drawn.empty()) return;
    // Later canvases cover earlier ones: sorting order 0 goes before 5, and order decides between
    // equals.
    std::stable_sort(drawn.begin(), drawn.end(), [](const UIDrawCanvas* a, const UIDrawCanvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order < b->order;
    });
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (const UIDrawCanvas* e : drawn) {
        Camera& cam =
            e->mode == UIDrawCanvas::Mode::Camera ? *const_cast<Camera*>(e->camera) : base;
        GLint viewport[4];
        const CameraPass pass = PassOf(cam, viewport);
        // An empty viewport shows nothing, and UseProgram would divide by its size.
        if (viewport[2] <= 0 || viewport[3] <= 0) continue;
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        Camera::SetCurrent(&cam);
        DrawCanvas(*e, pass, e->mode == UIDrawCanvas::Mode::World);
    }
    Camera::SetCurrent(nullptr);
}

// Draws canvases laid out in pixels from the bottom left over the finished picture, into the
// framebuffer that Render has bound.
void GLRenderer::DrawOverlayCanvases(int width, int height) {
    const std::size_t count = UIDrawList::count();
    if (count == 0) return;
    const auto& entries = UIDrawList::entries();
    std::vector<const UIDrawCanvas*> drawn;
    for (std::size_t i = 0; i < count; ++i)
        if (entries[i].mode == UIDrawCanvas::Mode::Overlay) drawn.push_back(&entries[i]);
    if (drawn.empty()) return;
    std::stable_sort(drawn.begin(), drawn.end(), [](const UIDrawCanvas* a, const UIDrawCanvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order < b->order;
    });
    glViewport(0, 0, width, height);
    CameraPass pass;
    pass.viewProj = Ortho(static_cast<float>(width), static_cast<float>(height));
    pass.width = static_cast<float>(width);
    pass.height = static_cast<float>(height);
    for (const UIDrawCanvas* e : drawn) DrawCanvas(*e, pass, false);
}

// Uploads a canvas's vertices once, then draws a range of them for each batch, in list order so
// that later batches cover earlier ones. With depthTested, the scene can hide the canvas.
void GLRenderer::DrawCanvas(const UIDrawCanvas& canvas, const CameraPass& pass, bool depthTested) {
    if (canvas.vertices.empty()) return;
    upload_.clear();
    upload_.reserve(canvas.vertices.size() * 12);
    for (const UIVertex& v : canvas.vertices)
        upload_.insert(upload_.end(), {v.position.x, v.position.y, v.position.z, 0.0f, 0.0f, -1.0f,
                                       v.color.r, v.color.g, v.color.b, v.color.a, v.uv.x, v.uv.y});
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)),
                 upload_.data(), GL_STREAM_DRAW);
    // The canvas may reuse the last program with a different pass, so its values must be sent
    // again.
    currentProgram_ = nullptr;
    currentMaterial_ = nullptr;
    const GLuint white = resources_.TextureOf(Texture2D::whiteTexture());
    for (const UIBatch& batch : canvas.batches) {
        if (batch.count == 0) continue;
        const Material& material = batch.material ? *batch.material : UIMaterial();
        GpuProgram* program = UseProgram(material, pass);
        if (!program) continue;
        // These overrides must follow UseProgram, which may apply the shader's own state. Without
        // depth writes, a canvas is hidden by nearer objects but its batches don't hide one
        // another.
        if (depthTested) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
        }
        // Keeps a canvas visible when it is mirrored or seen from behind.
        glDisable(GL_CULL_FACE);
        glUniformMatrix4fv(program->model, 1, GL_FALSE, Floats(canvas.model));
        glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
        const GLuint tex = batch.texture ? resources_.TextureOf(batch.texture) : 0;
        // Replaces the main texture that BindMaterial bound. It is done for each drawn batch,
        // because batches sharing a material can differ in texture.
        glBindTexture(GL_TEXTURE_2D, tex ? tex : white);
        const GLint clipRect = program->Location("_ClipRect");
        const GLint softness = program->Location("_UISoftness");
        const Rect& r = batch.clipRect;
        // Sent as two corners, not as corner and size: a rectangle at (10, 20) sized 100 by 50
        // becomes (10, 20, 110, 70).
        if (clipRect >= 0) glUniform4f(clipRect, r.xMin(), r.yMin(), r.xMax(), r.yMax());
        // The third value tells the shader whether the batch is clipped: 1 for yes, 0 for no.
        if (softness >= 0)
            glUniform4f(softness, batch.softness.x, batch.softness.y, batch.clip ? 1.0f : 0.0f,
                        0.0f);
        glBindVertexArray(dynamicVao_);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
        ++stats_.drawCalls;
    }
    // The next draw re-applies its shader's own state.
    currentProgram_ = nullptr;
    // Unit 0 may hold a batch's texture in place of the material's, so the material counts as
    // unbound too.
    currentMaterial_ = nullptr;
}

// Runs the camera's effects in order, the two buffers trading places between them. With three
// effects the picture goes from buffer 0 to 1, back to 0, and then to the framebuffer.
void GLRenderer::RunImageEffects(Camera& camera, RenderTexture* source, GLuint framebuffer) {
    std::vector<IImageEffect*> effects = camera.imageEffects();
    Rect r = camera.pixelRect();
    effectViewport_[0] = static_cast<int>(std::lround(r.x()));
    effectViewport_[1] = static_cast<int>(std::lround(r.y()));
    effectViewport_[2] = static_cast<int>(std::lround(r.xMax())) - effectViewport_[0];
    effectViewport_[3] = static_cast<int>(std::lround(r.yMax())) - effectViewport_[1];
    // The depth is taken from the buffer the scene was drawn into and kept for the whole chain,
    // while source moves on. Blit writes no depth, so it survives when that buffer becomes a
    // destination.
    effectDepth_ = resources_.Target(*source)->depth;
    effectTarget_ = framebuffer;
    RenderTexture* spare = effectBuffers_[1].get();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        // A null destination tells Blit to draw into effectTarget_, so the last effect lands in
        // the frame.
        RenderTexture* destination = last ? nullptr : spare;
        Camera::SetCurrent(&camera);
        effects[i]->OnRenderImage(source, destination);
        if (!last) std::swap(source, spare);
    }
    effectDepth_ = 0;
    effectTarget_ = 0;
    Camera::SetCurrent(nullptr);
}

// Draws source over the whole destination with the given material, or with a plain copy material
// if there is none. Source and destination must differ, as GL leaves reading from the texture
// being drawn to undefined. The destination stays bound afterwards.
void GLRenderer::Blit(RenderTexture* source, RenderTexture* destination, Material* material) {
    if (!blitMaterial_)
        blitMaterial_ = Ref<Material>(Material::Create(Shader::Find("Hidden/BlitCopy"), "Blit"));
    Material& m = material ? *material : *blitMaterial_;
    if (!m.shader()) return;
    if (destination) {
        GpuTexture* t = resources_.Target(*destination);
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glViewport(0, 0, t->width, t->height);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, effectTarget_);
        if (effectViewport_[2] > 0)
            glViewport(effectViewport_[0], effectViewport_[1], effectViewport_[2],
                       effectViewport_[3]);
        else
            glViewport(0, 0, Screen::width(), Screen::height());
    }
    CameraPass pass;
    // The triangle below is already in clip space, so no camera matrix applies.
    pass.viewProj = Matrix4x4::identity();
    pass.width = static_cast<float>(Screen::width());
    pass.height = static_cast<float>(Screen::height());
    // Forces the pass and the material's values to be sent, even if the same material was used for
    // the previous blit.
    currentProgram_ = nullptr;
    GpuProgram* program = UseProgram(m, pass);
    if (!program) return;
    // The copy must reach every pixel whatever the target's depth holds, and leave that depth as
    // it is. These settings override the shader's state and so follow UseProgram.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
    // Takes the place of the material's own main texture, so it has to come after UseProgram has
    // bound the material.
    glBindTexture(GL_TEXTURE_2D, source ? resources_.Target(*source)->texture : 0);
    glActiveTexture(GL_TEXTURE0 + kDepthTexUnit);
    glBindTexture(GL_TEXTURE_2D, effectDepth_);
    glActiveTexture(GL_TEXTURE0);
    const Matrix4x4 identity = Matrix4x4::identity();
    glUniformMatrix4fv(program->model, 1, GL_FALSE, Floats(identity));
    // Undoes the material's tiling and offset, so the source is read in full.
    glUniform4f(program->mainTexST, 1, 1, 0, 0);
    // One triangle over the whole target.
    scratch_.clear();
    // The corners reach past the target and are cut off. Uv is (position + 1) / 2, so the visible
    // square from -1 to 1 reads exactly 0 to 1; its corner (1, 1) gets uv (1, 1).
    scratch_.push_back({{-1, -1, 0}, Color::white(), {0, 0}});
    scratch_.push_back({{-1, 3, 0}, Color::white(), {0, 2}});
    scratch_.push_back({{3, -1, 0}, Color::white(), {2, 0}});
    DrawVertices(scratch_, GL_TRIANGLES);
    currentProgram_ = nullptr;
    currentMaterial_ = nullptr;
}

}  // namespace platform
