/*
 * Sets the player up for walking when the behaviour begins, then on each update calls three
 * character hooks in a fixed order: locomotion, tile under foot, tile purchase.
 */
#include "game/BehaviourPlayerMoveOnWorld.h"

#include "game/CharacterBase.h"
#include "game/FixedWorld.h"
#include "game/GameManager.h"

void BehaviourPlayerMoveOnWorld::Begin(const std::vector<platform::Boxed>& parameters) {
    BehaviourBase::Begin(parameters);
    if (!_character) return;
    _character->ResetAnimatorLocalTransform();
    _character->SetMove();
    GameManager* manager = GameManager::_pInstance();
    if (FixedWorld* world = manager ? manager->_pStaticWorld() : nullptr)
        _character->SetNavMeshAgentAreaMask(world->GetNavMeshLayerMask());
    GameManager::inputMoveFrac() = 1.0f;
    GameManager::SwitchCamera(GameManager::ECamera::FOLLOW);
    GameManager::ToggleAllTileLockedVisuals(true);
}

void BehaviourPlayerMoveOnWorld::OnUpdate(float deltaTime) {
    if (!_character) return;
    // Locomotion comes first, so the tile lookup and the purchase after it work from this frame's
    // position.
    _character->UpdateLocomotion(deltaTime);
    _character->UpdateTileUnderFoot();
    _character->UpdateTilePurchasing();
}
