/*
 * Runs the canvas pass of a frame and turns the UI hierarchy into draw entries. Run gathers the
 * enabled root canvases, sizes them, lays them out and, when geometry is wanted, hands them to a
 * Builder. The Builder walks a root's objects depth first, carrying alpha, clip, matrix and
 * rectangle down as arguments and writing into UIDrawList. The counters are shared by the whole
 * pass and reset at its start, so one pass must end before the next begins.
 */
#include "platform/ui/CanvasUpdate.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "platform/render/UIDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UiParts.h"
#include "platform/ui/WorldLabel.h"

namespace platform {
namespace {

CanvasUpdate::Stats g_stats;
int g_order = 0;  // entries of one pass in hierarchy order

// The clipping in force at a point of the walk, in canvas space. It is passed by value, so a mask
// narrows its own subtree and leaves its siblings alone.
struct Clip {
    bool on = false;
    Rect rect;
    Vector2 softness;
};

// The upright box around a rectangle once it is moved into canvas space. All four corners are
// needed because a rotation can make any of them the outermost: a unit square turned by 45 degrees
// gives a box about 1.41 wide.
Rect CanvasBounds(const Matrix4x4& toCanvas, const Rect& r) {
    const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0},
                                {r.xMin(), r.yMax(), 0},
                                {r.xMax(), r.yMax(), 0},
                                {r.xMax(), r.yMin(), 0}};
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = Mathf::NegativeInfinity,
          y1 = Mathf::NegativeInfinity;
    for (const Vector3& c : corners) {
        const Vector3 p = toCanvas.MultiplyPoint3x4(c);
        x0 = Mathf::Min(x0, p.x);
        y0 = Mathf::Min(y0, p.y);
        x1 = Mathf::Max(x1, p.x);
        y1 = Mathf::Max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

class Builder {
public:
    explicit Builder(Canvas& root) : root_(root) {
        switch (root.effectiveRenderMode()) {
            case RenderMode::ScreenSpaceOverlay:
                mode_ = UIDrawCanvas::Mode::Overlay;
                break;
            case RenderMode::ScreenSpaceCamera:
                mode_ = UIDrawCanvas::Mode::Camera;
                break;
            case RenderMode::WorldSpace:
                mode_ = UIDrawCanvas::Mode::World;
                break;
        }
    }

    void Run() {
        const int entry = NewEntry(root_.sortingOrder());
        // The root's own space is the canvas's: its matrix to the canvas is the identity.
        Visit(root_.gameObject(), entry, 1.0f, Clip{}, Matrix4x4::identity(), Rect(), true);
    }

private:
    // Returns an index, taking the entry from Next() to be the last in the list. The order number
    // runs on across roots, so it tells entries with equal sorting orders apart.
    int NewEntry(int sortingOrder) {
        UIDrawCanvas& e = UIDrawList::Next();
        e.mode = mode_;
        e.camera = mode_ == UIDrawCanvas::Mode::Camera ? root_.worldCamera() : nullptr;
        e.layer = root_.gameObject()->layer();
        e.sortingOrder = sortingOrder;
        e.order = g_order++;
        e.model = root_.transform()->localToWorldMatrix();
        ++g_stats.canvases;
        return static_cast<int>(UIDrawList::count() - 1);
    }

    // `toCanvas` takes this object's local space into the canvas's.
    // `parentRect` is the rectangle of the nearest rectangle above.
    void Visit(GameObject* go, int entry, float alpha, Clip clip, const Matrix4x4& toCanvas,
               Rect parentRect, bool isRoot) {
        if (!go->activeInHierarchy()) return;
        const UiParts& parts = UiParts::Of(go);
        // Rectangles top down, each from its parent's: no walk up the tree per graphic.
        const Rect own = !parts.rect ? parentRect
                         : isRoot    ? parts.rect->rect()
                                     : parts.rect->RectIn(parentRect);
        // The rule of CanvasGroup::AlphaOf, applied on the way down: 0.5 inside 0.5 gives 0.25.
        // The walk starts at 1 on the root, so groups above the root's object do not count here.
        if (CanvasGroup* group = parts.group; group && group->isActiveAndEnabled())
            alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
        if (RectMask2D* mask = parts.mask; mask && mask->isActiveAndEnabled() && parts.rect) {
            const Rect r = CanvasBounds(toCanvas, own);
            if (clip.on) {
                // Nested masks intersect: a mask over x 0 to 100 holding one over 50 to 200 leaves
                // 50 to 100.
                clip.rect = Rect::MinMaxRect(
                    Mathf::Max(clip.rect.xMin(), r.xMin()), Mathf::Max(clip.rect.yMin(), r.yMin()),
                    Mathf::Min(clip.rect.xMax(), r.xMax()), Mathf::Min(clip.rect.yMax(), r.yMax()));
            } else {
                clip.rect = r;
                clip.on = true;
            }
            // Softness is not combined; the innermost enabled mask's value replaces the outer one.
            clip.softness = mask->softness();
        }
        // Changes this call's copy of the index: the object and its subtree go into the new entry,
        // while later siblings carry on in the old one.
        if (Canvas* nested = parts.canvas;
            !isRoot && nested && nested->isActiveAndEnabled() && nested->overrideSorting())
            entry = NewEntry(nested->sortingOrder());
        // A group at alpha 0 hides its whole subtree.
        if (alpha <= 0.0f) return;
        if (!parts.graphics.empty() && parts.rect) {
            const Rect r = own;
            // One test serves all graphics of the object, since they share its rectangle. The
            // children are still visited, as they may reach outside it.
            const bool culled = clip.on && !CanvasBounds(toCanvas, r).Overlaps(clip.rect);
            for (Graphic* g : parts.graphics) {
                if (!g->isActiveAndEnabled()) continue;
                if (culled) {
                    ++g_stats.culled;
                    continue;
                }
                UIGeometry geometry(UIDrawList::entries()[static_cast<std::size_t>(entry)]);
                geometry.Begin(toCanvas, g->material(), clip.on, clip.rect, clip.softness);
                const Color tint = g->tint();
                // Group alpha scales the tint's own: 0.8 under a group alpha of 0.5 is drawn at
                // 0.4.
                g->PopulateMesh(geometry, r, Color(tint.r, tint.g, tint.b, tint.a * alpha));
                ++g_stats.graphics;
            }
        }
        for (Transform* child : go->transform()->children()) {
            const Vector3 p = child->localPosition();
            // For a child that is only moved, the parent's matrix is already right except for its
            // translation column. Under a canvas matrix that scales by 2, a child at (10, 5, 0)
            // adds 20 to m03 and 10 to m13.
            Matrix4x4 m = toCanvas;
            const Quaternion r = child->localRotation();
            const Vector3 k = child->localScale();
            // Exactly unrotated and unscaled (the maths types compare approximately).
            if (r.x == 0.0f && r.y == 0.0f && r.z == 0.0f && k.x == 1.0f && k.y == 1.0f &&
                k.z == 1.0f) {
                // Most UI is only moved: add the move to the translation.
                m.m03 += toCanvas.m00 * p.x + toCanvas.m01 * p.y + toCanvas.m02 * p.z;
                m.m13 += toCanvas.m10 * p.x + toCanvas.m11 * p.y + toCanvas.m12 * p.z;
                m.m23 += toCanvas.m20 * p.x + toCanvas.m21 * p.y + toCanvas.m22 * p.z;
            } else {
                m = toCanvas * Matrix4x4::TRS(p, r, k);
            }
            // An object without a rectangle hands on the one it was given, so `own` is still the
            // nearest rectangle above the child.
            Visit(child->gameObject(), entry, alpha, clip, m, own, false);
        }
    }

    Canvas& root_;
    UIDrawCanvas::Mode mode_ = UIDrawCanvas::Mode::Overlay;
};

}  // namespace

const CanvasUpdate::Stats& CanvasUpdate::stats() {
    return g_stats;
}

void CanvasUpdate::Run() {
    g_stats = Stats();
    g_order = 0;
    UIDrawList::Clear();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The roots are copied out first, so the work below does not iterate over the live list of
    // canvases.
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::allCanvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    const bool draws = UIDrawList::buildsGeometry();
    for (Canvas* root : roots) {
        // The label turns before the Builder runs, because NewEntry stores the root's world
        // matrix.
        if (auto* label = root->GetComponent<WorldLabel>(); label && label->isActiveAndEnabled())
            label->Face();
        // Asks for the set mode, not the effective one: a camera canvas without a camera is still
        // a screen-space canvas and gets its rectangle here.
        if (root->renderMode() != RenderMode::WorldSpace) root->DriveRoot(w, h);
        RectTransform* rt = root->rectTransform();
        if (!rt) continue;
        // The order matters: layout settles the rectangles, ApplyTree writes the positions that
        // follow from them, and the Builder then reads those local positions.
        LayoutRebuilder::Rebuild(rt);
        rt->ApplyTree();
        if (draws) Builder(*root).Run();
    }
    for (std::size_t i = 0; i < UIDrawList::count(); ++i) {
        const UIDrawCanvas& e = UIDrawList::entries()[i];
        g_stats.batches += static_cast<int>(e.batches.size());
        g_stats.vertices += static_cast<int>(e.vertices.size());
    }
}

}  // namespace platform
