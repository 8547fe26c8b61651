#include "platform/ui/UiParts.h"

#include <memory>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

struct Entry {
    // Held, so a new object at the same address never passes for this one.
    std::shared_ptr<detail::ObjectLife> life;
    std::size_t count = 0;
    const Component* last = nullptr;
    UiParts parts;
};

struct Cache {
    std::unordered_map<const GameObject*, Entry> entries;
    std::size_t sweepAt = 1024;
};

Cache& C() {
    static Cache cache;
    return cache;
}

}  // namespace

void UiParts::Fill(const GameObject* go, UiParts& p) {
    p = UiParts();
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (auto* g = dynamic_cast<Graphic*>(comp)) {
            p.graphics.push_back(g);
        } else if (auto* rt = dynamic_cast<RectTransform*>(comp)) {
            if (!p.rect) p.rect = rt;
        } else if (auto* canvas = dynamic_cast<Canvas*>(comp)) {
            if (!p.canvas) p.canvas = canvas;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
            if (!p.group) p.group = group;
        } else if (auto* mask = dynamic_cast<RectMask2D*>(comp)) {
            if (!p.mask) p.mask = mask;
        } else if (auto* layout = dynamic_cast<LayoutGroup*>(comp)) {
            if (!p.layout) p.layout = layout;
        } else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(comp)) {
            if (!p.fitter) p.fitter = fitter;
        } else if (auto* element = dynamic_cast<LayoutElement*>(comp)) {
            if (!p.element) p.element = element;
        }
    }
}

const UiParts& UiParts::Of(const GameObject* go) {
    static const UiParts none;
    if (!go) return none;
    // UI objects keep theirs on their rectangle; the others in a table.
    if (const RectTransform* rt = RectTransform::Of(go)) return rt->parts();
    Cache& cache = C();
    Entry& e = cache.entries[go];
    const auto& components = go->components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    if (e.life != go->life() || e.count != components.size() || e.last != last) {
        e.life = go->life();
        e.count = components.size();
        e.last = last;
        Fill(go, e.parts);
    }
    if (cache.entries.size() > cache.sweepAt) {
        // Entries of destroyed objects go now and then. The entry returned stays: its
        // object is alive.
        std::erase_if(cache.entries, [](const auto& kv) { return !kv.second.life->object; });
        cache.sweepAt = cache.entries.size() * 2 + 1024;
    }
    return e.parts;
}

}  // namespace platform
