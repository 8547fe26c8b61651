/*
 * Compares the processor time of GLRenderer::Render with that of a hand-written OpenGL loop over
 * the same cubes and framebuffer. Setup draws one frame through the renderer, then borrows the
 * program and mesh it created for the loop. Each iteration times both in turn and finishes the GPU
 * work after each clock reading, so neither side pays for the other's drawing.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/PrimitiveMeshes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kObjects = 2000;
constexpr int kSize = 256;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// 2,000 lit cubes with one material, all in view, drawn offscreen. Each iteration times
// the renderer's frame (culling, sorting, state changes, submission) and a bare loop that
// issues the same draw calls with the same program, buffers and matrices; the GPU work is
// drained outside both timings.
void BM_Renderer2000VsBareLoop(benchmark::State& state) {
    ::setenv("LP_NUM_THREADS", "4", 0);
    std::string error;
    auto backend = platform::OffscreenBackend::Create(error);
    if (!backend) {
        state.SkipWithError(("offscreen drawing is not available: " + error).c_str());
        return;
    }
    // Taken before the backend is moved into the engine; the move hands over the pointer only, so
    // this reference stays good while the engine lives.
    platform::GLRenderer& renderer = backend->renderer();
    platform::EngineOptions options;
    options.loadFirstScene = false;
    options.openStore = false;
    options.screenWidth = kSize;
    options.screenHeight = kSize;
    platform::Engine engine(options, std::move(backend));
    engine.Start();

    auto* camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
    camera->transform()->position(platform::Vector3(0, 0, -60));
    camera->clearFlags(platform::CameraClearFlags::SolidColor);
    platform::GameObject::Create("Sun")->AddComponent<platform::Light>()->transform()->eulerAngles(
        platform::Vector3(40, 30, 0));
    platform::Material* material = platform::Material::Create(platform::Shader::Find("Lit"), "One");
    std::vector<platform::Matrix4x4> models;
    for (int i = 0; i < kObjects; ++i) {
        platform::GameObject* go = platform::CreatePrimitive(platform::PrimitiveType::Cube);
        // A grid 50 wide and 40 high, centred on the camera's axis, with seven depths. Cube 1234
        // is in column 34, row 24, depth step 2, so it sits at (9.5, 4.5, 1).
        go->transform()->position(
            platform::Vector3((i % 50) - 24.5f, (i / 50) % 40 - 19.5f, (i % 7) * 0.5f));
        go->transform()->eulerAngles(platform::Vector3(i * 7.0f, i * 13.0f, 0));
        go->GetComponent<platform::MeshRenderer>()->sharedMaterial(material);
        // Read after the position and rotation are set, so that the bare loop draws the cubes
        // where the renderer does.
        models.push_back(go->transform()->localToWorldMatrix());
    }

    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kSize, kSize);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);

    // One frame uploads everything; then the bare loop takes the renderer's own objects.
    renderer.Render(fbo, kSize, kSize);
    // Drains the first frame's uploads so that they don't run into the first timing.
    glFinish();
    // The bare loop issues one draw per cube, so the comparison holds only if the renderer does
    // too; culled or merged cubes would make the counts differ.
    if (renderer.stats().drawCalls != kObjects) {
        state.SkipWithError("not every cube is in view");
        return;
    }
    platform::GpuProgram* program = renderer.resources().Program(*material->shader());
    platform::GpuMesh* mesh =
        renderer.resources().MeshOf(*platform::PrimitiveMeshes::Get(platform::PrimitiveType::Cube));
    // Worked out once, outside the timing. Uploading from m00 without a transpose relies on the
    // matrix being stored column by column.
    const platform::Matrix4x4 viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
    // Stands in for every cube's normal matrix: the upload costs the same, though turned cubes are
    // shaded differently.
    const float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    double rendererTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        renderer.Render(fbo, kSize, kSize);
        // The clock is read before glFinish, so this is the time to prepare and submit the frame,
        // not to wait for it to be drawn.
        const double r = Seconds(start);
        glFinish();

        start = Clock::now();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kSize, kSize);
        glClearColor(0.2f, 0.3f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glUseProgram(program->program);
        glUniformMatrix4fv(program->viewProj, 1, GL_FALSE, &viewProj.m00);
        glUniform4f(program->color, 1, 1, 1, 1);
        glBindVertexArray(mesh->vao);
        // Program, mesh and camera are bound once above, which leaves two uniform uploads and a
        // draw per cube, 6,000 calls in all.
        for (const platform::Matrix4x4& m : models) {
            glUniformMatrix4fv(program->model, 1, GL_FALSE, &m.m00);
            glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, normal);
            glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        }
        const double b = Seconds(start);
        glFinish();
        rendererTotal += r;
        bareTotal += b;
        // Only the renderer's time is reported as the benchmark's own; the bare loop shows up in
        // the counters alone.
        state.SetIterationTime(r);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["renderer_ms"] = rendererTotal / n * 1e3;
    state.counters["bare_loop_ms"] = bareTotal / n * 1e3;
    // Above 1 the renderer is slower: 3 ms against 2 ms gives 1.5.
    state.counters["ratio"] = rendererTotal / bareTotal;
    // The engine is a local that is destroyed on return, so the context it holds is still there
    // for these calls.
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
}
// The two-second minimum counts the manual times, so a run lasts longer than that on the wall
// clock.
BENCHMARK(BM_Renderer2000VsBareLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
