#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Camera;
class Canvas;
class Graphic;

// One hit of a pointer ray on a graphic.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;       // the canvas that draws it (its sorting applies)
    Ref<Camera> eventCamera;  // none for overlay canvases
    float distance = 0.0f;    // from the camera; 0 on overlays
    int depth = 0;            // draw order within its canvas: later is on top
    int sortingOrder = 0;
    int canvasOrder = 0;  // the order canvases of one sorting order draw in
    bool overlay = false;
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool isValid() const { return gameObject.alive(); }
};

// A pointer (a touch, or the mouse as pointer 0) as the event system tracks it, handed to
// every handler it calls.
class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    float clickTime = 0.0f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;     // the object under the pointer that took enter
    Ref<GameObject> pointerPress;     // the object that took the press (or a click handler)
    Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;  // the drag handler found at the press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // every object that took enter, innermost first

    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.get(); }
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.get(); }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }

    // Marks the event as taken (for handlers that want to stop others reading it).
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace platform
