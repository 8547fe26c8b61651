/*
 * Keeps a level gate's open flag in memory and in the save data, and drives the fade of its canvas
 * group. Load reads the flag back; the lock and unlock methods write both copies together, so they
 * agree after each change. Two of them also switch purchasing on the tile the gate belongs to.
 */
#include "game/TileLevelLocked.h"

#include "game/Tile.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

namespace {
using Facade = ZarvikEngine::SaveData::SaveDataFacade;
}

void TileLevelLocked::Awake() {
    _punchScale = platform::Vector3(0.1f, 0.0f, 0.1f);
}

std::string TileLevelLocked::SaveKey() const {
    // Without a tile the key is the bare suffix, so gates that have none share one saved entry.
    return (_resourceTile ? _resourceTile->_pSaveKey() : std::string()) + SAVE_KEY_SUFFIX;
}

std::string TileLevelLocked::LogTail() const {
    const platform::Transform* parent = transform()->parent();
    return (parent ? parent->name() : std::string()) + " [LockedByLevel] saveKey:" +
           (_resourceTile ? _resourceTile->_pSaveKey() : std::string()) +
           " pos:" + transform()->position().ToString();
}

void TileLevelLocked::Load() {
    platform::Debug::Log("_levelUpTile.Initialise()->Load()  name:" + LogTail());
    // The default of true makes a gate with no saved entry count as open.
    _isLevelUnlocked = Facade::GetBool(SaveKey(), true);
}

void TileLevelLocked::UnlockedByLevel() {
    _isLevelUnlocked = true;
    Facade::SetBool(SaveKey(), true);
    if (_resourceTile) _resourceTile->EnablePurchasing(false);
    ToggleLockedVisual(false);
}

// Stops purchasing but leaves the canvas as it is; ShowLocked does the reverse, fading the canvas
// in without touching purchasing.
void TileLevelLocked::LockedByLevel() {
    platform::Debug::Log("_levelUpTile TileLevelLocked.LockedByLevel(): name:" + LogTail());
    _isLevelUnlocked = false;
    Facade::SetBool(SaveKey(), false);
    if (_resourceTile) _resourceTile->DisablePurchasing(false);
}

void TileLevelLocked::ShowLocked() {
    _isLevelUnlocked = false;
    Facade::SetBool(SaveKey(), false);
    ToggleLockedVisual(true);
}

void TileLevelLocked::ToggleLockedVisual(bool isActive) {
    if (!_canvasTrans || !_canvasGroup) return;
    // An earlier fade is ended first, or two tweens would pull the same alpha in opposite
    // directions.
    platform::Tweens::Kill(_canvasGroup.get());
    platform::UITweens::Fade(_canvasGroup.get(), isActive ? 1.0f : 0.0f, isActive ? 0.25f : 0.5f);
}

bool TileLevelLocked::IsLockShowing() const {
    // UnlockedByLevel sets the flag before its fade-out, so this turns false at once even while
    // alpha is still near 1.
    return _canvasGroup && _canvasGroup->alpha() > 0.5f && !_isLevelUnlocked;
}

void TileLevelLocked::SetLevelText(const std::string& txt) {
    if (_elements.empty() || !_elements.front() || !_elements.front()->_levelText) return;
    _elements.front()->_levelText->text(txt);
}

void TileLevelLocked::DoScalePopAnimation() {
    platform::Transform* t = transform();
    // Starting from one keeps repeated calls from building on a scale left mid-punch.
    t->localScale(platform::Vector3::one());
    platform::Tweens::Kill(t);
    platform::TransformTweens::PunchScale(t, _punchScale, 0.15f, 10, 1.0f);
}

VEMLAK_REGISTER_TYPE(TileLevelLocked, "TileLevelLocked", "TileLevelLocked") {
    using T = TileLevelLocked;
    type.Base<platform::Behaviour>()
        .Field("_canvasGroup", &T::_canvasGroup)
        .Field("_canvasTrans", &T::_canvasTrans)
        .Field("_elements", &T::_elements)
        .Field("_resourceTile", &T::_resourceTile)
        .Field("_punchScale", &T::_punchScale)
        .Field("_isLevelUnlocked", &T::_isLevelUnlocked);
}
