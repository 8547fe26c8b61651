/*
 * Picks where a coin jumps to and turns a pickup into a payment. Collect starts the effect,
 * launches the coins towards the balance and gives the object back to its pool; CoinFXFinished
 * later lowers the shared effect count. That count lives in a resettable static, so all coins work
 * on the same number.
 */
#include "game/Coin.h"

#include <string>

#include "foundation/StaticResets.h"
#include "game/CurrencyManager.h"
#include "game/ObjectPool.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"

using platform::Vector3;

namespace {
struct Statics {
    int fxCount = 0;
};
Statics& S() {
    return ResettableStatic<Statics>();
}
}  // namespace

int& Coin::_currentCoinFXCount() {
    return S().fxCount;
}

bool Coin::TryGetTarget(Vector3& target) const {
    // A zero _direction means that no direction was set, and the nearest tile is searched for
    // instead.
    if (_direction != Vector3::zero()) {
        target = GridTarget(transform()->position(), _direction);
        return true;
    }
    return NearTileTarget(target);
}

void Coin::Collect() {
    // The string must match the method name registered at the end, so rename both together.
    BeginCollect(_currentCoinFXCount(), "CoinFXFinished");
    // The position is read here, before the coin goes back to the pool.
    CurrencyManager::AddCoin(transform()->position(), _multiplier);
    ObjectPool::ReturnCoinToPool(gameObject(), 0.0f);
    _isCollected = true;
}

void Coin::CoinFXFinished() {
    --_currentCoinFXCount();
    platform::Debug::Log(std::string(DEBUG_LOG_PREFIX) +
                         "_coinFXCount: " + std::to_string(_currentCoinFXCount()));
}

VEMLAK_REGISTER_TYPE(Coin, "Coin", "Coin") {
    using T = Coin;
    type.Base<platform::Behaviour>()
        .Field("_visual", &T::_visual)
        .Field("_rotateSpeed", &T::_rotateSpeed)
        .Field("_trailRenderer", &T::_trailRenderer)
        .Field("_ftueArrow", &T::_ftueArrow)
        .Field("_multiplier", &T::_multiplier)
        .Field("_direction", &T::_direction)
        .Method("CoinFXFinished", &T::CoinFXFinished);
}
