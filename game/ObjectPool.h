#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "app/InitialisationProxy.h"
#include "app/InitialisationState.h"
#include "foundation/TemplatePool.h"
#include "foundation/ZarvikSceneSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// The game's service for short-lived effects and pickable world objects: one template pool
// per kind, a static allocate and a delayed return per kind. A return hands the object back
// after its delay through a routine on this object, so a caller can fire an effect and
// forget it; a delay of 0 still waits for the routine. Pending returns stop with this
// object: deactivated or destroyed before the delay ran out, the object is never returned.
// Delayed calls by method name are the other lifetime: they end only with their component.
class ObjectPool : public ZarvikSceneSingleton<ObjectPool>, public InitialisationProxy::ITarget {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ObjectPool] ";

    // The kinds, in field order.
    enum class Kind : std::int32_t {
        IMPACT,
        ZOMBIE,
        ZOMBIE_BLOOD,
        TEXT_FEEDBACK,
        TREE_LEAVES,
        PICKUP,
        POOF,
        ROCK_IMPACT,
        ZOMBIE_HIT,
        COIN,
        ROCK_FRAGMENT,
        COUNT
    };

    // Designer-set.
    platform::Ref<TemplatePool> _impactPfxPool;
    platform::Ref<TemplatePool> _zombiePool;
    platform::Ref<TemplatePool> _zombieBloodPool;
    platform::Ref<TemplatePool> _textFeedbackPool;
    platform::Ref<TemplatePool> _treeLeavesPool;
    platform::Ref<TemplatePool> _pickupPool;
    platform::Ref<TemplatePool> _poofPool;
    platform::Ref<TemplatePool> _rockImpactFXPool;
    platform::Ref<platform::GameObject> _lowFidelityPickupTemplate;
    platform::Ref<TemplatePool> _zombieHitPool;
    platform::Ref<platform::GameObject> _lowFidelityZombieHitTemplate;
    platform::Ref<TemplatePool> _coinPool;
    platform::Ref<TemplatePool> _rockFragmentPool;

    using Pos = std::optional<platform::Vector3>;
    using Rot = std::optional<platform::Quaternion>;

    static platform::GameObject* AllocateImpactPfxFromPool(Pos p = {}, Rot r = {},
                                                           platform::Transform* parent = nullptr);
    static platform::GameObject* AllocateZombieFromPool(Pos p = {}, Rot r = {},
                                                        platform::Transform* parent = nullptr);
    static platform::GameObject* AllocateZombieBloodFromPool(Pos p = {}, Rot r = {},
                                                             platform::Transform* parent = nullptr);
    static platform::GameObject* AllocateTextFeedbackFromPool(
        Pos p = {}, Rot r = {}, platform::Transform* parent = nullptr);
    static platform::GameObject* AllocateTreeLeavesFromPool(Pos p = {}, Rot r = {},
                                                            platform::Transform* parent = nullptr);
    static platform::GameObject* AllocateRockImpactPfxFromPool(
        Pos p = {}, Rot r = {}, platform::Transform* parent = nullptr);
    static platform::GameObject* AllocatePoofPfxFromPool(Pos p = {}, Rot r = {},
                                                         platform::Transform* parent = nullptr);
    static platform::GameObject* AllocatePickupPfxFromPool(Pos p = {}, Rot r = {},
                                                           platform::Transform* parent = nullptr);
    static platform::GameObject* AllocateZombieHitPfxFromPool(
        Pos p = {}, Rot r = {}, platform::Transform* parent = nullptr);
    static platform::GameObject* AllocateCoinFromPool(Pos p = {}, Rot r = {},
                                                      platform::Transform* parent = nullptr);
    static platform::GameObject* AllocateRockFragmentCoinFromPool(
        Pos p = {}, Rot r = {}, platform::Transform* parent = nullptr);

    static void ReturnImpactPfxToPool(platform::GameObject* obj, float delay);
    static void ReturnZombieBloodToPool(platform::GameObject* obj, float delay);
    static void ReturnTextFeedbackToPool(platform::GameObject* obj, float delay);
    static void ReturnTreeLeavesToPool(platform::GameObject* obj, float delay);
    static void ReturnRockImpactToPool(platform::GameObject* obj, float delay);
    static void ReturnPoofPfxToPool(platform::GameObject* obj, float delay);
    static void ReturnPickupPfxToPool(platform::GameObject* obj, float delay);
    static void ReturnZombieHitPfxToPool(platform::GameObject* obj, float delay);
    static void ReturnCoinToPool(platform::GameObject* obj, float delay);
    static void ReturnRockFragmentToPool(platform::GameObject* obj, float delay);
    // At once.
    static void ReturnZombieToPool(platform::GameObject* obj);

    static int _pNumZombies();

    // The start-up job.
    InitialisationState _pInitialisationState() const override { return _initialisationState; }
    void _pInitialisationState(InitialisationState value) override { _initialisationState = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initialisationState; }

private:
    TemplatePool* PoolOf(Kind kind) const;
    static platform::GameObject* Allocate(Kind kind, Pos p, Rot r, platform::Transform* parent);
    static void ReturnDelayed(Kind kind, platform::GameObject* obj, float delay);
    static platform::Routine ReturnAfter(platform::Ref<TemplatePool> pool,
                                         platform::Ref<platform::GameObject> obj,
                                         platform::Vector3 scale, float delay, bool checkExists,
                                         bool restoreScale);
    void SwapToLowFidelity(TemplatePool* pool, const platform::Ref<platform::GameObject>& lowFi);

    int _numZombies = 0;
    // The local scale of each tree-leaves instance when it was handed out, by instance id.
    std::unordered_map<int, platform::Vector3> _allocatedLeavesScale;
    InitialisationState _initialisationState = InitialisationState::WAITING_TO_START;
};
