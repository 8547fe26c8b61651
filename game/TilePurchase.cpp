// The tile's payment routine, its icon flights and landings, and the play-time unlock effects.

#include <algorithm>

#include "app/AudioHelper.h"
#include "app/HapticManager.h"
#include "game/CurrencyManager.h"
#include "game/FtueController.h"
#include "game/GameFlights.h"
#include "game/GameManager.h"
#include "game/ObjectPool.h"
#include "game/ResourceManager.h"
#include "game/ScreenGame.h"
#include "game/Tile.h"
#include "game/TileLocked.h"
#include "platform/core/Debug.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using platform::Vector3;

namespace {

// Also the delay before the first payment, since a pass waits first and pays afterwards.
constexpr float PASS_WAIT = 0.1f;
constexpr float PAYMENT_WAIT = 0.05f;
// The speed starts at 1 and is cut to a whole step. With coin entries alone, visits at 1, 1.2,
// 1.44 and 1.728 pay 1 coin, and the fifth, at about 2.07, is the first to pay 2.
constexpr float COIN_SPEED_GROWTH = 1.2f;
// Gentler than for coins: with resource entries alone, the eleventh visit, at about 2.06, is the
// first with a step of 2.
constexpr float RESOURCE_SPEED_GROWTH = 1.075f;
constexpr float FLIGHT_SPEED = 0.35f;
constexpr float LANDING_EFFECTS_LEVEL_TIME = 2.0f;
constexpr float UNLOCK_SFX_SPACING = 1.0f;
constexpr float SPAWN_FX_LIFETIME = 7.0f;

}  // namespace

// Makes one payment into each open entry, pass after pass, until the purchase stops, the tile
// unlocks or the generation moves on. The speed lives across passes and entries, so payments grow
// the longer the purchase runs.
platform::Routine Tile::PurchaseRoutine(int generation) {
    float speed = 1.0f;
    for (;;) {
        // Tested once per pass, so a change during a pass takes effect after its last entry. The
        // generation test ends an old routine even when _isPurchasing has been set again for a
        // newer one.
        if (!_isPurchasing || _pIsUnlocked() || generation != _purchaseGeneration) co_return;
        co_await platform::WaitForSeconds{PASS_WAIT};
        // The list is held for the pass: a load that replaces it cannot pull it away mid-visit.
        const TileResourceRequirements list = _runtimeResourceRequirements;
        // No list counts as no entries, and the pass then only waits.
        const std::size_t count = list ? list->size() : 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<ResourceRequirement> entry = (*list)[i];
            if (!entry || entry->_amount <= 0) continue;
            // Only a payment that went through costs the extra wait; entries the player cannot
            // afford are passed over at once.
            if (PayInto(*entry, speed)) co_await platform::WaitForSeconds{PAYMENT_WAIT};
        }
        co_yield nullptr;
    }
}

// Makes one payment and returns whether anything was paid. The step is limited by what the player
// holds, not by what is left to pay: an amount of 1 with a step of 2 and enough coins ends at -1,
// which the routine skips as paid.
bool Tile::PayInto(ResourceRequirement& entry, float& speed) {
    const ScreenGame* hud = ScreenGame::_pInstance();
    const int step = static_cast<int>(speed);
    if (entry._resourceType == GlobalDefines::EResourceType::COIN) {
        platform::Debug::Log("Purchase COIN");
        // Without a HUD the icon starts from the world origin.
        const Vector3 from = hud ? hud->_pCoinPosition() : Vector3::zero();
        const int payment = std::min(CurrencyManager::_pCoins(), step);
        // Growth comes before the check, so a visit that finds no coins still raises the next
        // step. Resources below work the same way.
        speed *= COIN_SPEED_GROWTH;
        if (payment < 1) return false;
        CurrencyManager::DeductCoins(payment);
        // The price falls here, as the icon departs; the landing then only plays effects and runs
        // the unlock check.
        entry._amount -= payment;
        SendCoin(from);
    } else {
        const Vector3 from = hud ? hud->GetSlotPosition(entry._resourceType) : Vector3::zero();
        // A type missing from the counts reads as none held.
        const int payment = std::min(ResourceManager::GetResourceCount(entry._resourceType), step);
        speed *= RESOURCE_SPEED_GROWTH;
        // TryGetResource takes the goods and can refuse, so the amount is lowered only after it
        // succeeds.
        if (payment < 1 || !ResourceManager::TryGetResource(entry._resourceType, payment))
            return false;
        entry._amount -= payment;
        SendResource(from, entry._resourceType);
    }
    if (_tileLocked) _tileLocked->DoScalePopAnimation();
    HapticManager::DoHaptic(eHapticType::SELECTION);
    return true;
}

