/*
 * Adds service state, payment, carried items and effects to CharacterBase. Outside code drives a
 * guest through Initialise, ChangeState and the action methods, while the overrides receive the
 * character and physics events. Two static accessors read the guest created last, whereas all
 * other accessors read the guest they are called on.
 */
#pragma once

#include <array>
#include <cstdint>

#include "game/CharacterBase.h"
#include "game/GameManagerParams.h"
#include "platform/core/EnumTable.h"
#include "platform/physics/CapsuleCollider.h"

// A forward declaration is enough for the reference below, but it requires the destructor to be
// defined in the .cpp file.
class AnimationEvents;

// A guest: a character with a service state. No behaviour of the id it is started with is
// ever added, so a guest stands where it came out.
class Customer : public CharacterBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Customer] ";
    // Applied to _baseMoveSpeed: a base of 1.5 walks fast at 3.927.
    static constexpr float WALK_FAST_FACTOR = 2.618f;

    // ChangeState accepts any value and checks no order, so callers are responsible for a sensible
    // sequence. Initialise sets SEARCHING_FOR_ANIMAL.
    enum class EServiceState : std::int32_t {
        NONE = 0,
        SEARCHING_FOR_ANIMAL = 1,
        MOVING_TO_QUEUE = 2,
        WAIT_TO_PAY = 3,
        PAID_LEAVING = 4
    };

    ~Customer() override;

    // Designer-set.
    platform::Ref<platform::GameObject> _deathPfx;
    platform::Ref<platform::GameObject> _bat;
    platform::Ref<platform::GameObject> _jacket;
    platform::Ref<platform::GameObject> _help;
    platform::Ref<platform::GameObject> _leavesDropPfx;
    platform::Ref<platform::Transform> _rightHand;
    platform::Ref<platform::CapsuleCollider> _capsule;

    // The guest created last.
    static Customer* _instance();

    EServiceState _pState() const { return _serviceState; }
    platform::Transform* _pRightHand() const { return _rightHand.get(); }
    // Set by the queue area's trigger and cleared by DropCoin, so read it before the drop.
    bool _pInQueueArea() const { return _inQueue; }
    bool _pHasPaid() const { return _hasPaid; }
    // The capsule of the guest created last, not the caller's own.
    static platform::CapsuleCollider* _pCapsule();

    void Initialise(BehaviourBase::EBehaviour initialBehaviour);
    // Writes only a different state.
    void ChangeState(EServiceState state);
    void TakeItem(platform::GameObject* item);
    void DropCoin(int multiplier);
    void DropTrapLeaves(bool drop);
    void ToggleBatActive(bool active);
    void WalkFastSpeed();
    void WalkNormalSpeed();
    void DestroySelf(float delay);
    // Looks at the help object's own active flag, so it can be true while a parent is inactive; it
    // is false when no help object is set.
    bool IsShowingHelp() const;
    void OnReturnToGuestPool();

    void TakeDamage(int damage, CharacterBase* attacker) override;
    void OnBehaviourStart(BehaviourBase::EBehaviour behaviour) override;
    void OnBehaviourFinish(BehaviourBase::EBehaviour behaviour) override;
    void Kill() override;
    void OnAttack();
    void OnWorldResetBegin();
    void OnWorldResetEnd();

protected:
    void CacheComponents() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider* other) override;

private:
    void OnGameStateChanged(GameManagerEGameState /*state*/) {}

    platform::Ref<AnimationEvents> _animationEvents;
    bool _wasAgentEnabledBeforeReset = false;
    // The normal speed as cached at set-up. A later direct change to _moveSpeed is lost at the
    // next WalkFastSpeed or WalkNormalSpeed call.
    float _baseMoveSpeed = 0.0f;
    EServiceState _serviceState = EServiceState::NONE;
    bool _inQueue = false;
    bool _hasPaid = false;
};

// Pairs each state with its text. A new state needs an entry and a larger array size.
template <>
struct platform::EnumTable<Customer::EServiceState> {
    using E = Customer::EServiceState;
    static constexpr std::array<EnumEntry<E>, 5> entries{
        {{E::NONE, "NONE"},
         {E::SEARCHING_FOR_ANIMAL, "SEARCHING_FOR_ANIMAL"},
         {E::MOVING_TO_QUEUE, "MOVING_TO_QUEUE"},
         {E::WAIT_TO_PAY, "WAIT_TO_PAY"},
         {E::PAID_LEAVING, "PAID_LEAVING"}}};
};
