#pragma once

#include <array>
#include <cstdint>

#include "game/SpinningPickup.h"
#include "platform/core/EnumTable.h"

// A pooled coin or rock pickup on the static world, optionally collected by itself: after
// _autoCollectionDelay it flies to the player from wherever he is.
class SpawnPickupOnStaticWorld : public SpinningPickup {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[SpawnPickupOnStaticWorld] ";
    enum class ESpawnItemType : std::int32_t { COIN = 0, ROCK = 1 };

    // Designer-set.
    ESpawnItemType spawnItem = ESpawnItemType::COIN;
    float _autoCollectionDelay = 0.0f;

    // Process-wide. Coins a COIN pickup adds, when above 0 (else one); the jump direction.
    static int& MULTIPLIER();
    static platform::Vector3& DIRECTION();
    static int& _currentSpawnPickupOnStaticWorldFXCount();

    void Collect() override;
    void SpawnPickupOnStaticWorldFXFinished();
    void MakeCollectable() { _isCollectable = true; }
    bool _pAutoCollect() const { return _autoCollect; }
    int _pCoinAmount() const { return _coinAmount; }

protected:
    const char* MarkerName() const override { return "SpawnPickupOnStaticWorld Position Marker"; }
    bool ShowArrowOnAllocation() const override;
    void OnAllocated() override;
    bool ShouldJump() override;
    bool TryGetTarget(platform::Vector3& target) const override;
    bool IsAutoCollecting() const override { return _autoCollect; }
    void AfterSpin() override;

private:
    float _autoCollectTime = 0.0f;
    // Kept across uses of the pooled object: a second use skips the jump.
    bool _autoCollect = false;
    int _coinAmount = 0;
};

template <>
struct platform::EnumTable<SpawnPickupOnStaticWorld::ESpawnItemType> {
    using E = SpawnPickupOnStaticWorld::ESpawnItemType;
    static constexpr std::array<EnumEntry<E>, 2> entries{{{E::COIN, "COIN"}, {E::ROCK, "ROCK"}}};
};
