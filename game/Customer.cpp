/*
 * Runs a guest's life from pool to pool. CacheComponents hooks the animation and game-state
 * events, and OnDestroy unhooks them; between the two, Initialise puts a guest into service and
 * OnReturnToGuestPool parks it again. Attacks arrive as an animation event, and payment leaves as
 * a pooled coin whose settings travel through shared statics. The guest cached last is also
 * reachable through _instance().
 */
#include "game/Customer.h"

#include "foundation/StaticResets.h"
#include "game/AnimationEvents.h"
#include "game/GameManager.h"
#include "game/GlobalDefines.h"
#include "game/GuestManager.h"
#include "game/ObjectPool.h"
#include "game/SpawnPickupOnStaticWorld.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

using platform::Vector3;

namespace {
// One slot for the whole process, overwritten by each guest in CacheComponents.
platform::Ref<Customer>& LastCreated() {
    return ResettableStatic<platform::Ref<Customer>>();
}
}  // namespace

// Defined here, where AnimationEvents is a complete type; the header only declares it.
Customer::~Customer() = default;

Customer* Customer::_instance() {
    return LastCreated().get();
}

platform::CapsuleCollider* Customer::_pCapsule() {
    Customer* last = _instance();
    return last ? last->_capsule.get() : nullptr;
}

void Customer::CacheComponents() {
    CharacterBase::CacheComponents();
    LastCreated() = platform::Ref(this);
    // The true argument includes inactive children, so a model that is switched off is still
    // found.
    _animationEvents = platform::Ref(gameObject()->GetComponentInChildren<AnimationEvents>(true));
    if (_animationEvents) _animationEvents->_OnAttack.Add({this, &Customer::OnAttack});
    ToggleProgressDial(false);
    ToggleBatActive(false);
    GameManager::_OnGameStateChanged().Add({this, &Customer::OnGameStateChanged});
    // Taken once as the reference for both walking speeds, so the base class must have set up
    // _moveSpeed by now.
    _baseMoveSpeed = _moveSpeed;
}

void Customer::OnDestroy() {
    // Each hook made in CacheComponents is removed here, since a delegate left behind would call
    // into a destroyed guest.
    if (_animationEvents) _animationEvents->_OnAttack.Remove({this, &Customer::OnAttack});
    GameManager::_OnGameStateChanged().Remove({this, &Customer::OnGameStateChanged});
    CharacterBase::OnDestroy();
}

void Customer::Initialise(BehaviourBase::EBehaviour initialBehaviour) {
    // Brings the agent to where the transform already stands, since a pooled guest may have been
    // moved without it. It comes before the behaviour starts, so that begins from the right place.
    if (_navMeshAgent) _navMeshAgent->Warp(transform()->position());
    _inQueue = false;
    _serviceState = EServiceState::SEARCHING_FOR_ANIMAL;
    TryStartBehaviour(initialBehaviour);
}

void Customer::ChangeState(EServiceState state) {
    if (_serviceState != state) _serviceState = state;
}

void Customer::TakeItem(platform::GameObject* item) {
    // Leaves before the animator is touched, so a missing item never sets the carrying flag.
    if (!item) {
        platform::Debug::LogError(std::string(DEBUG_LOG_PREFIX) + " TakeItem: NULL", this);
        return;
    }
    const auto& anim = GlobalDefines::Anim();
    if (_animator) _animator->Play(anim.ANIM_IS_SITTING);
    platform::Transform* t = item->transform();
    t->localPosition({0.0f, 3.5f, 0.0f});
    // Keeps the item's world pose while changing its parent, which rewrites the local values; the
    // scaling below must therefore come after it. A local scale of 1 at that point becomes 0.618.
    t->SetParent(_rightHand.get(), true);
    t->localScale(t->localScale() * 0.618f);
    // Turns only an item whose local y angle is exactly 0, so one that already has a heading keeps
    // it.
    if (t->localEulerAngles().y == 0.0f) t->Rotate({-90.0f, -10.0f, -70.0f});
    if (_animator) _animator->SetBool(anim.ANIM_IS_CARRYING, true);
}

// The drop sets the static-world pickups' shared amount and, from the queue, their jump
// direction (north); the coin itself comes from the effect pools.
void Customer::DropCoin(int multiplier) {
    // The shared values must be set before the coin is allocated, so that they are in place when
    // it comes out.
    SpawnPickupOnStaticWorld::MULTIPLIER() = multiplier;
    if (_inQueue) SpawnPickupOnStaticWorld::DIRECTION() = Vector3::forward();
    ObjectPool::AllocateCoinFromPool(transform()->position());
    // The queue direction applies to one drop: a second one doesn't set it unless the guest has
    // entered the queue area again.
    _inQueue = false;
}

