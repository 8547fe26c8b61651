/*
 * Turns the current input state into one frame's list of pointers. Touches come first, then the
 * mouse joins as pointer 0 if no touch has that id, and the scroll goes to pointer 0.
 */
#include "platform/ui/PointerSource.h"

#include "platform/input/Input.h"

namespace platform {

void DevicePointerSource::Sample(std::vector<PointerSample>& out) {
    out.clear();
    const bool touchScreen = Input::touchSupported();
    const Vector3 mouse = Input::mousePosition();
    // The first position is only a baseline: a resting mouse does not hover until it leaves that
    // spot or its left button is used.
    if (!started_) {
        started_ = true;
        firstMouse_ = mouse;
    }
    if (!mouseSeen_ && (mouse.x != firstMouse_.x || mouse.y != firstMouse_.y ||
                        Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)))
        mouseSeen_ = true;
    bool hasZero = false;
    for (const Touch& t : Input::touches()) {
        PointerSample s;
        s.id = t.fingerId;
        s.position = t.position;
        s.pressed = t.phase == TouchPhase::Began;
        s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // Without a touch screen, touch 0 is the mouse's left button.
        s.persistent = !touchScreen && t.fingerId == 0 && mouseSeen_;
        hasZero = hasZero || t.fingerId == 0;
        out.push_back(s);
    }
    const Vector2 scroll = Input::mouseScrollDelta();
    // With the button up there is no touch 0, so this sample, neither pressed nor released, keeps
    // the mouse hovering.
    if (!touchScreen && !hasZero && mouseSeen_) {
        PointerSample s;
        s.id = 0;
        s.position = Vector2(mouse.x, mouse.y);
        s.persistent = true;
        out.push_back(s);
    }
    if (scroll.x != 0.0f || scroll.y != 0.0f) {
        for (PointerSample& s : out)
            if (s.id == 0) {
                s.scroll = scroll;
                return;
            }
        // Without a pointer 0 one is made at the mouse position, so the scroll is not lost even
        // before the mouse has moved.
        PointerSample s;
        s.id = 0;
        s.position = Vector2(mouse.x, mouse.y);
        s.scroll = scroll;
        s.persistent = true;
        out.push_back(s);
    }
}

}  // namespace platform
