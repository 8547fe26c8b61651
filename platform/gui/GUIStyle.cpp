/*
 * Measures styled text and builds the default skin. Both Calc methods strip rich-text tags first,
 * so markup takes no space, then measure with the face from imFont at the size from pixelSize and
 * add the padding. Those two choose independently, and may create the ImGui context when the style
 * has no font of its own.
 */
#include "platform/gui/GUIStyle.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "platform/gui/ImmediateGui.h"

namespace platform {

// An explicit font wins over fontSize. With only a fontSize, the sans face is requested; if it is
// not loaded yet, as when first asked for inside a frame, the atlas's first font is used.
ImFont* GUIStyle::imFont() const {
    if (font) return font->imFont();
    ImmediateGui::EnsureContext();
    if (fontSize > 0) {
        ImmediateGui::EnsureExtraFonts();
        if (ImFont* sans = ImmediateGui::sansFont()) return sans;
    }
    return ImGui::GetIO().Fonts->Fonts[0];
}

// The first positive size wins: the style's, then the font's. A font without a positive size
// measures at 13 pixels, and no font gives the built-in font's own size.
float GUIStyle::pixelSize() const {
    if (fontSize > 0) return static_cast<float>(fontSize);
    if (font && font->size() > 0) return static_cast<float>(font->size());
    if (font) return 13.0f;
    ImmediateGui::EnsureContext();
    return ImGui::GetIO().Fonts->Fonts[0]->FontSize;
}

// A wrap width of 0 turns wrapping off in ImGui, so wordWrap has no effect here. Text measuring 40
// by 13 with padding 2 on all sides gives 44 by 17.
Vector2 GUIStyle::CalcSize(std::string_view text) const {
    std::string plain = richText ? detail::StripRichText(text) : std::string(text);
    ImFont* f = imFont();
    ImVec2 size =
        f->CalcTextSizeA(pixelSize(), FLT_MAX, 0.0f, plain.data(), plain.data() + plain.size());
    return {size.x + padding.left + padding.right, size.y + padding.top + padding.bottom};
}

float GUIStyle::CalcHeight(std::string_view text, float width) const {
    std::string plain = richText ? detail::StripRichText(text) : std::string(text);
    ImFont* f = imFont();
    // The floor of 1 keeps wrapping on for narrow widths: width 3 with 2 + 2 padding would give
    // -1, which ImGui takes as no wrapping.
    float wrap = wordWrap ? std::max(1.0f, width - padding.left - padding.right) : 0.0f;
    ImVec2 size =
        f->CalcTextSizeA(pixelSize(), FLT_MAX, wrap, plain.data(), plain.data() + plain.size());
    return size.y + padding.top + padding.bottom;
}

GUISkin GUISkin::Default() {
    GUISkin skin;
    skin.box.normal.background = Color(0.1f, 0.1f, 0.1f, 0.7f);
    skin.box.alignment = TextAnchor::MiddleCenter;
    skin.box.rounding = 3.0f;
    skin.label.padding = {2.0f, 2.0f, 2.0f, 2.0f};
    skin.label.wordWrap = true;
    skin.button.normal.background = Color(0.26f, 0.30f, 0.36f, 1.0f);
    skin.button.hover.background = Color(0.34f, 0.40f, 0.48f, 1.0f);
    skin.button.active.background = Color(0.20f, 0.45f, 0.70f, 1.0f);
    skin.button.border = Color(0.55f, 0.60f, 0.68f, 1.0f);
    skin.button.alignment = TextAnchor::MiddleCenter;
    skin.button.rounding = 3.0f;
    skin.textArea.normal.background = Color(0.05f, 0.05f, 0.05f, 0.85f);
    skin.textArea.padding = {3.0f, 3.0f, 3.0f, 3.0f};
    skin.textArea.wordWrap = true;
    skin.horizontalScrollbar.normal.background = Color(0.12f, 0.12f, 0.12f, 0.8f);
    skin.verticalScrollbar.normal.background = Color(0.12f, 0.12f, 0.12f, 0.8f);
    skin.horizontalScrollbarThumb.normal.background = Color(0.55f, 0.55f, 0.55f, 1.0f);
    skin.verticalScrollbarThumb.normal.background = Color(0.55f, 0.55f, 0.55f, 1.0f);
    // Horizontal parts fix their height and vertical ones their width, because thickness runs
    // across the direction of travel.
    for (GUIStyle* bar : {&skin.horizontalScrollbar, &skin.horizontalScrollbarThumb,
                          &skin.horizontalSlider, &skin.horizontalSliderThumb})
        bar->fixedHeight = 15.0f;
    for (GUIStyle* bar : {&skin.verticalScrollbar, &skin.verticalScrollbarThumb,
                          &skin.verticalSlider, &skin.verticalSliderThumb})
        bar->fixedWidth = 15.0f;
    return skin;
}

namespace detail {

// Only recognised tags are dropped: "<b>Hi</b> a<c" becomes "Hi a<c". Unknown tags and a '<' with
// no closing '>' stay as plain text.
std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            std::size_t end = text.find('>', i);
            if (end != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, end - i - 1);
                if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
                if (tag == "b" || tag == "i" || tag.starts_with("color") ||
                    tag.starts_with("size")) {
                    // Lands on the '>', and the loop's own increment then steps past it.
                    i = end;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace detail

}  // namespace platform
