#pragma once

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace platform {

// One device happening, in screen pixels with the origin at the bottom left.
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        Scroll,
        TouchDown,
        TouchMove,
        TouchUp
    };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;  // mouse button
    int finger = 0;  // touch id
    Vector2 position;
    Vector2 scroll;
};

}  // namespace platform
