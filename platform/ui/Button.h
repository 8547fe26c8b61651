#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A click (press and release on it) while interactable raises onClick, then the calls
// scene data wired to it.
class Button final : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    Event<>& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& eventData) override;

    std::vector<PersistentCall> _onClick;

private:
    Event<> onClick_;
};

}  // namespace platform
