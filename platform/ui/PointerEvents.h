#pragma once

#include "platform/math/Vector2.h"

namespace platform {

// One pointer event of the UI: where it happened, in pixels from the bottom left.
struct PointerEventData {
    Vector2 position;
};

// A component that answers clicks (a press and a release over it) of the UI pointer.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace platform
