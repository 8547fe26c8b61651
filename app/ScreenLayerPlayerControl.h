#pragma once

#include "app/SingletonScreen.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

// A layer screen that turns a pointer drag into a drag vector: from where the pointer went
// down to where it is, zero again once it goes up. Its object's graphics take the pointer.
class ScreenLayerPlayerControl : public SingletonScreen<ScreenLayerPlayerControl>,
                                 public platform::IPointerDownHandler,
                                 public platform::IDragHandler,
                                 public platform::IPointerUpHandler {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenLayerPlayerControl] ";

    ScreenLayerPlayerControl() = default;

    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerDrag(platform::PointerEventData& eventData);
    void OnPointerUp(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override { OnPointerDrag(eventData); }

    // Screen pixels.
    platform::Vector2 pointerStart() const { return _pointerStart; }
    platform::Vector2 pointerVector() const { return _pointerVector; }

private:
    platform::Vector2 _pointerStart;
    platform::Vector2 _pointerVector;
};
