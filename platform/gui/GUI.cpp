#include "platform/gui/GUI.h"

#include <imgui.h>

#include <string>

#include "platform/gui/ImmediateGui.h"

namespace platform {
namespace {

Color& Tint() {
    static Color tint = Color::white();
    return tint;
}

ImU32 ToImGui(const Color& c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}

void Text(ImDrawList* list, const Rect& r, std::string_view text, bool centred) {
    std::string s(text);
    ImVec2 size = ImGui::CalcTextSize(s.c_str());
    ImVec2 at(r.x() + (centred ? (r.width() - size.x) * 0.5f : 2.0f),
              r.y() + (centred ? (r.height() - size.y) * 0.5f : 2.0f));
    list->PushClipRect(ImVec2(r.x(), r.y()), ImVec2(r.xMax(), r.yMax()), true);
    list->AddText(at, ToImGui(Tint()), s.c_str());
    list->PopClipRect();
}

}  // namespace

void GUI::Box(const Rect& position, std::string_view text) {
    if (!ImmediateGui::inFrame()) return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    list->AddRectFilled(ImVec2(position.x(), position.y()),
                        ImVec2(position.xMax(), position.yMax()),
                        ToImGui(Color(0.1f, 0.1f, 0.1f, 0.7f)), 3.0f);
    Text(list, position, text, true);
}

void GUI::Label(const Rect& position, std::string_view text) {
    if (!ImmediateGui::inFrame()) return;
    Text(ImGui::GetBackgroundDrawList(), position, text, false);
}

bool GUI::Button(const Rect& position, std::string_view text) {
    if (!ImmediateGui::inFrame()) return false;
    std::string id = std::string(text) + "##GUI.Button" +
                     std::to_string(static_cast<int>(position.x())) + "," +
                     std::to_string(static_cast<int>(position.y()));
    ImGui::SetNextWindowPos(ImVec2(position.x(), position.y()));
    ImGui::SetNextWindowSize(ImVec2(position.width(), position.height()));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    bool clicked = false;
    if (ImGui::Begin(id.c_str(), nullptr, flags))
        clicked =
            ImGui::Button(std::string(text).c_str(), ImVec2(position.width(), position.height()));
    ImGui::End();
    ImGui::PopStyleVar(2);
    return clicked;
}

Color GUI::color() {
    return Tint();
}

void GUI::color(const Color& value) {
    Tint() = value;
}

}  // namespace platform
