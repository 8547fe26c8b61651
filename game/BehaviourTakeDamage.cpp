/*
 * Knocks the character back: Begin turns the navigation agent off, looks for a landing point on
 * the mesh and starts a jump tween, whose end calls Complete to turn the agent on and finish. When
 * no landing point is found, Complete runs at once, so the behaviour is already over when Begin
 * returns.
 */
#include "game/BehaviourTakeDamage.h"

#include "game/CharacterBase.h"
#include "game/FixedWorld.h"
#include "game/GameManager.h"
#include "game/GlobalDefines.h"
#include "platform/tween/TransformTweens.h"

using platform::Vector3;

void BehaviourTakeDamage::Begin(const std::vector<platform::Boxed>& parameters) {
    BehaviourBase::Begin(parameters);
    _deathFX = false;
    if (!_character) return;
    _character->StopAllCoroutines();
    _character->ToggleNavAgent(false);
    if (platform::Animator* animator = _character->_pAnimator()) {
        animator->SetTrigger(GlobalDefines::Anim().ANIM_TAKE_DAMAGE);
        animator->SetBool(GlobalDefines::Anim().ANIM_IS_ATTACKING, false);
    }
    platform::Transform* t = _character->transform();
    // From z = 10, facing +z, the target is z = 6.
    const Vector3 target = _character->_pPosition() - t->forward() * 4.0f;
    GameManager* manager = GameManager::_pInstance();
    FixedWorld* world = manager ? manager->_pStaticWorld() : nullptr;
    // Without a world the mask is -1, all bits set, so it excludes no area.
    const int mask = world ? world->GetNavMeshLayerMask() : -1;
    Vector3 landing;
    if (!GameManager::TryGetValidPositionOnNavMesh(target, 5.0f, mask, landing)) {
        Complete();
        return;
    }
    // The tween dies quietly with the character, so its completion never runs on a freed
    // behaviour.
    platform::TransformTweens::Jump(t, landing, 2.0f, 1, 0.25f)
        ->SetEase(platform::Ease::Linear)
        .OnComplete([this] { Complete(); });
}

void BehaviourTakeDamage::Complete() {
    if (_character) _character->ToggleNavAgent(true);
    Finish();
}
