#pragma once

#include <memory>
#include <vector>

#include "game/BehaviourBase.h"
#include "game/IDamageable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshTypes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

class Tile;

// The shared base of the game's characters: a navigation agent, an animator, a renderer,
// health with a damage event, optional effects, and a list of owned behaviours of which at
// most one is current. The engine has no skinned meshes: `_render` is the first mesh
// renderer among the children.
class CharacterBase : public platform::Behaviour, public IDamageable {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[CharacterBase] ";

    CharacterBase() = default;
    ~CharacterBase() override;

    // Designer-set.
    float _moveSpeed = 17.0f;
    platform::Ref<platform::Transform> _visual;
    platform::Ref<platform::ParticleSystem> _feetDustPfx;
    platform::Ref<platform::ParticleSystem> _takeDamagePfx;
    platform::Ref<platform::ParticleSystem> _landingDustPfx;
    platform::Ref<platform::GameObject> _progressDial;
    platform::Ref<platform::Image> _progressDialFill;

    platform::Event<> _OnTakeDamage;

    // IDamageable. No lower bound on health; dead is 0 or less.
    int _pHealth() const override { return _currentHealth; }
    void TakeDamage(int damage, CharacterBase* attacker) override;

    platform::MeshRenderer* _pRender() const { return _render.get(); }
    platform::NavMeshAgent* _pNavMeshAgent() const { return _navMeshAgent.get(); }
    platform::Animator* _pAnimator() const { return _animator.get(); }
    platform::Transform* _pTransform() const { return _transform.get(); }
    platform::Transform* _pVisualTransform() const { return _visual.get(); }
    float _pMoveSpeed() const { return _moveSpeed; }
    platform::Vector3 _pPosition() const;
    platform::Vector3 _pLocalPosition() const;
    CharacterBase* _pEnemy() const { return _enemy.get(); }
    Tile* _pWorkTile() const { return _workTile.get(); }
    Tile* _pTileUnderFoot() const { return _tileUnderFoot.get(); }
    virtual bool _pIsDead() const { return _currentHealth <= 0; }

    // Makes a behaviour of class T and adds it to the owned list.
    template <typename T>
    T* InitialiseAndAddBehaviour(bool requiresUpdate) {
        auto behaviour = std::make_unique<T>();
        T* raw = behaviour.get();
        raw->Initialise(this, requiresUpdate);
        _behaviours.push_back(std::move(behaviour));
        return raw;
    }

    // Finishes the current behaviour, then begins the first owned one with the id.
    virtual bool TryStartBehaviour(BehaviourBase::EBehaviour behaviour,
                                   const std::vector<platform::Boxed>& parameters = {});
    virtual void FinishCurrentBehaviour();
    virtual void AbortCurrentBehaviour();
    virtual void OnBehaviourStart(BehaviourBase::EBehaviour /*id*/) {}
    virtual void OnBehaviourFinish(BehaviourBase::EBehaviour id);
    virtual void OnAbortBehaviour(BehaviourBase::EBehaviour id);
    BehaviourBase::EBehaviour GetBehaviour() const;
    BehaviourBase* _pCurrentBehaviour() const { return _currentBehaviour; }

    virtual void SetNavMeshAgentAreaMask(int mask);
    void SetNavAgentAreaMask(int layerMask);
    void SetNavAgentSpeed(float speed);
    virtual void ResetAnimatorLocalTransform();
    virtual void ResetAnimatorLocalTransformOverTime();
    // On: warps to the current position first, unless already on.
    virtual void ToggleNavAgent(bool isEnabled);
    virtual void ToggleNavAgentUpdateRotation(bool isEnabled);
    virtual void SetNavAgentDestination(const platform::Vector3& destination);
    virtual void ToggleFeetDust(bool isActive);
    virtual void ToggleProgressDial(bool isActive);
    virtual void UpdateProgressDial(float amount);
    void PlayLandingDustPfx();
    void PlayHayLandingDustPfx();
    void SetEnemy(CharacterBase* enemy) { _enemy = platform::Ref<CharacterBase>(enemy); }
    virtual void Kill() {}
    virtual void ResetAnimatorParams();
    virtual void UpdateLocomotion(float /*deltaTime*/) {}
    virtual bool UpdateCheckForStation() { return false; }
    virtual void UpdateCheckForTrainCarriage() {}
    virtual void UpdateTileUnderFoot() {}
    virtual void UpdateTilePurchasing() {}
    virtual void SetIdle() {}
    virtual void SetMove() {}

protected:
    // The creation hook; overrides call the base's.
    virtual void CacheComponents();
    void Awake() final { CacheComponents(); }
    // A character's destruction finishes its current behaviour, so no update of a freed
    // behaviour stays with the dispatcher.
    void OnDestroy() override;

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::MeshRenderer> _render;
    platform::Ref<platform::NavMeshAgent> _navMeshAgent;
    std::vector<std::unique_ptr<BehaviourBase>> _behaviours;
    BehaviourBase* _currentBehaviour = nullptr;
    platform::Ref<platform::Transform> _transform;
    platform::Ref<CharacterBase> _enemy;
    platform::Ref<Tile> _workTile;
    platform::Ref<Tile> _tileUnderFoot;
    int _currentHealth = 0;
    std::unique_ptr<platform::NavMeshPath> _path;
};
