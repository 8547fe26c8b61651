/*
 * The player's stay in the trigger is turned into payments, and a payment shows on the bar and can
 * raise the tent once its icon has landed. Control runs from OnTriggerStay through
 * TrySpendResourceToUpgradeTent and SendResource to OnLanded, and from there to
 * UpdatePurchaseProgress, which does the upgrade. _resourceRequirements carries what is still owed
 * between these steps, and TENT_UPGRADING_IN_PROGRESS holds back the next spend while a portion is
 * in the air. Setup has to run first, since spending is refused until _initialised is set.
 */
#include "capture/TentUpgrader.h"

#include <algorithm>
#include <cmath>

#include "app/AudioHelper.h"
#include "capture/Tent.h"
#include "game/GameFlights.h"
#include "game/GameManager.h"
#include "game/ObjectPool.h"
#include "game/ResourceManager.h"
#include "game/ScreenGame.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/text/InvariantText.h"

using platform::Debug;
using platform::Vector3;
using Facade = ZarvikEngine::SaveData::SaveDataFacade;

namespace {

// From 0.618 the speed goes 0.757, 0.927, 1.136, and the portion is its ceiling, so the first
// three portions are 1 and the fourth is 2. The cap is tested before multiplying, so the last step
// runs from about 8.6 to 10.6 and the largest portion is 11.
constexpr float SPEED_GROWTH = 1.225f;
constexpr float SPEED_CAP = 10.0f;
constexpr float FLIGHT_SPEED = 0.35f;

bool IsPlayer(const platform::Collider* other) {
    return other && other->gameObject()->CompareTag("Player");
}

}  // namespace

void TentUpgrader::Awake() {
    gameObject()->SetActive(false);
}

// The save event outlives this object, so the delegate must be taken off before the object goes.
void TentUpgrader::OnDestroy() {
    if (_subscribedToSave)
        Facade::_pOnSave().Remove(platform::Delegate<void()>(this, &TentUpgrader::Save));
    _subscribedToSave = false;
}

// The casts cut toward zero: a circle at x 12.7, z -3.2 under a parent tagged "Tent" gives
// "T-12_-3_Tenttentupg". Circles that share the whole-number part of x and z and the parent tag
// share one saved value. Moving a circle changes its key.
std::string TentUpgrader::_pSaveKey() const {
    const Vector3 p = transform()->position();
    const platform::Transform* parent = transform()->parent();
    const std::string tag = parent ? parent->gameObject()->tag() : std::string();
    return "T-" + std::to_string(static_cast<int>(p.x)) + "_" +
           std::to_string(static_cast<int>(p.z)) + "_" + tag + "tentupg";
}

// Without a separate circle object the upgrader's own active state stands in, while ShowCircle
// then does nothing.
bool TentUpgrader::CircleShown() const {
    return _circle ? _circle->activeSelf() : gameObject()->activeSelf();
}

void TentUpgrader::ShowCircle(bool shown) {
    if (_circle) _circle->SetActive(shown);
}

void TentUpgrader::Setup(Tent* tent, const Vector3& localPosition) {
    _tent = platform::Ref(tent);
    gameObject()->SetActive(true);
    // The place must be set before Load, because the save key is built from the position.
    transform()->localPosition(localPosition);
    _startPurchaseSpeed = _purchaseSpeed = START_PURCHASE_SPEED;
    Load();
    // One subscription however often the tent sets the circle up.
    if (!_subscribedToSave) {
        _subscribedToSave = true;
        Facade::_pOnSave().Add(platform::Delegate<void()>(this, &TentUpgrader::Save));
    }
    // Set only after Load, which reads the old value to tell a fresh set-up from a repeated one.
    _initialised = true;
}

// With entries 10, 25, 60 a captured tent at level 1 needs 25, and a neutral one at level 1 needs
// 10. An index outside the list is logged and clamped to the nearest end; an empty list gives 0.
int TentUpgrader::GetResRequired(int lvl) const {
    const Tent* tent = _tent.get();
    const int index = tent && tent->_isNeutral ? std::max(0, lvl - 1) : lvl;
    if (_resourceRequiredForLvl.empty()) return 0;
    const int last = static_cast<int>(_resourceRequiredForLvl.size()) - 1;
    if (index < 0 || index > last) {
        Debug::LogError("TentUpgrader " + name() + ": no requirement for index " +
                            std::to_string(index) + ", using the last entry",
                        this);
        return _resourceRequiredForLvl[static_cast<std::size_t>(std::clamp(index, 0, last))];
    }
    return _resourceRequiredForLvl[static_cast<std::size_t>(index)];
}

