#pragma once

#include <memory>
#include <vector>

#include "game/TileLockedResourceElement.h"
#include "game/TileResourceRequirement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

class TileSpawner;

// The lock sign over a locked tile: the remaining price (or an advertisement panel), a fade
// in and out, a pop on each payment, and an obstacle that keeps walkers off the cell while
// the sign is meant to show.
class TileLocked : public platform::Behaviour {
public:
    using ResourceElement = TileLockedResourceElement;

    static constexpr const char* DEBUG_LOG_PREFIX = "[TileLocked] ";
    static constexpr float FADE_IN_SECONDS = 0.25f;
    static constexpr float FADE_OUT_SECONDS = 0.5f;
    // Before this much level time a sign takes its alpha at once.
    static constexpr float FADE_FROM_LEVEL_TIME = 5.0f;

    // Designer-set.
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::Ref<platform::Transform> _canvasTrans;
    platform::Ref<platform::GameObject> _resourcesPanel;
    platform::Ref<platform::GameObject> _adPanel;
    platform::Ref<platform::Image> _lockedTileAdIcon;
    std::vector<std::shared_ptr<ResourceElement>> _elements;
    platform::Ref<platform::NavMeshObstacle> _lockObstacle;
    platform::Ref<platform::GameObject> _ftueUnlockArrow;
    // Forced to (0.1, 0, 0.1) at creation.
    platform::Vector3 _punchScale;

    // A panel per requirement with something left to pay; with fewer panels than
    // requirements the sign is left as it is.
    void Setup(const TileResourceRequirements& requirements, const TileSpawner* tileSpawner,
               platform::Sprite* tileTypeIconForAd, bool isAd);
    void ToggleVisual(bool isActive);
    void ToggleObstacle(bool isActive);
    // Alpha above 0: from the first frame of a fade-in to the end of a fade-out.
    bool IsLockedVisualVisible() const;
    void DoScalePopAnimation();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};
