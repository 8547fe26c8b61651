#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Canvas;

// Lets pointer rays hit the graphics of the canvas on its object (not those of canvases
// nested in it, which need their own): raycast targets that are active and enabled, inside
// every rect mask above them, not under a canvas group that stops rays, and (on camera and
// world canvases) facing the camera unless told otherwise.
class GraphicRaycaster final : public Behaviour {
public:
    GraphicRaycaster() = default;

    // Appends the hits at the pointer's position, in no order.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    Canvas* canvas() const;

    // Enabled raycasters of active objects.
    static const std::vector<GraphicRaycaster*>& all();
    // Topmost first: overlays over camera and world canvases, higher sorting order first, then
    // later drawn on one canvas, nearer across canvases.
    static bool Above(const RaycastResult& a, const RaycastResult& b);

    bool _ignoreReversedGraphics = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
