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
#include "platform/ui/WorldLabel.h"

namespace platform {
namespace {

CanvasUpdate::Stats g_stats;
int g_order = 0;  // entries of one pass in hierarchy order

struct Clip {
    bool on = false;
    Rect rect;
    Vector2 softness;
};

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
        toCanvas_ = root.transform()->worldToLocalMatrix();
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
        Visit(root_.gameObject(), entry, 1.0f, Clip{});
    }

private:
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

    void Visit(GameObject* go, int entry, float alpha, Clip clip) {
        if (!go->activeInHierarchy()) return;
        for (const auto& c : go->components()) {
            Component* comp = c.get();
            if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
                if (group->isActiveAndEnabled())
                    alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
            } else if (auto* mask = dynamic_cast<RectMask2D*>(comp)) {
                if (!mask->isActiveAndEnabled() || !mask->rectTransform()) continue;
                const Matrix4x4 m = toCanvas_ * go->transform()->localToWorldMatrix();
                const Rect r = CanvasBounds(m, mask->rectTransform()->rect());
                if (clip.on) {
                    clip.rect = Rect::MinMaxRect(Mathf::Max(clip.rect.xMin(), r.xMin()),
                                                 Mathf::Max(clip.rect.yMin(), r.yMin()),
                                                 Mathf::Min(clip.rect.xMax(), r.xMax()),
                                                 Mathf::Min(clip.rect.yMax(), r.yMax()));
                } else {
                    clip.rect = r;
                    clip.on = true;
                }
                clip.softness = mask->softness();
            } else if (auto* nested = dynamic_cast<Canvas*>(comp)) {
                if (nested != &root_ && nested->isActiveAndEnabled() && nested->overrideSorting())
                    entry = NewEntry(nested->sortingOrder());
            }
        }
        // A group at alpha 0 hides its whole subtree.
        if (alpha <= 0.0f) return;
        for (const auto& c : go->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            const Rect r = rt->rect();
            const Matrix4x4 m = toCanvas_ * go->transform()->localToWorldMatrix();
            if (clip.on && !CanvasBounds(m, r).Overlaps(clip.rect)) {
                ++g_stats.culled;
                continue;
            }
            UIGeometry geometry(UIDrawList::entries()[static_cast<std::size_t>(entry)]);
            geometry.Begin(m, g->material(), clip.on, clip.rect, clip.softness);
            const Color tint = g->tint();
            g->PopulateMesh(geometry, r, Color(tint.r, tint.g, tint.b, tint.a * alpha));
            ++g_stats.graphics;
        }
        for (Transform* child : go->transform()->children())
            Visit(child->gameObject(), entry, alpha, clip);
    }

    Canvas& root_;
    Matrix4x4 toCanvas_;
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
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::allCanvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    const bool draws = UIDrawList::buildsGeometry();
    for (Canvas* root : roots) {
        if (auto* label = root->GetComponent<WorldLabel>(); label && label->isActiveAndEnabled())
            label->Face();
        if (root->renderMode() != RenderMode::WorldSpace) root->DriveRoot(w, h);
        RectTransform* rt = root->rectTransform();
        if (!rt) continue;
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
