#pragma once

#include <functional>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace ZarvikEngine::Destruction {

// Breaks its object into physics fragments, with a haptic bump and a camera shake, when
// the "Player" first runs into it or enters its trigger; code may also call Destruct
// directly, which bumps and shakes each time (the object itself breaks once).
//
// The camera shake and the rock-fragment coins are the game's: it hands them in as its
// code loads (GameManager::ShakeCamera, ObjectPool::AllocateRockFragmentCoinFromPool).
// Until then the shake does nothing and no coin is dropped.
class Destructable : public platform::Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    using DShakeCamera = std::function<void(float intensity, float duration, float frequency)>;
    using DAllocateRockFragmentCoin = std::function<platform::GameObject*(
        std::optional<platform::Vector3> position, std::optional<platform::Quaternion> rotation,
        platform::Transform* parent)>;
    static void SetShakeCamera(DShakeCamera shake);
    static void SetRockFragmentCoinAllocator(DAllocateRockFragmentCoin allocate);

    Destructable() = default;

    bool _isDestroyed = false;

    // impactObj is not used.
    void Destruct(platform::GameObject* impactObj);
    // A rock-fragment coin from the game's effect pools at this object's position.
    void DropRockFragment();

protected:
    void OnCollisionEnter(platform::Collision* collision) override;
    void OnTriggerEnter(platform::Collider* other) override;
};

}  // namespace ZarvikEngine::Destruction
