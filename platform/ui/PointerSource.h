#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// One pointer in one frame, as the event system reads it.
struct PointerSample {
    int id = 0;
    Vector2 position;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    Vector2 scroll;
    // The pointer stays between presses (a mouse); a touch ends with its release.
    bool persistent = false;
};

// Where the event system's pointers come from; tests and tools may supply their own.
class IPointerSource {
public:
    virtual ~IPointerSource() = default;
    // This frame's pointers, each once.
    virtual void Sample(std::vector<PointerSample>& out) = 0;
};

// The engine's input (the device, or an input script that replaces it): every touch, and
// without a touch screen the mouse as pointer 0 (pressed by its left button), which hovers
// once it has moved or been pressed.
class DevicePointerSource final : public IPointerSource {
public:
    void Sample(std::vector<PointerSample>& out) override;

private:
    bool mouseSeen_ = false;
    bool started_ = false;
    Vector3 firstMouse_;
};

}  // namespace platform
