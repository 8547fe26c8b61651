/*
 * Runs an SDL2 window with an OpenGL 3.3 core context for the renderer. Create acquires the video
 * subsystem, window, context, GL objects and ImGui hook in that order, and the destructor lets go
 * of whatever was reached. Each frame PollEvents drains SDL's queue, hands events to ImGui and
 * turns device events into Input events, while Present copies the finished framebuffer to the
 * window and sleeps until the next frame is due. Screen holds the drawable size that both the
 * event mapping and the resolution handler work with.
 */
#include "platform/render/WindowBackend.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "platform/core/Application.h"
#include "platform/gui/ImmediateGui.h"
#include "platform/input/Input.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

// Tries the shared range first, then the two runs of consecutive keys, then the single keys.
// SDLK_a is 97 and passes through as 97. Keys without a match become None, which PollEvents drops.
KeyCode MapKey(SDL_Keycode k) {
    // Printable keys and the control characters share the engine's numbers.
    if ((k >= 32 && k <= 126) || k == SDLK_BACKSPACE || k == SDLK_TAB || k == SDLK_RETURN ||
        k == SDLK_ESCAPE || k == SDLK_DELETE)
        return static_cast<KeyCode>(k);
    // Both enums must number F1 to F12 consecutively: SDLK_F3 is two past SDLK_F1 and becomes
    // KeyCode::F1 + 2.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    // SDL places keypad 0 after keypad 9, so it falls outside this run and has its own case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_AC_BACK:  // the device back key
            return KeyCode::Escape;
        default:
            return KeyCode::None;
    }
}

// SDL counts left 1, middle 2, right 3, while Input takes right as 1 and middle as 2, so those two
// need their own cases. Further buttons just shift down: SDL's 4 becomes 3.
int MouseButton(Uint8 sdl) {
    switch (sdl) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return sdl - 1;
    }
}

}  // namespace

// Returns null with the reason in error on failure. Once the backend object exists, an early
// return runs its destructor, which also ends the video subsystem; before that point it has to be
// ended by hand.
std::unique_ptr<WindowBackend> WindowBackend::Create(int width, int height, std::string& error) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL's stand-in drivers draw nowhere; the offscreen back-end does that better.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display";
        return nullptr;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    backend->window_ = SDL_CreateWindow("vemlak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!backend->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    backend->context_ = SDL_GL_CreateContext(backend->window_);
    if (!backend->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval and InitGL act on the current context, so this comes before both.
    SDL_GL_MakeCurrent(backend->window_, backend->context_);
    SDL_GL_SetSwapInterval(QualitySettings::vSyncCount() > 0 ? 1 : 0);
    // The drawable size in pixels can differ from the size asked for, so Screen gets the measured
    // one.
    int w = width, h = height;
    SDL_GL_GetDrawableSize(backend->window_, &w, &h);
    Screen::SetSize(w, h);
    WindowBackend* raw = backend.get();
    // The handler keeps a plain pointer to the backend. Moving the unique_ptr out to the caller
    // does not move the object, and the destructor removes the handler before anything it uses is
    // gone.
    Screen::SetResolutionHandler([raw](int rw, int rh, bool fullScreen) {
        SDL_SetWindowFullscreen(raw->window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // Desktop full screen takes the desktop's size, so the requested size applies to windowed
        // mode alone; the measured size is what reaches Screen.
        if (!fullScreen) SDL_SetWindowSize(raw->window_, rw, rh);
        int dw = rw, dh = rh;
        SDL_GL_GetDrawableSize(raw->window_, &dw, &dh);
        Screen::SetSize(dw, dh);
    });
    Input::SetTouchDevicePresent(SDL_GetNumTouchDevices() > 0);
    // ImGui's SDL side starts after InitGL succeeded, so imguiSdl_ is still false when this fails
    // and the destructor skips its shutdown.
    if (!backend->InitGL(error)) return nullptr;
    backend->imguiSdl_ = ImGui_ImplSDL2_InitForOpenGL(backend->window_, backend->context_);
    return backend;
}

// Also runs on a half-built backend, hence the checks. The handler goes first because it points at
// this object, and GL resources go while the context still exists.
WindowBackend::~WindowBackend() {
    Screen::SetResolutionHandler(nullptr);
    if (imguiSdl_) ImGui_ImplSDL2_Shutdown();
    ShutdownGL();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL user also ends SDL's own helpers (its D-Bus connection among them).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void WindowBackend::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

// Maps SDL's arbitrary finger ids to the lowest free small number. With two fingers down in slots
// 0 and 1, lifting the first frees 0, which the next finger gets while the other keeps 1. Without
// allocate, an unknown finger gives -1.
int WindowBackend::FingerSlot(long long sdlFinger, bool allocate) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int slot = 0;
    auto taken = [&](int candidate) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& f) { return f.second == candidate; });
    };
    while (taken(slot)) ++slot;
    fingers_[sdlFinger] = slot;
    return slot;
}

