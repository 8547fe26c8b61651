/*
 * Works out what the canvas groups on an object and above it add up to, by walking up the
 * hierarchy with a visitor. AlphaOf multiplies along the whole walk, while the two yes-or-no
 * queries stop at the first refusal. With no object or no enabled group the answers are 1, true
 * and true.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// Visits the enabled groups from the object up, until one ignores its parents; stops early
// when the visitor says so.
template <typename Visit>
void ForGroups(const GameObject* go, Visit visit) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        CanvasGroup* g = UiParts::Of(t->gameObject()).group;
        if (!g || !g->isActiveAndEnabled()) continue;
        // A group that ignores its parents still counts itself: alpha 0.5 under 0.4 gives 0.2, but
        // 0.5 if the lower group ignores its parents.
        if (!visit(*g) || g->ignoreParentGroups()) return;
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject* go) {
    float alpha = 1.0f;
    ForGroups(go, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool ok = true;
    // An assignment, not a comparison: the value is kept as the answer and also returned, so a
    // false ends the walk.
    ForGroups(go, [&](const CanvasGroup& g) { return ok = g.interactable(); });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}

VEMLAK_REGISTER_TYPE(CanvasGroup, "CanvasGroup", "platform.CanvasGroup") {
    type.Base<Behaviour>()
        .Field("_alpha", &CanvasGroup::_alpha)
        .Field("_interactable", &CanvasGroup::_interactable)
        .Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("_ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

}  // namespace platform