// With three entries a captured tent is done at level 3, as the last entry pays for the step from
// 2 to 3. A neutral tent is not done at any level, since its capture is still to be paid.
bool TentUpgrader::MaxLevelReached() const {
    const Tent* tent = _tent.get();
    const int lvl = tent ? tent->_pLvl() : 0;
    Debug::Log("MaxLevelReached _tent._pLvl:" + std::to_string(lvl) +
               " _resourceRequiredForLvl.Length:" + std::to_string(_resourceRequiredForLvl.size()));
    return tent && !tent->_isNeutral && tent->_pCapturedByPlayer() &&
           lvl >= static_cast<int>(_resourceRequiredForLvl.size());
}

void TentUpgrader::Load() {
    ShowCircle(true);
    const Tent* tent = _tent.get();
    if (!tent) return;
    if (!MaxLevelReached()) {
        // The full price is the default, so a place with no saved remainder starts unpaid.
        _resourceRequirements = Facade::GetInt(_pSaveKey(), GetResRequired(tent->_pLvl()));
    } else if (!_initialised) {
        ShowCircle(false);
        _resourceRequirements = -1;
        return;
    }
    if (_resourceRequirements > 0) UpdatePurchaseProgress();
}

void TentUpgrader::Save() {
    Facade::SetInt(_pSaveKey(), _resourceRequirements);
}

void TentUpgrader::OnTriggerEnter(platform::Collider* other) {
    if (!IsPlayer(other) || _resourceRequirements <= 0) return;
    if (const ScreenGame* hud = ScreenGame::_pInstance())
        _fromPos = hud->GetSlotPosition(_upgradeResourceSrc);
    if (_progressBubble) _progressBubble->Show();
}

void TentUpgrader::OnTriggerStay(platform::Collider* other) {
    if (IsPlayer(other)) TrySpendResourceToUpgradeTent();
}

void TentUpgrader::OnTriggerExit(platform::Collider* other) {
    if (!IsPlayer(other)) return;
    if (_progressBubble) _progressBubble->Hide();
    // The next visit starts with small portions again.
    _purchaseSpeed = _startPurchaseSpeed;
}

void TentUpgrader::TrySpendResourceToUpgradeTent() {
    if (MaxLevelReached() && _resourceRequirements != -1) {
        // The mark must be set before UpdatePurchaseProgress, which would otherwise take the full
        // bar for a paid level and upgrade once more. It also keeps this branch from running on
        // the next contact.
        _resourceRequirements = -1;
        if (_progressBubble) _progressBubble->Hide();
        ShowCircle(false);
        GameFlights::RecallAllIcons();
        UpdatePurchaseProgress();
        return;
    }
    if (!CircleShown() || TENT_UPGRADING_IN_PROGRESS || !_initialised) return;
    // The stock limits the portion, so a player with 2 left and a speed of 4.3 offers 2, not 5.
    const int qty = std::min(ResourceManager::GetResourceCount(_upgradeResourceSrc),
                             static_cast<int>(std::ceil(_purchaseSpeed)));
    if (_purchaseSpeed < SPEED_CAP) _purchaseSpeed *= SPEED_GROWTH;
    if (ResourceManager::TryGetResource(_upgradeResourceSrc, qty)) {
        _resourceRequirements -= qty;
        SendResource();
    }
}

void TentUpgrader::SendResource() {
    TENT_UPGRADING_IN_PROGRESS = true;
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_WHOOSH);
    // The upgrader can be destroyed while the icon flies, so the callback goes through a Ref and
    // does nothing if it is gone.
    platform::Ref<TentUpgrader> self(this);
    GameFlights::Fly(_fromPos, transform()->position(), 0.0f, 0.0f, FLIGHT_SPEED, 0.0f,
                     ResourceManager::ResourceToMoverType(_upgradeResourceSrc),
                     GameFlights::EAction::UI_TO_WORLD, [self](bool flown) {
                         if (TentUpgrader* upgrader = self.get()) upgrader->OnLanded(flown);
                     });
}