// Handles the whole queue even after a quit event, then returns false if one was seen.
bool WindowBackend::PollEvents() {
    bool open = true;
    SDL_Event e;
    const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    while (SDL_PollEvent(&e)) {
        // ImGui gets the event before the filters below, including repeats and touch-made mouse
        // events that Input does not receive.
        if (imguiSdl_) ImGui_ImplSDL2_ProcessEvent(&e);
        InputEvent in;
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int dw = 0, dh = 0;
                    SDL_GL_GetDrawableSize(window_, &dw, &dh);
                    Screen::SetSize(dw, dh);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key makes the system send more key-down events; dropping them leaves
                // Input one down per press.
                if (e.key.repeat) break;
                in.kind =
                    e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                in.key = MapKey(e.key.keysym.sym);
                if (in.key != KeyCode::None) Input::PushDeviceEvent(in);
                break;
            case SDL_MOUSEMOTION:
                // SDL also reports touches as a mouse with this id. The finger cases handle them,
                // so letting these through would deliver one touch twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                in.kind = InputEvent::Kind::MouseMove;
                // SDL measures y down from the top and Input up from the bottom: at height 720, y
                // 20 becomes 700.
                in.position =
                    Vector2(static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y));
                Input::PushDeviceEvent(in);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                in.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown
                                                        : InputEvent::Kind::MouseUp;
                in.button = MouseButton(e.button.button);
                in.position =
                    Vector2(static_cast<float>(e.button.x), h - static_cast<float>(e.button.y));
                Input::PushDeviceEvent(in);
                break;
            case SDL_MOUSEWHEEL:
                in.kind = InputEvent::Kind::Scroll;
                in.scroll = Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
                Input::PushDeviceEvent(in);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Input::SetTouchDevicePresent(true);
                // A new slot is given on finger-down alone. Motion or release of a finger whose
                // press was not seen yields -1 and is ignored.
                int slot = FingerSlot(static_cast<long long>(e.tfinger.fingerId),
                                      e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                in.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchDown
                          : e.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                                   : InputEvent::Kind::TouchMove;
                in.finger = slot;
                // Finger positions run from 0 to 1 across the window: x 0.25 at width 1280 gives
                // 320, and y 0.25 at height 720 gives 540.
                in.position = Vector2(e.tfinger.x * w, (1.0f - e.tfinger.y) * h);
                Input::PushDeviceEvent(in);
                // The slot is freed after the event is pushed, so the release still carries its
                // number.
                if (e.type == SDL_FINGERUP)
                    fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
                break;
            }
            default:
                break;
        }
    }
    return open;
}

bool WindowBackend::NewGuiFrame() {
    if (!imguiSdl_) return false;
    ImGui_ImplSDL2_NewFrame();
    return true;
}

void WindowBackend::Present(GLuint framebuffer, int width, int height) {
    int dw = width, dh = height;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copies colour alone, stretched without smoothing when the drawable size differs from the
    // framebuffer's.
    glBlitFramebuffer(0, 0, width, height, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
    // Pace to the target frame rate; a swap under a virtual display does not wait.
    int target = Application::targetFrameRate();
    if (target <= 0) target = 60;
    auto now = std::chrono::steady_clock::now();
    // At 60 frames per second a step is about 16.7 ms, cut to whole clock ticks.
    auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / target));
    // Deadlines advance by whole steps, so one late wake-up shortens the next wait instead of
    // adding up. With a 16.7 ms step, a deadline 10 ms past leaves a 6.7 ms wait. More than one
    // step behind, as on the first frame, the schedule restarts from now rather than rushing
    // frames to catch up.
    if (nextFrame_ < now - step) nextFrame_ = now;
    nextFrame_ += step;
    if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

}  // namespace platform