void Tile::SendCoin(const Vector3& fromPos) {
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_WHOOSH);
    // The tile may be destroyed while the icon flies. The Ref then gives null and the landing is
    // dropped, where a captured this would dangle.
    platform::Ref<Tile> self(this);
    GameFlights::Fly(fromPos, transform()->position(), 0.0f, 0.0f, FLIGHT_SPEED, 0.0f,
                     GameFlights::EIcon::COIN, GameFlights::EAction::UI_TO_WORLD,
                     [self](bool flown) {
                         if (Tile* tile = self.get()) tile->OnIconLanded(flown, true);
                     });
}

void Tile::SendResource(const Vector3& fromPos, GlobalDefines::EResourceType resourceType) {
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_WHOOSH);
    platform::Ref<Tile> self(this);
    GameFlights::Fly(fromPos, transform()->position(), 0.0f, 0.0f, FLIGHT_SPEED, 0.0f,
                     ResourceManager::ResourceToMoverType(resourceType),
                     GameFlights::EAction::UI_TO_WORLD, [self](bool flown) {
                         if (Tile* tile = self.get()) tile->OnIconLanded(flown, false);
                     });
}

// A landing that ran at once (no icon flew) still lands in the world: the tile shakes and
// sounds as for a flown icon, so the payment is felt where it went.
void Tile::OnIconLanded(bool /*flown*/, bool coin) {
    const Vector3 at = transform()->position();
    // The shakes and the impact burst are held back early in a level; the sound and the unlock
    // check below run regardless.
    if (platform::Time::timeSinceLevelLoad() > LANDING_EFFECTS_LEVEL_TIME) {
        GameManager::ShakeCamera(1.5f, 0.25f, 5.0f);
        Shake(0.5f, 2.0f);
        if (platform::GameObject* fx = ObjectPool::AllocateImpactPfxFromPool(at))
            ObjectPool::ReturnImpactPfxToPool(fx, 2.0f);
    }
    // The sound pool sets every source's pitch afresh on each play, so this one does not leak.
    if (platform::AudioSource* source = AudioHelper::PlaySfx(
            coin ? GlobalDefines::AUDIO_SFX_COIN_SPEND : GlobalDefines::AUDIO_SFX_RESOURCE))
        source->pitch(platform::Random::Range(0.9f, 1.1f));
    TryUnlockOrRefreshUI(true);
}

void Tile::PlayUnlockEffects() {
    platform::Transform* t = transform();
    // The jump ends at the position read when it starts. Started again in mid-jump, it would leave
    // the tile resting in the air, so a tile already tweening keeps its motion.
    if (!platform::Tweens::IsTweening(t)) {
        platform::Tweens::Kill(t);
        t->localScale(Vector3::one());
        platform::TransformTweens::Jump(t, t->position(), 3.618f, 2, 0.5f);
        platform::Ref<platform::Transform> target(t);
        platform::TransformTweens::PunchScale(t, Vector3(0.75f, 0.75f, 0.75f), 0.75f, 10, 1.0f)
            ->OnComplete([target] {
                if (platform::Transform* tr = target.get()) tr->localScale(Vector3::one());
            });
    }
    if (_unlockedPfx) _unlockedPfx->Play();
    if (_spawnedFromBluePrint) {
        // The guard keeps later blueprints from reporting a first placement again.
        if (!FtueController::GetFirstBlueprintHasBeenPlaced())
            FtueController::FirstBlueprintPlaced();
        Shake(2.0f, 2.0f);
        SpawnFX();
    }
    if (!_masterTile) {
        const float now = platform::Time::time();
        // A dropped sound does not move the stored time: after a sound at 10.0, an unlock at 10.6
        // is silent and one at 11.1 plays.
        if (now - _lastUnlockSfxTime() > UNLOCK_SFX_SPACING) {
            AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_TILE_UNLOCK);
            _lastUnlockSfxTime() = now;
        }
    }
}

void Tile::SpawnFX() {
    if (!_spawnedPfx) return;
    // Made as a child of the tile, so the effect follows the jump.
    platform::GameObject* fx = platform::Instantiate(_spawnedPfx.get(), transform());
    if (fx) platform::Object::Destroy(fx, SPAWN_FX_LIFETIME);
}

// Routines stop with the object; the flag goes with them so paying can start again later.
void Tile::OnDisable() {
    _isPurchasing = false;
}
