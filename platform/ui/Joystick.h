#pragma once

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

class GameObject;
class Image;
class RectTransform;

// The on-screen joystick: a drag area (its own rectangle) that turns a pointer held on it
// into a 2D axis, each part -1..1 and the whole at most 1 long. The knob follows the
// pointer within the radius of the base; with dynamic positioning the base first moves
// to where the press began. Releasing puts the axes back to 0. Controls are found by
// their name ("Joystick" unless set). Hiding the visuals switches off the base and knob
// images and the highlight and tension displays; the control still works.
class Joystick final : public Behaviour,
                       public IPointerDownHandler,
                       public IInitializePotentialDragHandler,
                       public IDragHandler,
                       public IPointerUpHandler {
public:
    Joystick() = default;

    // The enabled control of that name, or the first of any state when none is enabled.
    static Joystick* Find(std::string_view name);
    static float GetHorizontalAxis(std::string_view name);
    static float GetVerticalAxis(std::string_view name);
    // Whether a pointer holds it.
    static bool GetJoystickState(std::string_view name);
    static void EnableJoystick(std::string_view name);
    // Off until enabled again: the axes go back to 0 and pointers are ignored.
    static void DisableJoystick(std::string_view name);

    float horizontalAxis() const { return axis_.x; }
    float verticalAxis() const { return axis_.y; }
    Vector2 axis() const { return axis_; }
    bool held() const { return pointer_ >= 0; }
    const std::string& joystickName() const { return _joystickName; }
    bool hideVisuals() const { return _hideVisuals; }
    void hideVisuals(bool value);
    // Back to rest: axes 0, the knob centred, the base at its place.
    void ResetJoystick();
    // In canvas units: the set radius, or half the base's width.
    float radius() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    std::string _joystickName = "Joystick";
    Ref<RectTransform> _base;
    Ref<RectTransform> _knob;
    Ref<Image> _baseImage;
    Ref<Image> _knobImage;
    Ref<GameObject> _highlight;
    Ref<GameObject> _tension;
    float _radius = 0.0f;
    float _deadZone = 0.0f;  // share of the radius below which the axes read 0
    bool _dynamicPositioning = true;
    bool _hideVisuals = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Follow(const PointerEventData& eventData);
    void ShowVisuals();

    Vector2 axis_;
    Vector2 restPosition_;
    bool restKnown_ = false;
    int pointer_ = -1;
};

}  // namespace platform
