#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"

namespace platform {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Where UI below it is drawn. A root canvas in screen space owns its rectangle: the
// screen's size over the scale factor (from a CanvasScaler on it, else its own), at the
// centre of the screen (overlay: world positions are pixels) or on a plane in front of its
// camera. A world-space canvas is a rectangle in the scene. A nested canvas draws with its
// root unless it overrides the sorting, then it draws apart at its own sorting order.
class Canvas final : public Behaviour {
public:
    Canvas() = default;

    RenderMode renderMode() const { return _renderMode; }
    void renderMode(RenderMode value) { _renderMode = value; }
    Camera* worldCamera() const { return _worldCamera.get(); }
    void worldCamera(Camera* value);
    float planeDistance() const { return _planeDistance; }
    void planeDistance(float value) { _planeDistance = value; }
    // A nested canvas without override sorting reads its root's.
    int sortingOrder() const;
    void sortingOrder(int value) { _sortingOrder = value; }
    bool overrideSorting() const { return _overrideSorting; }
    void overrideSorting(bool value) { _overrideSorting = value; }
    float scaleFactor() const;
    // Without a CanvasScaler on the root, the factor to use.
    void scaleFactor(float value) { _scaleFactor = value > 0.0f ? value : 1.0f; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The enabled canvas above this one, or none.
    Canvas* parentCanvas() const;
    // The camera rays for its events go through: none for overlay (and a camera canvas
    // without a camera); a world canvas without one uses the main camera.
    Camera* eventCamera() const;
    // The render mode that applies: a camera canvas without a camera works as an overlay.
    RenderMode effectiveRenderMode() const;
    // Draws apart from its root (a root, or a nested canvas overriding the sorting).
    bool drawsApart() const { return isRootCanvas() || _overrideSorting; }
    RectTransform* rectTransform() const;
    // In screen pixels.
    Rect pixelRect() const;

    // Enabled canvases of active objects, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();
    // Layout, alpha and (with a drawing back-end) geometry of every canvas, now.
    static void ForceUpdateCanvases();

    // Internal: the canvas pass drives a screen-space root's rectangle.
    void DriveRoot(float screenWidth, float screenHeight);
    float scale() const { return scale_; }

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scale_ = 1.0f;
};

}  // namespace platform
