/*
 * Keeps the surface's size, mode, sleep setting and safe area in one static state shared by every
 * accessor. A resolution request goes to the installed handler, or straight to SetSize when there
 * is none.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <optional>

namespace platform {
namespace {

struct State {
    int width = 540;
    int height = 960;
    bool fullScreen = false;
    int sleepTimeout = Screen::SleepTimeout::SystemSetting;
    std::optional<Rect> safeArea;
    std::function<void(int, int, bool)> handler;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
Rect Screen::safeArea() {
    if (S().safeArea) return *S().safeArea;
    return Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height));
}
bool Screen::fullScreen() {
    return S().fullScreen;
}

// With a handler set, only the full-screen flag changes here; width() and height() keep their old
// values until SetSize is called.
void Screen::SetResolution(int width, int height, bool fullScreen) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    S().fullScreen = fullScreen;
    if (S().handler)
        S().handler(width, height, fullScreen);
    else
        SetSize(width, height);
}

int Screen::sleepTimeout() {
    return S().sleepTimeout;
}
void Screen::sleepTimeout(int value) {
    S().sleepTimeout = value;
}

void Screen::SetSize(int width, int height) {
    S().width = std::max(width, 1);
    S().height = std::max(height, 1);
}

void Screen::SetResolutionHandler(std::function<void(int, int, bool)> handler) {
    S().handler = std::move(handler);
}

void Screen::SetSafeArea(const Rect& area) {
    S().safeArea = area;
}

void Screen::Reset(int width, int height) {
    // The handler is moved out before the state is replaced, then put back, so the defaults return
    // while resolution requests still reach the same receiver.
    auto handler = std::move(S().handler);
    S() = State();
    S().handler = std::move(handler);
    SetSize(width, height);
}

}  // namespace platform