void Customer::DropTrapLeaves(bool drop) {
    if (_leavesDropPfx) _leavesDropPfx->SetActive(drop);
}

void Customer::ToggleBatActive(bool active) {
    if (_bat) _bat->SetActive(active);
}

void Customer::WalkFastSpeed() {
    // Multiplies the base speed, not the current one, so repeated calls don't add up: a base of 2
    // gives 5.236 each time.
    _moveSpeed = _baseMoveSpeed * WALK_FAST_FACTOR;
}

void Customer::WalkNormalSpeed() {
    _moveSpeed = _baseMoveSpeed;
}

void Customer::DestroySelf(float delay) {
    platform::Object::Destroy(gameObject(), delay);
}

bool Customer::IsShowingHelp() const {
    return _help && _help->activeSelf();
}

// Clears the payment flag here, as Initialise doesn't touch it. The guest is deactivated even when
// there is no parking place to move it to.
void Customer::OnReturnToGuestPool() {
    _hasPaid = false;
    gameObject()->SetActive(false);
    if (platform::Transform* parking = GuestManager::GetTransform())
        transform()->position(parking->position());
}

void Customer::TakeDamage(int damage, CharacterBase* attacker) {
    CharacterBase::TakeDamage(damage, attacker);
    platform::Debug::Log(std::string(DEBUG_LOG_PREFIX) + " Take Damage", this);
}

void Customer::OnBehaviourStart(BehaviourBase::EBehaviour behaviour) {
    CharacterBase::OnBehaviourStart(behaviour);
    platform::Debug::Log(std::string(DEBUG_LOG_PREFIX) + " OnBehaviourStart :: " +
                             platform::EnumToString(behaviour) + " " + gameObject()->name(),
                         this);
}

void Customer::OnBehaviourFinish(BehaviourBase::EBehaviour behaviour) {
    CharacterBase::OnBehaviourFinish(behaviour);
}

void Customer::Kill() {
    if (!_deathPfx) return;
    _deathPfx->SetActive(true);
    // Detached with its world pose kept, so the effect stays in place and no longer depends on the
    // guest's object.
    _deathPfx->transform()->SetParent(nullptr, true);
}

// Called from the attack animation. An enemy already in TAKE_DAMAGE is skipped, so hits don't pile
// up during its reaction; otherwise it loses 1 and learns who struck.
void Customer::OnAttack() {
    CharacterBase* enemy = _pEnemy();
    if (enemy && enemy->GetBehaviour() != BehaviourBase::EBehaviour::TAKE_DAMAGE)
        enemy->TakeDamage(1, this);
}

// Nothing raises the world reset yet; these are its handlers.
void Customer::OnWorldResetBegin() {
    if (!_navMeshAgent || !_navMeshAgent->enabled()) return;
    _wasAgentEnabledBeforeReset = true;
    ToggleNavAgent(false);
    _navMeshAgent->updateRotation(true);
}

void Customer::OnWorldResetEnd() {
    if (!_navMeshAgent) return;
    _navMeshAgent->updateRotation(false);
    if (!_wasAgentEnabledBeforeReset) return;
    ToggleNavAgent(true);
    // The guest may have been moved while its agent was off, so the agent's own position is set to
    // the transform's again.
    _navMeshAgent->nextPosition(transform()->position());
}

void Customer::OnTriggerEnter(platform::Collider* other) {
    // Only entering is handled: walking out of the area leaves the flag set until DropCoin or
    // Initialise clears it.
    if (other && other->gameObject()->CompareTag(GlobalDefines::TAG_QUEUE_AREA)) _inQueue = true;
}

VEMLAK_REGISTER_TYPE(Customer, "Customer", "Customer") {
    using T = Customer;
    type.Base<CharacterBase>()
        .Field("_deathPfx", &T::_deathPfx)
        .Field("_bat", &T::_bat)
        .Field("_jacket", &T::_jacket)
        .Field("_help", &T::_help)
        .Field("_leavesDropPfx", &T::_leavesDropPfx)
        .Field("_rightHand", &T::_rightHand)
        .Field("_capsule", &T::_capsule);
}
