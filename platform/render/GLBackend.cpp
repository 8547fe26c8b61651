/*
 * Draws frames into an offscreen framebuffer with OpenGL, lays the GUI over them, and hands the
 * result to Present. InitGL sets up the renderer, the ImGui back-end and the target; ShutdownGL
 * undoes this. In a frame, Draw comes first because it fits the target to the screen, and BeginGUI
 * and EndGUI then use that size. Screenshots are read from the same framebuffer.
 */
#include "platform/render/GLBackend.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <string_view>

#include "platform/core/Debug.h"
#include "platform/core/DeviceDescription.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Time.h"
#include "platform/gui/ImmediateGui.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/UIDrawList.h"

namespace platform {

namespace {

// The driver's dedicated video memory, where it tells (NVIDIA's extension, which Mesa's
// hardware drivers offer too); software rasterisers do not, and the device facts fall back.
void ReportVideoMemory() {
    constexpr GLenum kDedicatedVideoMemoryKB = 0x9047;  // GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        // The query below is valid only with this extension; elsewhere it would raise a GL error.
        // Extensions are listed one by one because a core profile does not accept GL_EXTENSIONS in
        // glGetString.
        if (!name || std::string_view(name) != "GL_NVX_gpu_memory_info") continue;
        GLint kilobytes = 0;
        glGetIntegerv(kDedicatedVideoMemoryKB, &kilobytes);
        // Kilobytes to megabytes: 8388608 becomes 8192.
        SystemInfo::ReportGraphicsMemory(kilobytes / 1024);
        return;
    }
}

void ReportGraphicsDevice(GLint major, GLint minor) {
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        // glGetString returns null on error, and a std::string must not be built from null.
        return std::string(s ? s : "");
    };
    GraphicsDeviceFacts facts;
    facts.name = text(GL_RENDERER);
    facts.vendor = text(GL_VENDOR);
    facts.version = "OpenGL " + std::to_string(major) + "." + std::to_string(minor) + " (" +
                    text(GL_VERSION) + ")";
    facts.type = "OpenGLCore";
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &facts.maxTextureSize);
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &facts.renderTargetCount);
    DeviceDescription::ReportGraphicsDevice(std::move(facts));
}

}  // namespace

GLBackend::~GLBackend() {
    ShutdownGL();
}

// The GL context must already be current, since the version query runs at once. On failure
// renderer_ stays null, which makes a later ShutdownGL do nothing. A GUI back-end that fails to
// start is only logged, and frames are drawn without it.
bool GLBackend::InitGL(std::string& error) {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Folds the version into one number: 3.2 gives 32 and is refused, 4.0 gives 40 and passes.
    if (major * 10 + minor < 33) {
        error = "OpenGL 3.3 is not available";
        return false;
    }
    ReportVideoMemory();
    ReportGraphicsDevice(major, minor);
    renderer_ = std::make_unique<GLRenderer>();
    UIDrawList::buildsGeometry(true);
    ImmediateGui::EnsureContext();
    guiReady_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!guiReady_)
        Debug::LogWarning("ImGui: the OpenGL3 back-end did not start; the GUI is not drawn");
    EnsureTarget(Screen::width(), Screen::height());
    return true;
}

void GLBackend::ShutdownGL() {
    // The renderer marks a completed start, so calling this twice, or again from the destructor,
    // is harmless.
    if (!renderer_) return;
    // The GL deletions below act on whichever context is current.
    MakeCurrent();
    UIDrawList::buildsGeometry(false);
    UIDrawList::Clear();
    if (guiReady_) ImGui_ImplOpenGL3_Shutdown();
    guiReady_ = false;
    // Forgets the uploaded atlas, so that after another InitGL the next EndGUI uploads the fonts
    // again.
    guiFontVersion_ = -1;
    renderer_.reset();
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

// A size change reallocates the storage but keeps the same GL names, so framebuffer_ stays valid
// while the old picture is lost. With the size unchanged it returns early and does not bind the
// framebuffer.
void GLBackend::EnsureTarget(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    width_ = width;
    height_ = height;
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Drawing: the frame buffer is not complete");
}

void GLBackend::Draw(World&) {
    MakeCurrent();
    EnsureTarget(Screen::width(), Screen::height());
    renderer_->Render(framebuffer_, width_, height_);
}

void GLBackend::BeginGUI() {
    // The back-end's new-frame call has to precede the start of the ImGui frame in BeginFrame.
    if (guiReady_) ImGui_ImplOpenGL3_NewFrame();
    bool fed = NewGuiFrame();
    ImmediateGui::BeginFrame(Time::unscaledDeltaTime(), width_, height_, !fed || Input::scripted());
}

void GLBackend::EndGUI() {
    ImmediateGui::EndFrame();
    // GUI code has run since Draw and may have changed the context, framebuffer or viewport, so
    // all three are set again.
    MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    if (guiReady_ && guiFontVersion_ != ImmediateGui::fontAtlasVersion()) {
        // Faces joined the atlas since the texture was made.
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
        guiFontVersion_ = ImmediateGui::fontAtlasVersion();
    }
    if (guiReady_)
        if (ImDrawData* data = ImmediateGui::drawData()) ImGui_ImplOpenGL3_RenderDrawData(data);
    // Taken after the GUI is drawn, so it appears in the picture, and before the frame is
    // presented. A failed write is logged and the remaining requests still run.
    for (const std::string& path : ScreenCapture::TakeRequests()) {
        std::string error;
        if (!WriteScreenshot(path, error)) Debug::LogError("ScreenCapture: " + error);
    }
    Present(framebuffer_, width_, height_);
}

// Returns the last drawn frame as top-down opaque RGBA, or an empty image when there is no target
// yet.
PixelImage GLBackend::ReadFrame() {
    PixelImage image;
    if (!framebuffer_) return image;
    MakeCurrent();
    image.width = width_;
    image.height = height_;
    // The cast comes first so that the whole product is computed in size_t and not in int.
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    image.rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // OpenGL returns the bottom row first, so rows are copied in reverse: at height 3, output row
    // 0 comes from raw row 2.
    for (int y = 0; y < height_; ++y)
        std::copy_n(raw.data() + (height_ - 1 - y) * row, row, image.rgba.data() + y * row);
    // Alpha in the framebuffer is a leftover of clearing and blending; kept, it would make parts
    // of a saved picture see-through.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool GLBackend::WriteScreenshot(const std::filesystem::path& path, std::string& error) {
    return Png::Write(path, ReadFrame(), error);
}

}  // namespace platform
