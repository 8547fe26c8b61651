#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

class GameObject;

// Alpha, interactable and ray blocking for its object and everything below it. Groups
// multiply down the tree; one that ignores parent groups starts afresh. A disabled group
// counts for nothing.
class CanvasGroup final : public Behaviour {
public:
    CanvasGroup() = default;

    float alpha() const { return _alpha; }
    void alpha(float value) { _alpha = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    bool interactable() const { return _interactable; }
    void interactable(bool value) { _interactable = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void blocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void ignoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // Over the object and its parents: the product of the alphas, and whether every group
    // lets controls work and rays hit.
    static float AlphaOf(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace platform
