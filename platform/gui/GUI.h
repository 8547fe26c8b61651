#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/gui/GUIStyle.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace platform {

// Immediate-mode controls for OnGUI hooks, in GUI pixels (origin at the top left, as the
// engine's GUI has it). Outside a GUI frame they draw nothing and report no press.
//
// Controls are told apart by the order of the calls within a frame: a button that was
// pressed is clicked when the mouse is released over it in a later frame, as long as the
// same call order reaches it. While `enabled` is false controls take no input. `color`
// tints everything, `backgroundColor` the backgrounds, `contentColor` the text; `matrix`
// scales and moves what follows (its scale and translation are used). The colours,
// enabled flag, matrix and skin go back to their defaults at the start of every frame.
class GUI {
public:
    static void Box(const Rect& position, std::string_view text);
    static void Box(const Rect& position, std::string_view text, const GUIStyle& style);
    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    // True in the frame the button is clicked.
    static bool Button(const Rect& position, std::string_view text);
    static bool Button(const Rect& position, std::string_view text, const GUIStyle& style);
    // Shows the text in a box; the text is not edited here, so it comes back unchanged.
    static std::string TextArea(const Rect& position, std::string_view text);

    // A clipped view of `viewRect`'s content space: at scroll position 0 the view rect's
    // top-left corner shows at the position's top-left. Scroll bars (the skin's thickness)
    // appear where the content is larger than the view; the mouse wheel over the view and
    // the bars' thumbs scroll it. Returns the scroll position, kept within the content.
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition,
                                   const Rect& viewRect, bool alwaysShowHorizontal = false,
                                   bool alwaysShowVertical = false);
    static void EndScrollView();
    // Coordinates inside are relative to the group's top-left; drawing is clipped to it.
    static void BeginGroup(const Rect& position);
    static void EndGroup();

    static Color color();
    static void color(const Color& value);
    static Color backgroundColor();
    static void backgroundColor(const Color& value);
    static Color contentColor();
    static void contentColor(const Color& value);
    static bool enabled();
    static void enabled(bool value);
    static Matrix4x4 matrix();
    static void matrix(const Matrix4x4& value);
    // The skin of the controls; none puts the built-in skin back.
    static const GUISkin& skin();
    static void skin(std::shared_ptr<const GUISkin> value);
};

}  // namespace platform
