/*
 * Takes one pickup from touch to credit: OnTriggerEnter filters contacts and calls Collect, which
 * plays the feedback and schedules AddToInventory, which credits one unit through ResourceManager
 * and gives the object back. The _collected flag holds off further contacts until the pool hands
 * the object out again. Apart from that, FixedUpdate matches the FTUE arrow to the current stage.
 */
#include "game/ResourcePickup.h"

#include "app/AudioHelper.h"
#include "app/HapticManager.h"
#include "game/FtueController.h"
#include "game/GameManager.h"
#include "game/ObjectPool.h"
#include "game/ResourceManager.h"
#include "platform/core/TypeRegistry.h"

// NONE leaves the stage already set in place, so a caller can pass it without wiping the
// designer's choice.
void ResourcePickup::Setup(bool isColliderEnabled, bool showFtueArrow,
                           FtueStageModifier::EFtueStageType stageType) {
    if (_collider) _collider->enabled(isColliderEnabled);
    ToggleFtueArrow(showFtueArrow);
    if (stageType != FtueStageModifier::EFtueStageType::NONE) _ftueStageType = stageType;
}

void ResourcePickup::ToggleFtueArrow(bool isActive) {
    if (_ftueArrow) _ftueArrow->SetActive(isActive);
}

void ResourcePickup::OnTriggerEnter(platform::Collider* other) {
    if (_collected || !other || !other->gameObject()->CompareTag("Player")) return;
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_PICKUP);
    Collect();
}

void ResourcePickup::Collect() {
    if (_collected) return;
    _collected = true;
    HapticManager::DoHaptic(eHapticType::SELECTION);
    if (platform::GameObject* fx = ObjectPool::AllocatePickupPfxFromPool(transform()->position()))
        ObjectPool::ReturnPickupPfxToPool(fx, 3.0f);
    GameManager::ShakeCamera(0.75f, 0.25f, 5.0f);
    // Scheduled by name, so the string must match the method registered at the foot. The object
    // has to stay out of the pool until then, since AddToInventory reads its type and position.
    Invoke("AddToInventory", _addToInvDelay);
    _OnCollected.Invoke(this);
}

void ResourcePickup::AddToInventory() {
    ResourceManager::AddResource(_resourceType, 1, transform()->position(), true);
    ReturnToPool();
}

void ResourcePickup::ReturnToPool() {
    if (TemplatePool* pool = _pool.get())
        pool->ReturnToPool(platform::Ref(gameObject()));
    else
        platform::Object::Destroy(gameObject());
}

void ResourcePickup::FixedUpdate() {
    // With stage NONE the arrow stays as Setup or ToggleFtueArrow left it; with a stage set, their
    // choice lasts only until the next fixed step.
    if (!_ftueArrow || _ftueStageType == FtueStageModifier::EFtueStageType::NONE) return;
    const bool show = FtueController::_pFtueStageType() == _ftueStageType;
    if (_ftueArrow->activeSelf() != show) _ftueArrow->SetActive(show);
}

void ResourcePickup::OnInstantiated(TemplatePool* pool) {
    _pool = platform::Ref(pool);
}

VEMLAK_REGISTER_TYPE(ResourcePickup, "ResourcePickup", "ResourcePickup") {
    using T = ResourcePickup;
    type.Base<platform::Behaviour>()
        .Field("_resourceType", &T::_resourceType)
        .Field("_ftueArrow", &T::_ftueArrow)
        .Field("_collider", &T::_collider)
        .Field("_addToInvDelay", &T::_addToInvDelay)
        .Field("_ftueStageType", &T::_ftueStageType)
        .Method("AddToInventory", &T::AddToInventory);
}
