#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Camera;
class Material;
class Texture;

struct UIVertex {
    Vector3 position;  // in the canvas's own space
    Color color;
    Vector2 uv;
};

// Consecutive vertices drawn with one texture, material and clip rectangle.
struct UIBatch {
    const Texture* texture = nullptr;    // none: white
    const Material* material = nullptr;  // none: "UI/Default"
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    bool clip = false;
    Rect clipRect;     // in the canvas's space
    Vector2 softness;  // of the clip edges, in canvas units
};

// What one canvas (or nested canvas with its own sorting) draws this frame. Overlay
// canvases draw after every camera by sorting order; camera canvases after their camera;
// world canvases with every base camera whose culling mask holds their layer, depth tested.
struct UIDrawCanvas {
    enum class Mode { Overlay, Camera, World };
    Mode mode = Mode::Overlay;
    const Camera* camera = nullptr;
    int layer = 5;
    int sortingOrder = 0;
    int order = 0;  // among canvases of equal sorting order: hierarchy order
    Matrix4x4 model = Matrix4x4::identity();
    std::vector<UIVertex> vertices;
    std::vector<UIBatch> batches;
};

// The frame's canvases, filled by the UI layer's canvas pass and drawn by the renderer.
// Geometry is only built while a drawing back-end is up; headless runs skip it.
class UIDrawList {
public:
    static bool buildsGeometry();
    static void buildsGeometry(bool value);
    // Entries of this frame, first `count()` of them; their vectors are reused.
    static std::vector<UIDrawCanvas>& entries();
    static std::size_t count();
    static UIDrawCanvas& Next();
    static void Clear();
};

}  // namespace platform
