/*
 * Collects the graphics of one canvas that lie under a pointer. Raycast starts a Walk at the
 * canvas that does the drawing, which may be an ancestor of the raycaster's own; Visit numbers
 * graphics in hierarchy order and Consider tests each candidate and appends a result. Above then
 * orders results from several raycasters. Enabled raycasters register in a shared list, entering
 * in OnEnable and leaving in OnDisable.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiParts.h"

namespace platform {
namespace {

// Entries are raw pointers that the list does not own, in the order the raycasters were enabled.
std::vector<GraphicRaycaster*>& Enabled() {
    static std::vector<GraphicRaycaster*> list;
    return list;
}

// The state of one ray's trip through a hierarchy. `own` is the canvas whose graphics may be hit,
// `drawing` the one whose order sets their depth; `masks` is a stack of the rectangles that clip
// the current object.
struct Walk {
    const Canvas* own;
    const Camera* camera;
    Vector2 point;
    bool ignoreReversed;
    const Canvas* drawing;
    std::vector<RaycastResult>* results;
    int depth = 0;
    std::vector<RectTransform*> masks;
    int canvasOrder = 0;

    // Goes depth first, parent before children, so a later sibling gets a higher depth and counts
    // as nearer the top. An inactive object is skipped with its whole subtree and uses up no
    // depth.
    void Visit(GameObject* go, const Canvas* nearest) {
        if (!go->activeInHierarchy()) return;
        std::size_t maskCount = masks.size();
        const UiParts& parts = UiParts::Of(go);
        if (Canvas* canvas = parts.canvas; canvas && canvas->isActiveAndEnabled()) {
            // A nested canvas that draws apart has its own depth order.
            if (canvas != drawing && canvas->overrideSorting()) return;
            nearest = canvas;
        }
        if (RectMask2D* mask = parts.mask; mask && mask->isActiveAndEnabled() && parts.rect)
            masks.push_back(parts.rect);
        for (Graphic* g : parts.graphics) {
            // Counts even graphics that cannot be hit, so raycasters that share a drawing canvas
            // agree on the numbers. With A, then B on a nested canvas, then C, the outer raycaster
            // reports A as 0 and C as 2, and the nested one reports B as 1.
            const int at = depth++;
            if (nearest != own || !g->isActiveAndEnabled() || !g->raycastTarget()) continue;
            Consider(*g, at);
        }
        for (Transform* child : go->transform()->children()) Visit(child->gameObject(), nearest);
        // Drops the mask this object pushed, so it does not clip the siblings visited next.
        masks.resize(maskCount);
    }

    void Consider(Graphic& g, int at) {
        RectTransform* rt = g.rectTransform();
        if (!rt || !g.Raycast(point, camera)) return;
        for (RectTransform* m : masks)
            if (!RectTransformUtility::RectangleContainsScreenPoint(m, point, camera)) return;
        if (!CanvasGroup::BlocksRaycastsAt(g.gameObject())) return;
        RaycastResult r;
        Transform* t = g.transform();
        if (camera) {
            const Vector3 forward = camera->transform()->forward();
            // A graphic faces the camera when its forward axis points the same general way as the
            // camera's. Edge-on gives 0 and is dropped as well.
            if (ignoreReversed && Vector3::Dot(forward, t->forward()) <= 0.0f) return;
            Ray ray = camera->ScreenPointToRay(Vector3(point.x, point.y, 0.0f));
            Plane plane(t->rotation() * Vector3::back(), t->position());
            float enter = 0.0f;
            // Without a meeting point there is no distance to sort by, so the hit is dropped.
            if (!plane.Raycast(ray, enter)) return;
            r.distance = enter;
            r.worldPosition = ray.GetPoint(enter);
        } else {
            r.worldPosition = Vector3(point.x, point.y, t->position().z);
        }
        r.gameObject = Ref<GameObject>(g.gameObject());
        r.graphic = Ref<Graphic>(&g);
        // Records the drawing canvas, not the raycaster's own, so hits from nested canvases drawn
        // together are compared by depth in Above.
        r.canvas = Ref<Canvas>(const_cast<Canvas*>(drawing));
        r.eventCamera = Ref<Camera>(const_cast<Camera*>(camera));
        r.depth = at;
        r.sortingOrder = drawing->sortingOrder();
        r.canvasOrder = canvasOrder;
        r.overlay = camera == nullptr;
        r.screenPosition = point;
        results->push_back(r);
    }
};

}  // namespace

const std::vector<GraphicRaycaster*>& GraphicRaycaster::all() {
    return Enabled();
}

void GraphicRaycaster::OnEnable() {
    Enabled().push_back(this);
}

void GraphicRaycaster::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& results) const {
    const Canvas* own = canvas();
    if (!own || !own->isActiveAndEnabled()) return;
    // Depths count in the draw order of the canvas that draws these graphics.
    const Canvas* drawing = own;
    while (!drawing->drawsApart()) drawing = drawing->parentCanvas();
    Walk walk{
        own, own->eventCamera(), eventData.position, _ignoreReversedGraphics, drawing, &results, 0,
        {}};
    const auto& canvases = Canvas::allCanvases();
    // The position in the canvas list breaks ties between canvases in Above.
    walk.canvasOrder =
        static_cast<int>(std::find(canvases.begin(), canvases.end(), drawing) - canvases.begin());
    // A pointer outside the camera's part of the screen hits nothing on this canvas.
    if (walk.camera) {
        const Rect r = walk.camera->pixelRect();
        if (!r.Contains(eventData.position)) return;
    }
    // Masks above the drawing canvas do not clip it; masks between it and ours do.
    walk.Visit(drawing->gameObject(), drawing);
}

// Each test decides only when the ones before it tie. Sorting order 5 beats 2 even when it is
// farther away; on one canvas, depth 7 beats depth 3.
bool GraphicRaycaster::Above(const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.canvas != b.canvas) {
        if (a.distance != b.distance) return a.distance < b.distance;
        // Of two canvases alike, the one drawn later is on top.
        return a.canvasOrder > b.canvasOrder;
    }
    return a.depth > b.depth;
}

VEMLAK_REGISTER_TYPE(GraphicRaycaster, "GraphicRaycaster", "platform.GraphicRaycaster") {
    type.Base<Behaviour>().Field("_ignoreReversedGraphics",
                                 &GraphicRaycaster::_ignoreReversedGraphics);
}

}  // namespace platform
