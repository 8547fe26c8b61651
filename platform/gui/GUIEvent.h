#pragma once

namespace platform {

enum class EventType {
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    Ignore = 11,
    Used = 12,
};

// The GUI event being handled. OnGUI runs once a frame, in one pass that takes the input
// and draws, so inside it the current event is a repaint; outside a GUI frame it is Ignore.
class GUIEvent {
public:
    static EventType currentType();
};

}  // namespace platform
