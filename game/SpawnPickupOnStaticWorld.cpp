/*
 * Fills in the steps that SpinningPickup leaves to its kinds, for a coin or rock on the static
 * world. Allocation sets the auto-collect deadline and the coin amount, the jump aims along a
 * shared direction or beside the nearest open tile, and collection pays out and returns the object
 * to a pool. Multiplier, direction and effect count are process-wide. Invoke finds two methods by
 * name, so the strings here and in the registration must match.
 */
#include "game/SpawnPickupOnStaticWorld.h"

#include <string>

#include "foundation/StaticResets.h"
#include "game/CurrencyManager.h"
#include "game/ObjectPool.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

using platform::Vector3;

namespace {
struct Statics {
    int multiplier = 0;
    Vector3 direction;
    int fxCount = 0;
};
Statics& S() {
    return ResettableStatic<Statics>();
}
}  // namespace

int& SpawnPickupOnStaticWorld::MULTIPLIER() {
    return S().multiplier;
}

Vector3& SpawnPickupOnStaticWorld::DIRECTION() {
    return S().direction;
}

int& SpawnPickupOnStaticWorld::_currentSpawnPickupOnStaticWorldFXCount() {
    return S().fxCount;
}

bool SpawnPickupOnStaticWorld::ShowArrowOnAllocation() const {
    return _autoCollectionDelay == 0.0f || SpinningPickup::ShowArrowOnAllocation();
}

void SpawnPickupOnStaticWorld::OnAllocated() {
    _autoCollectTime = platform::Time::time() + _autoCollectionDelay;
    // Nothing sets the multiplier; a coin that sounds its gain adds at least one.
    _coinAmount = MULTIPLIER() > 0 ? MULTIPLIER() : 1;
}

bool SpawnPickupOnStaticWorld::ShouldJump() {
    // The first use jumps; once AfterSpin has set _autoCollect, later uses stay where they are
    // placed. The two draws are summed, so waits near the middle are likelier: draws of 0.5 and
    // 0.5 give 0.5 s.
    if (_autoCollectionDelay > 0.0f && _autoCollect) {
        ToggleTrailRenderer(false);
        const float r1 = platform::Random::value();
        const float r2 = platform::Random::value();
        Invoke("MakeCollectable", (r1 + r2) * 0.375f + 0.125f);
        return false;
    }
    return true;
}

bool SpawnPickupOnStaticWorld::TryGetTarget(Vector3& target) const {
    // A zero direction means none is set, and the tile-based target is used instead.
    if (DIRECTION() != Vector3::zero()) {
        target = transform()->position() + DIRECTION() * 3.5f;
        return true;
    }
    return NearTileTarget(target);
}

void SpawnPickupOnStaticWorld::AfterSpin() {
    // Update calls this before it asks IsAutoCollecting, so the flight starts in the same frame. A
    // delay of 0 never sets the flag.
    if (!_autoCollect && _autoCollectionDelay > 0.0f && platform::Time::time() > _autoCollectTime)
        _autoCollect = true;
}

void SpawnPickupOnStaticWorld::Collect() {
    // The effect is placed at the pickup's position, so this comes before the object goes back to
    // its pool.
    BeginCollect(_currentSpawnPickupOnStaticWorldFXCount(), "SpawnPickupOnStaticWorldFXFinished");
    if (spawnItem == ESpawnItemType::ROCK) {
        ObjectPool::ReturnRockFragmentToPool(gameObject(), 0.0f);
    } else {
        CurrencyManager::AddCoin(transform()->position(), _coinAmount);
        ObjectPool::ReturnCoinToPool(gameObject(), 0.0f);
    }
    _isCollected = true;
}

void SpawnPickupOnStaticWorld::SpawnPickupOnStaticWorldFXFinished() {
    // Balances the increment in BeginCollect, which schedules one such call for each effect it
    // counts.
    --_currentSpawnPickupOnStaticWorldFXCount();
    platform::Debug::Log(std::string(DEBUG_LOG_PREFIX) + "_SpawnPickupOnStaticWorldFXCount: " +
                         std::to_string(_currentSpawnPickupOnStaticWorldFXCount()));
}

VEMLAK_REGISTER_TYPE(SpawnPickupOnStaticWorld, "SpawnPickupOnStaticWorld",
                     "SpawnPickupOnStaticWorld") {
    using T = SpawnPickupOnStaticWorld;
    type.Base<platform::Behaviour>()
        .Field("_visual", &T::_visual)
        .Field("_rotateSpeed", &T::_rotateSpeed)
        .Field("_trailRenderer", &T::_trailRenderer)
        .Field("_ftueArrow", &T::_ftueArrow)
        .Field("spawnItem", &T::spawnItem)
        .Field("_autoCollectionDelay", &T::_autoCollectionDelay)
        .Method("SpawnPickupOnStaticWorldFXFinished", &T::SpawnPickupOnStaticWorldFXFinished)
        .Method("MakeCollectable", &T::MakeCollectable);
}
