/*
 * Finds the canvas that governs a given one, and fits a root canvas to the screen or to a camera.
 * Render mode, scale and event camera are read from the root, which is found by climbing through
 * enabled parent canvases. Awake drives a root outside world space with the current screen size,
 * and DriveRoot stores the scale that scaleFactor then reports for canvases below it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiParts.h"

namespace platform {
namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}

}  // namespace

void Canvas::Awake() {
    RectTransform* rt = RectTransform::Ensure(gameObject());
    if (isRootCanvas() && _renderMode != RenderMode::WorldSpace)
        DriveRoot(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    rt->ApplyTree();
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Canvas*>& Canvas::allCanvases() {
    return Enabled();
}

void Canvas::ForceUpdateCanvases() {
    CanvasUpdate::Run();
}

void Canvas::worldCamera(Camera* value) {
    _worldCamera = Ref<Camera>(value);
}

RectTransform* Canvas::rectTransform() const {
    return UiParts::Of(gameObject()).rect;
}

// Disabled canvases are passed over, so a canvas with only disabled ones above it counts as a
// root.
Canvas* Canvas::parentCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* canvas = UiParts::Of(t->gameObject()).canvas;
            canvas && canvas->isActiveAndEnabled())
            return canvas;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return parentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

int Canvas::sortingOrder() const {
    if (_overrideSorting || isRootCanvas()) return _sortingOrder;
    // Goes straight to the root, so an overriding canvas in between does not pass its order down.
    return rootCanvas()->sortingOrder();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->scale_;
}

RenderMode Canvas::effectiveRenderMode() const {
    const Canvas* root = rootCanvas();
    // With no camera to fit to, the canvas counts as an overlay, which matches how DriveRoot
    // places it.
    if (root->_renderMode == RenderMode::ScreenSpaceCamera && !root->_worldCamera)
        return RenderMode::ScreenSpaceOverlay;
    return root->_renderMode;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (effectiveRenderMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->_worldCamera.get();
        case RenderMode::WorldSpace:
            return root->_worldCamera ? root->_worldCamera.get() : Camera::main();
    }
    return nullptr;
}

Rect Canvas::pixelRect() const {
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

// Sizes the rect in canvas units and scales it back up to the screen: 1920 by 1080 at scale 2
// gives a 960 by 540 rect.
void Canvas::DriveRoot(float w, float h) {
    RectTransform* rt = RectTransform::Ensure(gameObject());
    float s = 1.0f;
    // An enabled scaler takes precedence over _scaleFactor, and a factor of 0 or less counts as 1.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        s = scaler->ScaleFor(w, h);
    else
        s = _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    scale_ = s;
    rt->Drive(Vector2(w / s, h / s), Vector2(0.5f, 0.5f));
    Transform* t = transform();
    Camera* cam = _worldCamera.get();
    if (_renderMode == RenderMode::ScreenSpaceCamera && cam) {
        Transform* ct = cam->transform();
        const float d = _planeDistance;
        // Visible height at the plane: a perspective camera with a 90 degree field of view at
        // distance 10 sees 2 * 10 * tan(45 degrees) = 20.
        const float frustumHeight =
            cam->orthographic() ? 2.0f * cam->orthographicSize()
                                : 2.0f * d * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        // World size of one canvas unit: a visible height of 20 at scale 2 on 1080 pixels gives
        // about 0.037, so the 540 units of the rect span 20.
        const float unit = h > 0.0f ? frustumHeight * s / h : 1.0f;
        t->rotation(ct->rotation());
        t->position(ct->position() + ct->forward() * d);
        t->localScale(Vector3(unit, unit, unit));
    } else {
        t->rotation(Quaternion::identity());
        t->localScale(Vector3(s, s, s));
        t->position(Vector3(w * 0.5f, h * 0.5f, 0.0f));
    }
    // Read after the transform is placed, so the anchored position matches the new place.
    const Vector3 local = t->localPosition();
    rt->anchoredPosition(Vector2(local.x, local.y));
}

VEMLAK_REGISTER_TYPE(Canvas, "Canvas", "platform.Canvas") {
    type.Base<Behaviour>()
        .Field("_renderMode", &Canvas::_renderMode)
        .Field("_worldCamera", &Canvas::_worldCamera)
        .Field("_planeDistance", &Canvas::_planeDistance)
        .Field("_sortingOrder", &Canvas::_sortingOrder)
        .Field("_overrideSorting", &Canvas::_overrideSorting)
        .Field("_scaleFactor", &Canvas::_scaleFactor);
}

}  // namespace platform
