#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Material.h"

namespace platform {

class Camera;
class Canvas;
class RectTransform;
class Texture;
class UIGeometry;

// Something a canvas draws in a UI rectangle: its geometry in the rectangle's local space,
// its colour (times the tint that controls set and the canvas groups' alpha), textures and
// an optional material. A raycast target is what pointer rays hit.
class Graphic : public Behaviour {
public:
    Color color() const { return _color; }
    void color(const Color& value) { _color = value; }
    bool raycastTarget() const { return _raycastTarget; }
    void raycastTarget(bool value) { _raycastTarget = value; }
    Material* material() const { return _material.get(); }
    void material(Material* value) { _material = Ref<Material>(value); }
    // The multiplier a control's colour tint sets.
    Color tint() const { return tint_; }
    void tint(const Color& value) { tint_ = value; }

    virtual Texture* mainTexture() const { return nullptr; }
    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) its object.
    Canvas* canvas() const;

    // Adds its triangles in the rectangle's local space; `multiplier` is the tint with the
    // canvas groups' alpha, to multiply its own colour with.
    virtual void PopulateMesh(UIGeometry& out, const Rect& rect, const Color& multiplier) = 0;
    // Whether a ray at the screen point hits it (inside the rectangle), before masks and
    // canvas groups.
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

    // What layout groups read: the natural size of the content; 0 when it has none.
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }

    Color _color = Color::white();
    bool _raycastTarget = true;
    Ref<Material> _material;

protected:
    Graphic() = default;
    void Awake() override;

private:
    Color tint_ = Color::white();
};

}  // namespace platform
