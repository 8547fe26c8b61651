#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"

namespace platform {

// Something drawn with a material: mesh, line, trail renderers. Enabled renderers of active
// objects are listed for the drawing pass; the object's layer decides which cameras see it.
// One material slot: a mesh has one part.
class Renderer : public Behaviour {
public:
    // What the drawing pass does with it, without a cast per renderer.
    enum class Kind { Mesh, Line, Trail, Other };
    Kind kind() const { return kind_; }

    Material* sharedMaterial() const { return _material.get(); }
    void sharedMaterial(Material* value);
    std::vector<Material*> sharedMaterials() const;
    // The first material of the list is used; the rest are ignored.
    void sharedMaterials(const std::vector<Material*>& value);
    // This renderer's own copy of the shared material, made on first use; changing it
    // changes no other renderer. The copy goes with the renderer.
    Material* material();
    void material(Material* value) { sharedMaterial(value); }
    std::vector<Material*> materials() { return {material()}; }
    bool hasInstancedMaterial() const { return instanced_; }

    // World-space box around what is drawn.
    virtual Bounds bounds() const;
    // Object-space box.
    virtual Bounds localBounds() const { return {}; }
    // Seen by a camera in the last drawn frame (never in a headless run).
    bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ + 1 >= lastDrawnFrame(); }

    int sortingOrder = 0;

    // Enabled renderers of active objects, in no particular order.
    static const std::vector<Renderer*>& enabledRenderers();

    // Internal: marks it seen by a camera in this frame.
    void MarkVisible(int frame) { visibleFrame_ = frame; }
    static void MarkFrameDrawn(int frame);

    Ref<Material> _material;

protected:
    explicit Renderer(Kind kind = Kind::Other) : kind_(kind) {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static int lastDrawnFrame();
    Kind kind_;
    int listIndex_ = -1;
    int visibleFrame_ = -1;
    bool instanced_ = false;
};

// The engine's transform of a box: the box around the transformed corners.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local);

}  // namespace platform
