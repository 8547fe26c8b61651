#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "platform/render/GLBackend.h"

struct SDL_Window;

namespace platform {

// A window on the display: SDL2 with an OpenGL 3.3 core context. Keyboard, mouse and
// touch reach Input (and ImGui through its SDL2 back-end); resizing changes the screen
// size; closing the window quits. Frames are capped at the target frame rate (60 when it
// is not set).
class WindowBackend final : public GLBackend {
public:
    // None, with the reason, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<WindowBackend> Create(int width, int height, std::string& error);
    ~WindowBackend() override;

    bool PollEvents() override;
    bool hasWindow() const override { return true; }

protected:
    void MakeCurrent() override;
    void Present(GLuint framebuffer, int width, int height) override;
    bool NewGuiFrame() override;

private:
    WindowBackend() = default;
    int FingerSlot(long long sdlFinger, bool allocate);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool imguiSdl_ = false;
    std::map<long long, int> fingers_;
    std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace platform
