#pragma once

#include "foundation/TemplatePool.h"
#include "game/FtueStageModifier.h"
#include "game/GlobalDefines.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

// A resource lying in the world, collected when the player touches it; it counts after
// _addToInvDelay and its icon's flight. It collects once per hand-out from its pool (once
// per life for a scene object), however often the player walks through it meanwhile.
class ResourcePickup : public platform::Behaviour, public TemplatePool::IPoolCallbacks {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ResourcePickup] ";

    // Designer-set.
    GlobalDefines::EResourceType _resourceType = GlobalDefines::EResourceType::WOOD;
    platform::Ref<platform::GameObject> _ftueArrow;
    platform::Ref<platform::Collider> _collider;
    float _addToInvDelay = 0.0f;
    FtueStageModifier::EFtueStageType _ftueStageType = FtueStageModifier::EFtueStageType::NONE;

    platform::Event<ResourcePickup*> _OnCollected;

    GlobalDefines::EResourceType _pResourceType() const { return _resourceType; }
    void _pResourceType(GlobalDefines::EResourceType value) { _resourceType = value; }
    bool _pIsCollected() const { return _collected; }

    void Setup(bool isColliderEnabled, bool showFtueArrow,
               FtueStageModifier::EFtueStageType stageType);
    void ToggleFtueArrow(bool isActive);
    void Collect();
    void AddToInventory();
    void ReturnToPool();

    void OnInstantiated(TemplatePool* pool) override;
    void OnAllocatedFromPool() override { _collected = false; }
    void OnReturnToPool() override { _OnCollected.Clear(); }

    // Trigger hook, public so a contact can be handed in directly.
    void OnTriggerEnter(platform::Collider* other) override;

protected:
    void FixedUpdate() override;

private:
    platform::Ref<TemplatePool> _pool;
    bool _collected = false;
};
