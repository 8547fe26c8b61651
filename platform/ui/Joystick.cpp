/*
 * Turns one captured pointer into a 2D axis and answers questions about it by control name. A
 * press stores the pointer's id in pointer_, Follow then computes axis_ and the knob's place from
 * each event of that pointer, and release or disabling goes through ResetJoystick, which frees the
 * pointer. The static calls go through Find, which reads a list filled in Awake and emptied in
 * OnDestroy before it falls back to the scene.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

namespace {

// Every joystick made and not yet destroyed, active or not: game code asks by name every
// frame, so the scene is not searched.
std::vector<Joystick*>& All() {
    static std::vector<Joystick*> all;
    return all;
}

}  // namespace

void Joystick::Awake() {
    All().push_back(this);
}

void Joystick::OnDestroy() {
    auto& all = All();
    // The list holds raw pointers, so an entry must leave before its joystick is gone or Find
    // would read freed memory.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Joystick* Joystick::Find(std::string_view name) {
    Joystick* any = nullptr;
    for (Joystick* j : All()) {
        if (j->_joystickName != name) continue;
        if (j->isActiveAndEnabled()) return j;
        // A disabled match is only set aside: a later joystick of the same name may be active and
        // wins.
        if (!any) any = j;
    }
    if (any) return any;
    // One on an object never active yet has not woken: the scene has it.
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    // Reached on every call while no woken joystick has the name, so polling a missing name costs
    // a scene search each time.
    for (Joystick* j : world->FindObjectsOfType<Joystick>(true))
        if (j->_joystickName == name) return j;
    return nullptr;
}

float Joystick::GetHorizontalAxis(std::string_view name) {
    Joystick* j = Find(name);
    return j ? j->horizontalAxis() : 0.0f;
}

float Joystick::GetVerticalAxis(std::string_view name) {
    Joystick* j = Find(name);
    return j ? j->verticalAxis() : 0.0f;
}

bool Joystick::GetJoystickState(std::string_view name) {
    Joystick* j = Find(name);
    return j && j->held();
}

void Joystick::EnableJoystick(std::string_view name) {
    if (Joystick* j = Find(name)) j->enabled(true);
}

void Joystick::DisableJoystick(std::string_view name) {
    if (Joystick* j = Find(name)) {
        j->ResetJoystick();
        j->enabled(false);
    }
}

void Joystick::Start() {
    if (RectTransform* b = _base.get()) {
        // The place ResetJoystick returns the base to; it must be read before dynamic positioning
        // moves the base.
        restPosition_ = b->anchoredPosition();
        restKnown_ = true;
    }
    ShowVisuals();
}

void Joystick::OnDisable() {
    ResetJoystick();
}

float Joystick::radius() const {
    if (_radius > 0.0f) return _radius;
    if (const RectTransform* b = _base.get()) return b->rect().width() * 0.5f;
    // Without a base the drag area itself sets the scale, by a quarter of its width: 400 wide
    // gives 100, as a base 200 wide would.
    if (const RectTransform* own = GetComponent<RectTransform>())
        return own->rect().width() * 0.25f;
    return 1.0f;
}

void Joystick::ResetJoystick() {
    axis_ = Vector2::zero();
    pointer_ = -1;
    if (RectTransform* k = _knob.get()) k->anchoredPosition(Vector2::zero());
    // Until the rest position is known the base stays put; restPosition_ would not yet hold a real
    // place.
    if (RectTransform* b = _base.get(); b && restKnown_) b->anchoredPosition(restPosition_);
    if (GameObject* h = _highlight.get(); h && h->activeSelf()) h->SetActive(false);
}

void Joystick::hideVisuals(bool value) {
    _hideVisuals = value;
    ShowVisuals();
}

void Joystick::ShowVisuals() {
    // Showing again brings back the two images only; the highlight waits for the next press.
    if (Image* i = _baseImage.get()) i->enabled(!_hideVisuals);
    if (Image* i = _knobImage.get()) i->enabled(!_hideVisuals);
    if (_hideVisuals) {
        if (GameObject* h = _highlight.get()) h->SetActive(false);
        if (GameObject* t = _tension.get()) t->SetActive(false);
    }
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    // The first pointer keeps the stick: a second finger is ignored until the first is released.
    if (pointer_ >= 0 || !isActiveAndEnabled()) return;
    pointer_ = eventData.pointerId;
    if (RectTransform* b = _base.get(); b && _dynamicPositioning) {
        // A press can come before Start has recorded the rest position, so it is taken here before
        // the base moves.
        if (!restKnown_) {
            restPosition_ = b->anchoredPosition();
            restKnown_ = true;
        }
        Vector3 world;
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(
                b, eventData.position, eventData.pressEventCamera(), world)) {
            Vector3 p = b->transform()->position();
            // Puts the base's pivot under the pointer and keeps its depth. Follow runs afterwards
            // and so measures from the moved base.
            b->transform()->position(Vector3(world.x, world.y, p.z));
        }
    }
    if (GameObject* h = _highlight.get(); h && !_hideVisuals) h->SetActive(true);
    Follow(eventData);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The stick follows from the first pixel.
    eventData.useDragThreshold = false;
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (eventData.pointerId != pointer_ || !isActiveAndEnabled()) return;
    Follow(eventData);
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
    // Another finger lifting must not let go of the stick.
    if (eventData.pointerId != pointer_) return;
    ResetJoystick();
}

void Joystick::Follow(const PointerEventData& eventData) {
    RectTransform* b = _base.get();
    RectTransform* frame = b ? b : GetComponent<RectTransform>();
    Vector2 local;
    if (!frame || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                      frame, eventData.position, eventData.pressEventCamera(), local))
        return;
    // From the centre of the base, in its own units.
    const Vector2 centre = frame->rect().center();
    const float r = radius();
    // Measuring from the rectangle's centre makes the result independent of the pivot. With radius
    // 100, a pointer 150 to the right gives (1.5, 0), which is cut to (1, 0) below.
    Vector2 offset = (local - centre) / (r > 0.0f ? r : 1.0f);
    if (offset.magnitude() > 1.0f) offset = offset.normalized();
    // The dead zone zeroes the axes but not the knob: at 0.2 and radius 100, a pointer 10 away
    // reads 0 while the knob still moves 10. Values past the zone are not rescaled.
    axis_ = offset.magnitude() < _deadZone ? Vector2::zero() : offset;
    if (RectTransform* k = _knob.get()) k->anchoredPosition(offset * r);
}

VEMLAK_REGISTER_TYPE(Joystick, "Joystick", "platform.Joystick") {
    type.Base<Behaviour>()
        .Field("_joystickName", &Joystick::_joystickName)
        .Field("_base", &Joystick::_base)
        .Field("_knob", &Joystick::_knob)
        .Field("_baseImage", &Joystick::_baseImage)
        .Field("_knobImage", &Joystick::_knobImage)
        .Field("_highlight", &Joystick::_highlight)
        .Field("_tension", &Joystick::_tension)
        .Field("_radius", &Joystick::_radius)
        .Field("_deadZone", &Joystick::_deadZone)
        .Field("_dynamicPositioning", &Joystick::_dynamicPositioning)
        .Field("_hideVisuals", &Joystick::_hideVisuals);
}

}  // namespace platform
