#pragma once

#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace platform {

// Immediate-mode boxes, labels and buttons for OnGUI hooks, in GUI pixels (origin at the
// top left, as the engine's GUI has it). Outside a GUI frame they do nothing.
class GUI {
public:
    static void Box(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text);
    // True in the frame the button is clicked.
    static bool Button(const Rect& position, std::string_view text);
    static Color color();
    static void color(const Color& value);
};

}  // namespace platform
