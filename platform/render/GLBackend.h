#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/GL.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Png.h"

namespace platform {

// What the window and offscreen back-ends share: the scene and the GUI are drawn into one
// framebuffer of the screen's size, which the window then shows. Screenshots read it, so
// both give the same picture.
class GLBackend : public Backend {
public:
    ~GLBackend() override;

    bool drawsGUI() const override { return true; }
    void Draw(World& world) override;
    void BeginGUI() override;
    void EndGUI() override;

    // The last drawn frame, rows top-down, opaque.
    PixelImage ReadFrame();
    bool WriteScreenshot(const std::filesystem::path& path, std::string& error);
    GLRenderer& renderer() { return *renderer_; }

protected:
    GLBackend() = default;
    // Once the subclass made its context current.
    bool InitGL(std::string& error);
    // Before the subclass drops its context.
    void ShutdownGL();
    virtual void MakeCurrent() {}
    // Shows the drawn frame (the window copies it to the screen).
    virtual void Present(GLuint framebuffer, int width, int height) = 0;
    // Lets a device back-end feed ImGui; true when it did.
    virtual bool NewGuiFrame() { return false; }

private:
    void EnsureTarget(int width, int height);

    std::unique_ptr<GLRenderer> renderer_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool guiReady_ = false;
    // The GUI font atlas version the GPU texture holds.
    int guiFontVersion_ = -1;
};

}  // namespace platform