void TentUpgrader::OnLanded(bool flown) {
    const Vector3 at = transform()->position();
    // The shake and the impact effect need a completed flight and are left out in the first two
    // seconds of a level; the sound and the progress update below happen either way.
    if (flown && platform::Time::timeSinceLevelLoad() > 2.0f) {
        GameManager::ShakeCamera(1.5f, 0.375f, 2.75f);
        if (platform::GameObject* fx = ObjectPool::AllocateImpactPfxFromPool(at))
            ObjectPool::ReturnImpactPfxToPool(fx, 2.0f);
    }
    if (platform::AudioSource* source = AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_PLACE_HEAVY))
        source->pitch(platform::Random::Range(0.9f, 1.1f));
    if (ResourceManager::GetResourceCount(_upgradeResourceSrc) > 0)
        if (const ScreenGame* hud = ScreenGame::_pInstance())
            _fromPos = hud->GetSlotPosition(_upgradeResourceSrc);
    UpdatePurchaseProgress();
    // Cleared last, so no new portion can be taken while the tent is being upgraded above.
    TENT_UPGRADING_IN_PROGRESS = false;
}

void TentUpgrader::UpdatePurchaseProgress() {
    Tent* tent = _tent.get();
    if (!tent) return;
    const int top = std::max(0, static_cast<int>(_resourceRequiredForLvl.size()) - 1);
    // Capping the level at the last entry lets a finished tent pass here without the out-of-range
    // error.
    int a = GetResRequired(std::min(top, tent->_pLvl()));
    int x = std::max(0, _resourceRequirements);
    // With a price of 25 and 10 still owed the bar stands at 0.6 and the text reads "15/25". A
    // price of 0 counts as full.
    float slider = a > 0 ? 1.0f - static_cast<float>(x) / static_cast<float>(a) : 1.0f;
    // -1 marks the highest level reached: nothing is left to pay there.
    if (slider >= 1.0f && _resourceRequirements != -1 &&
        (tent->_pCapturedByPlayer() || tent->_isNeutral)) {
        tent->UpgradeTent();
        // The paid place starts from the full price when the tent is back at this level.
        Facade::DeleteKey(_pSaveKey());
        // Cleared before SetupTent so that spending stays blocked, and a Load at the highest level
        // hides the circle, until Setup has run again.
        _initialised = false;
        tent->SetupTent();
        // The level may have changed, so the price is read again and the bar is drawn empty, as
        // "0/60" for a price of 60.
        a = GetResRequired(std::min(top, tent->_pLvl()));
        slider = 0.0f;
        x = a;
    }
    if (_progressSlider) _progressSlider->value(slider);
    if (_progressFillBar) _progressFillBar->SetActive(slider > 0.0f);
    if (_progressText) _progressText->text(std::to_string(a - x) + "/" + std::to_string(a));
    if (tent->_isNeutral) {
        if (_lvlTitleText) _lvlTitleText->text("Capture");
        if (_lvlValueText) _lvlValueText->text("");
    } else {
        if (_lvlTitleText) _lvlTitleText->text("Lvl");
        // Levels count from 0 inside and from 1 on screen.
        if (_lvlValueText) _lvlValueText->text(std::to_string(tent->_pLvl() + 1));
    }
}

VEMLAK_REGISTER_TYPE(TentUpgrader, "TentUpgrader", "TentUpgrader") {
    using T = TentUpgrader;
    type.Base<platform::Behaviour>()
        .Field("_upgradeResourceSrc", &T::_upgradeResourceSrc)
        .Field("_resourceRequiredForLvl", &T::_resourceRequiredForLvl)
        .Field("_progressBubble", &T::_progressBubble)
        .Field("_progressText", &T::_progressText)
        .Field("_lvlTitleText", &T::_lvlTitleText)
        .Field("_lvlValueText", &T::_lvlValueText)
        .Field("_progressSlider", &T::_progressSlider)
        .Field("_progressFillBar", &T::_progressFillBar)
        .Field("_circle", &T::_circle);
}
