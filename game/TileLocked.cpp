/*
 * Controls the canvas of a locked tile: which panel it shows, what the cost elements read and
 * whether it is faded in. Setup chooses the contents and ToggleVisual the visibility; neither
 * calls the other. The canvas group's alpha links the rest, since ToggleVisual changes it and
 * FixedUpdate reads it back to decide on the arrow.
 */
#include "game/TileLocked.h"

#include <string>

#include "game/FtueController.h"
#include "game/GameManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

using platform::Vector3;

void TileLocked::Awake() {
    _punchScale = Vector3(0.1f, 0.0f, 0.1f);
}

void TileLocked::OnDestroy() {
    // A fade may still be running on the group, and it must not go on writing alpha once this
    // object is gone.
    if (_canvasGroup) platform::Tweens::Kill(_canvasGroup.get());
}

void TileLocked::Setup(const TileResourceRequirements& requirements, const TileSpawner* tileSpawner,
                       platform::Sprite* tileTypeIconForAd, bool isAd) {
    // The ad case is tested first, so it wins when a spawner is passed as well.
    if (isAd) {
        if (_resourcesPanel) _resourcesPanel->SetActive(false);
        if (_adPanel) _adPanel->SetActive(true);
        if (_lockedTileAdIcon) {
            _lockedTileAdIcon->sprite(tileTypeIconForAd);
            _lockedTileAdIcon->transform()->localScale(Vector3(2.0f, 2.0f, 2.0f));
        }
        return;
    }
    if (tileSpawner) {
        if (_canvasGroup) _canvasGroup->gameObject()->SetActive(true);
        if (_resourcesPanel) _resourcesPanel->SetActive(false);
        if (_adPanel) _adPanel->SetActive(false);
        return;
    }
    const std::size_t count = requirements ? requirements->size() : 0;
    // Too few elements, such as two for three requirements, means nothing is changed and the
    // panels keep their earlier state.
    if (_elements.size() < count) return;
    if (_resourcesPanel) _resourcesPanel->SetActive(true);
    if (_adPanel) _adPanel->SetActive(false);
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        const auto& element = _elements[i];
        if (!element) continue;
        // Panels past the requirements have nothing to read: they are only hidden.
        const TileResourceRequirement* req = i < count ? (*requirements)[i].get() : nullptr;
        // An entry paid down to 0 hides its panel like a missing one. With amounts 5 and 0 and
        // three elements, only the first panel shows.
        if (element->_panel) element->_panel->SetActive(req && req->_amount > 0);
        if (!req) continue;
        if (element->_amountText) element->_amountText->text(std::to_string(req->_amount));
        // Coin entries keep the image the element already has; only other resources look up an
        // icon.
        if (req->_resourceType != GlobalDefines::EResourceType::COIN && element->_resourceImg)
            element->_resourceImg->sprite(GameManager::GetResourceIcon(req->_resourceType));
    }
}

void TileLocked::ToggleVisual(bool isActive) {
    // Without a canvas group the call ends here, so the obstacle and the arrow stay unchanged too.
    if (!_canvasGroup) return;
    // The obstacle switches at once, ahead of the fade.
    ToggleObstacle(isActive);
    platform::Tweens::Kill(_canvasGroup.get());
    float target = 0.0f;
    float duration = FADE_OUT_SECONDS;
    if (isActive) {
        if (_ftueUnlockArrow && FtueController::ShouldShowFtueArrows(false))
            _ftueUnlockArrow->SetActive(true);
        target = 1.0f;
        duration = FADE_IN_SECONDS;
    } else if (_ftueUnlockArrow) {
        _ftueUnlockArrow->SetActive(false);
    }
    // Early in a level the alpha is set directly, so tiles locked or unlocked during start-up
    // appear in their final state without a fade.
    if (platform::Time::timeSinceLevelLoad() > FADE_FROM_LEVEL_TIME)
        platform::UITweens::Fade(_canvasGroup.get(), target, duration);
    else
        _canvasGroup->alpha(target);
}

void TileLocked::ToggleObstacle(bool isActive) {
    if (_lockObstacle) _lockObstacle->enabled(isActive);
}

bool TileLocked::IsLockedVisualVisible() const {
    // Any alpha above zero counts, so a canvas fading out stays visible until the fade reaches its
    // end.
    return _canvasGroup && _canvasGroup->alpha() > 0.0f;
}

void TileLocked::DoScalePopAnimation() {
    platform::Transform* t = transform();
    t->localScale(Vector3::one());
    platform::Tweens::Kill(t);
    platform::TransformTweens::PunchScale(t, _punchScale, 0.15f, 10, 1.0f);
}

void TileLocked::FixedUpdate() {
    if (!_ftueUnlockArrow) return;
    const bool wanted =
        FtueController::_pFtueStageType() == FtueStageModifier::EFtueStageType::TILES &&
        IsLockedVisualVisible();
    // This runs on every physics step, so the arrow is touched only when its state has to change.
    // It also corrects what ToggleVisual set, as the stage can change in between.
    if (_ftueUnlockArrow->activeSelf() != wanted) _ftueUnlockArrow->SetActive(wanted);
}

VEMLAK_REGISTER_TYPE(TileLocked, "TileLocked", "TileLocked") {
    using T = TileLocked;
    type.Base<platform::Behaviour>()
        .Field("_canvasGroup", &T::_canvasGroup)
        .Field("_canvasTrans", &T::_canvasTrans)
        .Field("_resourcesPanel", &T::_resourcesPanel)
        .Field("_adPanel", &T::_adPanel)
        .Field("_lockedTileAdIcon", &T::_lockedTileAdIcon)
        .Field("_elements", &T::_elements)
        .Field("_lockObstacle", &T::_lockObstacle)
        .Field("_ftueUnlockArrow", &T::_ftueUnlockArrow)
        .Field("_punchScale", &T::_punchScale);
}
