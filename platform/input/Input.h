#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class InputScript;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;  // where it began
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// The desktop has none: every reading is at rest.
struct Gyroscope {
    bool enabled = false;
    Quaternion attitude = Quaternion::identity();
    Vector3 rotationRate;
    Vector3 rotationRateUnbiased;
    Vector3 gravity;
    Vector3 userAcceleration;
    float updateInterval = 0.0f;
};

// Polled input for the frame. Events from the device or a script are queued and folded
// in once per frame, before the per-frame hooks, so "down" and "up" last exactly one frame.
// Positions are in pixels, the origin at the bottom left of the screen.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent() { return true; }

    // Without a touch device the left mouse button is touch 0.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static bool multiTouchEnabled() { return true; }

    // Named axes: "Horizontal" (arrows, A/D), "Vertical" (arrows, W/S), "Mouse X",
    // "Mouse Y", "Jump" (Space), "Fire1" (left control, left mouse). GetAxis smooths the
    // digital axes as the engine does (sensitivity and gravity 3 per second, snapping
    // through zero on reversal); GetAxisRaw gives -1, 0 or 1. An unknown name throws.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    static Gyroscope& gyro();

    // Feeding. Device events are ignored while a script drives the input.
    static void PushDeviceEvent(const InputEvent& event);
    static void SetTouchDevicePresent(bool present);
    static void SetScript(std::shared_ptr<const InputScript> script);
    static bool scripted();
    // Called by the engine once per frame, after the device was polled.
    static void Update(int frame, float unscaledDeltaTime);
    // Back to nothing held, no script, no touch device.
    static void Reset();
};

}  // namespace platform
