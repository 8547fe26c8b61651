/*
 * Joins the pointer handler interfaces of the UI event system into one Behaviour, so that a
 * derived class overrides just the events it needs. The empty bodies keep the class concrete,
 * which lets it be created and registered as it is.
 */
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/EventHandlers.h"

// A component that takes the UI event system's pointer events; each handler does nothing
// here, for derived classes to fill in.
class ButtonUI : public platform::Behaviour,
                 public platform::IPointerEnterHandler,
                 public platform::IPointerClickHandler,
                 public platform::IPointerExitHandler,
                 public platform::IBeginDragHandler,
                 public platform::IDragHandler,
                 public platform::IEndDragHandler,
                 public platform::IPointerDownHandler,
                 public platform::IPointerUpHandler {
public:
    ButtonUI() = default;

    // The event data comes by non-const reference, so an override can change what the caller
    // holds. An override that drops the reference no longer matches the interface.
    void OnPointerEnter(platform::PointerEventData&) override {}
    void OnPointerClick(platform::PointerEventData&) override {}
    void OnPointerExit(platform::PointerEventData&) override {}
    void OnBeginDrag(platform::PointerEventData&) override {}
    void OnDrag(platform::PointerEventData&) override {}
    void OnEndDrag(platform::PointerEventData&) override {}
    void OnPointerDown(platform::PointerEventData&) override {}
    void OnPointerUp(platform::PointerEventData&) override {}
};
