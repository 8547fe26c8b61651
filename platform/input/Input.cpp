/*
 * Holds the input of the whole process in one State object and answers the polling calls from it.
 * Device events wait in a queue, or a script supplies them, until Update folds them in: it clears
 * what lasts one frame, applies the events in order, then rebuilds the touch list and moves the
 * axes. Keys, pointer, touches and axes read as the last Update left them, so an event pushed in
 * mid-frame shows only after the next one.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/core/Application.h"
#include "platform/input/InputScript.h"
#include "platform/math/Mathf.h"

namespace platform {
namespace {

constexpr int kKeySlots = 512;
constexpr int kMouseButtons = 7;
// The engine's defaults for digital axes.
constexpr float kSensitivity = 3.0f;
constexpr float kGravity = 3.0f;
constexpr float kMouseAxisSensitivity = 0.1f;

// One finger on the screen. rawPosition stays where it went down, position follows the events, and
// previous is the position at the start of the frame, so several moves in a frame add up to one
// delta.
struct Finger {
    int id = 0;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 previous;
    bool began = false;
    bool ended = false;
};

struct DigitalAxis {
    const char* name;
    KeyCode positive, altPositive, negative, altNegative;
    float value = 0.0f;
    float raw = 0.0f;
};

struct State {
    // Mouse buttons share these bits with the keys, so anyKey and anyKeyDown count them too.
    std::bitset<kKeySlots> held, down, up;
    Vector2 mouse, previousMouse, scroll;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::vector<InputEvent> queue;
    std::shared_ptr<const InputScript> script;
    std::size_t scriptCursor = 0;
    bool touchDevice = false;
    Gyroscope gyro;
    std::vector<DigitalAxis> axes{
        {"Horizontal", KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A},
        {"Vertical", KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S},
        {"Jump", KeyCode::Space, KeyCode::None, KeyCode::None, KeyCode::None},
        {"Fire1", KeyCode::LeftControl, KeyCode::Mouse0, KeyCode::None, KeyCode::None},
    };
};

State& S() {
    static State state;
    return state;
}

// Maps a key to its bit. Anything outside 1 to 511 gives 0, which Press and Release refuse, so bit
// 0 stays clear and the queries treat it as no key.
int Slot(KeyCode key) {
    int k = static_cast<int>(key);
    return (k > 0 && k < kKeySlots) ? k : 0;
}

KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

// A key already held is ignored, so a repeated KeyDown does not set down again. A press and
// release in one frame leave both down and up set, with held clear.
void Press(KeyCode key) {
    int k = Slot(key);
    if (!k || S().held[k]) return;
    S().held[k] = true;
    S().down[k] = true;
}

void Release(KeyCode key) {
    int k = Slot(key);
    if (!k || !S().held[k]) return;
    S().held[k] = false;
    S().up[k] = true;
}

// Skips fingers that have ended, so an id lifted and put down again in one frame gets a second
// entry while the first still reports its end.
Finger* FindFinger(int id) {
    for (Finger& f : S().fingers)
        if (f.id == id && !f.ended) return &f;
    return nullptr;
}

void TouchDown(int id, Vector2 at) {
    if (FindFinger(id)) return;
    Finger f;
    f.id = id;
    f.position = f.rawPosition = f.previous = at;
    f.began = true;
    S().fingers.push_back(f);
}

void TouchMove(int id, Vector2 at) {
    if (Finger* f = FindFinger(id)) f->position = at;
}

void TouchUp(int id, Vector2 at) {
    if (Finger* f = FindFinger(id)) {
        f->position = at;
        f->ended = true;
    }
}

void Apply(const InputEvent& e) {
    State& s = S();
    bool mouseIsTouch = !s.touchDevice;
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            Press(e.key);
            break;
        case InputEvent::Kind::KeyUp:
            Release(e.key);
            break;
        case InputEvent::Kind::MouseMove:
            s.mouse = e.position;
            if (mouseIsTouch && s.held[Slot(KeyCode::Mouse0)]) TouchMove(0, e.position);
            break;
        case InputEvent::Kind::MouseDown:
            if (e.button < 0 || e.button >= kMouseButtons) break;
            // A script's press without a position carries NaN, which must not reach s.mouse: the
            // pointer's place and the deltas taken from it would become NaN.
            if (!std::isnan(e.position.x)) s.mouse = e.position;
            Press(MouseKey(e.button));
            if (mouseIsTouch && e.button == 0) TouchDown(0, s.mouse);
            break;
        case InputEvent::Kind::MouseUp:
            if (e.button < 0 || e.button >= kMouseButtons) break;
            if (!std::isnan(e.position.x)) s.mouse = e.position;
            Release(MouseKey(e.button));
            if (mouseIsTouch && e.button == 0) TouchUp(0, s.mouse);
            break;
        case InputEvent::Kind::Scroll:
            s.scroll += e.scroll;
            break;
        case InputEvent::Kind::TouchDown:
            TouchDown(e.finger, e.position);
            break;
        case InputEvent::Kind::TouchMove:
            TouchMove(e.finger, e.position);
            break;
        case InputEvent::Kind::TouchUp:
            TouchUp(e.finger, e.position);
            break;
    }
}

void BuildTouches(float dt) {
    State& s = S();
    s.touches.clear();
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.rawPosition = f.rawPosition;
        t.deltaPosition = f.began ? Vector2::zero() : f.position - f.previous;
        t.deltaTime = dt;
        // Ended is tested first, so a tap that begins and ends in one frame reports Ended, not
        // Began.
        if (f.ended)
            t.phase = TouchPhase::Ended;
        else if (f.began)
            t.phase = TouchPhase::Began;
        else if (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f)
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        s.touches.push_back(t);
    }
}

bool Held(KeyCode key) {
    return key != KeyCode::None && S().held[Slot(key)];
}

// With dt 0.1 a held key takes value from 0 through 0.3, 0.6 and 0.9 to 1, and letting go brings
// it back at the same rate. At 0.6, changing to the opposite key gives -0.3 at once. Holding both
// sides makes raw 0, so the axis glides back to rest.
void UpdateAxes(float dt) {
    for (DigitalAxis& a : S().axes) {
        float raw = 0.0f;
        if (Held(a.positive) || Held(a.altPositive)) raw += 1.0f;
        if (Held(a.negative) || Held(a.altNegative)) raw -= 1.0f;
        a.raw = raw;
        if (raw != 0.0f) {
            // Snap: reversing starts from zero rather than gliding through it.
            if (a.value != 0.0f && Mathf::Sign(a.value) != Mathf::Sign(raw)) a.value = 0.0f;
            a.value = Mathf::MoveTowards(a.value, raw, kSensitivity * dt);
        } else {
            a.value = Mathf::MoveTowards(a.value, 0.0f, kGravity * dt);
        }
    }
}

const DigitalAxis* FindAxis(std::string_view name) {
    for (const DigitalAxis& a : S().axes)
        if (name == a.name) return &a;
    return nullptr;
}

[[noreturn]] void NotSetUp(std::string_view name) {
    throw std::invalid_argument("Input Axis " + std::string(name) + " is not setup.");
}

// Sets found to tell a mouse axis at rest, which also gives 0, from a name it does not know. A
// move of 12 pixels within the frame gives 1.2.
float MouseAxis(std::string_view name, bool& found) {
    found = true;
    Vector2 delta = S().mouse - S().previousMouse;
    if (name == "Mouse X") return delta.x * kMouseAxisSensitivity;
    if (name == "Mouse Y") return delta.y * kMouseAxisSensitivity;
    if (name == "Mouse ScrollWheel") return S().scroll.y * kMouseAxisSensitivity;
    found = false;
    return 0.0f;
}

// Looks only at the digital axes, so "Mouse X" throws here though GetAxis accepts it.
bool ButtonKeys(std::string_view name, KeyCode& a, KeyCode& b) {
    const DigitalAxis* axis = FindAxis(name);
    if (!axis) NotSetUp(name);
    a = axis->positive;
    b = axis->altPositive;
    return true;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return S().held[Slot(key)] && Slot(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down[Slot(key)] && Slot(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up[Slot(key)] && Slot(key);
}
bool Input::anyKey() {
    return S().held.any();
}
bool Input::anyKeyDown() {
    return S().down.any();
}

bool Input::GetMouseButton(int button) {
    // The range check is needed because MouseKey only adds the number to Mouse0: a button of -1 or
    // 7 would name a code outside the mouse buttons.
    return button >= 0 && button < kMouseButtons && GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && GetKeyUp(MouseKey(button));
}
Vector3 Input::mousePosition() {
    return Vector3(S().mouse.x, S().mouse.y, 0.0f);
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) throw std::out_of_range("Index out of bounds.");
    return S().touches[static_cast<std::size_t>(index)];
}
// The reference is to the live list, which the next Update clears and refills; copy it to keep a
// frame's touches.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
bool Input::touchSupported() {
    return S().touchDevice;
}

float Input::GetAxis(std::string_view axisName) {
    bool mouse = false;
    float m = MouseAxis(axisName, mouse);
    if (mouse) return m;
    const DigitalAxis* axis = FindAxis(axisName);
    if (!axis) NotSetUp(axisName);
    return axis->value;
}
float Input::GetAxisRaw(std::string_view axisName) {
    bool mouse = false;
    float m = MouseAxis(axisName, mouse);
    if (mouse) return m;
    const DigitalAxis* axis = FindAxis(axisName);
    if (!axis) NotSetUp(axisName);
    return axis->raw;
}
bool Input::GetButton(std::string_view buttonName) {
    KeyCode a, b;
    ButtonKeys(buttonName, a, b);
    return Held(a) || Held(b);
}
bool Input::GetButtonDown(std::string_view buttonName) {
    KeyCode a, b;
    ButtonKeys(buttonName, a, b);
    return GetKeyDown(a) || GetKeyDown(b);
}
bool Input::GetButtonUp(std::string_view buttonName) {
    KeyCode a, b;
    ButtonKeys(buttonName, a, b);
    return GetKeyUp(a) || GetKeyUp(b);
}

Gyroscope& Input::gyro() {
    return S().gyro;
}

void Input::PushDeviceEvent(const InputEvent& event) {
    if (!S().script) S().queue.push_back(event);
}
void Input::SetTouchDevicePresent(bool present) {
    S().touchDevice = present;
}
// Starts from the first step and drops waiting device events, so none mixes with the script. Keys
// already held stay held. Passing null hands input back to the device.
void Input::SetScript(std::shared_ptr<const InputScript> script) {
    S().script = std::move(script);
    S().scriptCursor = 0;
    S().queue.clear();
}
bool Input::scripted() {
    return S().script != nullptr;
}

void Input::Update(int frame, float unscaledDeltaTime) {
    State& s = S();
    s.down.reset();
    s.up.reset();
    s.scroll = Vector2::zero();
    // Taken before the events are applied, so the mouse axes see the whole movement of this frame.
    s.previousMouse = s.mouse;
    std::erase_if(s.fingers, [](const Finger& f) { return f.ended; });
    for (Finger& f : s.fingers) {
        f.began = false;
        f.previous = f.position;
    }
    std::vector<InputEvent> events = std::move(s.queue);
    s.queue.clear();
    if (s.script) {
        const auto& steps = s.script->steps();
        // Takes steps up to this frame, not just those equal to it, so a jump in the frame number
        // loses none: going from 4 to 7 applies the steps of 5, 6 and 7 together.
        while (s.scriptCursor < steps.size() && steps[s.scriptCursor].frame <= frame) {
            const InputScript::Step& step = steps[s.scriptCursor++];
            if (step.quit)
                Application::Quit(step.exitCode);
            else
                events.push_back(step.event);
        }
    }
    for (const InputEvent& e : events) Apply(e);
    BuildTouches(unscaledDeltaTime);
    UpdateAxes(unscaledDeltaTime);
}

void Input::Reset() {
    // Assigns into the same object, so references from gyro() and touches() stay valid.
    S() = State();
}

}  // namespace platform
