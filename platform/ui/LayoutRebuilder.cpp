/*
 * Gathers the active layout groups and fitters below a rectangle, parents before children, then
 * sizes and places them one axis at a time. The order of that list serves both passes: walked
 * backwards it measures children before their parents, walked forwards it places parents before
 * their children. Only the forced variant goes on to write positions to the transforms.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiParts.h"

namespace platform {
namespace {

struct Node {
    LayoutGroup* group;
    ContentSizeFitter* fitter;
};

// An inactive object ends the walk here, so its whole subtree stays out of the layout.
void Collect(GameObject* go, std::vector<Node>& out) {
    if (!go->activeInHierarchy()) return;
    const UiParts& parts = UiParts::Of(go);
    Node node{parts.layout && parts.layout->isActiveAndEnabled() ? parts.layout : nullptr,
              parts.fitter && parts.fitter->isActiveAndEnabled() ? parts.fitter : nullptr};
    if (node.group || node.fitter) out.push_back(node);
    for (Transform* child : go->transform()->children()) Collect(child->gameObject(), out);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (!root) return;
    // Kept per thread to reuse its storage, so a group or fitter must not call Rebuild from its
    // own layout methods.
    static thread_local std::vector<Node> nodes;
    nodes.clear();
    Collect(root->gameObject(), nodes);
    if (nodes.empty()) return;
    // Widths first (texts wrap by them), then heights: sizes from the leaves up, placing
    // from the root down.
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (it->group) it->group->CalculateLayoutInput(axis);
        for (const Node& n : nodes) {
            // The fitter runs before the group on the same object, so the group places its
            // children in the fitted size.
            if (n.fitter) n.fitter->SetLayout(axis);
            if (n.group) n.group->SetLayout(axis);
        }
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    Rebuild(root);
    root->ApplyTree();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) {}

}  // namespace platform
