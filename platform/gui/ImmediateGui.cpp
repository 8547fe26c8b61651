#include "platform/gui/ImmediateGui.h"

#include <imgui.h>

#include "platform/input/Input.h"

namespace platform {
namespace {

struct State {
    ImGuiContext* context = nullptr;
    bool inFrame = false;
    bool drawn = false;
    int frames = 0;
    ~State() {
        if (context) ImGui::DestroyContext(context);
    }
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void ImmediateGui::EnsureContext() {
    if (S().context) return;
    IMGUI_CHECKVERSION();
    S().context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The atlas is built here so frames can run without a renderer.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
}

void ImmediateGui::BeginFrame(float deltaTime, int width, int height, bool feedInput) {
    EnsureContext();
    if (S().inFrame) EndFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width > 0 ? width : 1),
                            static_cast<float>(height > 0 ? height : 1));
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    if (feedInput) {
        Vector3 mouse = Input::mousePosition();
        io.MousePos = ImVec2(mouse.x, static_cast<float>(height) - mouse.y);
        for (int b = 0; b < 3; ++b) io.MouseDown[b] = Input::GetMouseButton(b);
    }
    ImGui::NewFrame();
    S().inFrame = true;
    S().drawn = false;
    ++S().frames;
}

void ImmediateGui::EndFrame() {
    if (!S().inFrame) return;
    ImGui::Render();
    S().inFrame = false;
    S().drawn = true;
}

bool ImmediateGui::inFrame() {
    return S().inFrame;
}

ImDrawData* ImmediateGui::drawData() {
    return S().drawn ? ImGui::GetDrawData() : nullptr;
}

int ImmediateGui::framesBegun() {
    return S().frames;
}

}  // namespace platform
