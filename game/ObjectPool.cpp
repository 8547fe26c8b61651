/*
 * Gives the game one static front for its pools of effects, coins and zombies. A call finds the
 * scene's ObjectPool, picks the TemplatePool for its Kind and allocates from it; with no instance
 * or no such pool it does nothing and allocation yields null. Most returns wait in a coroutine
 * first, while zombies go back at once and are counted. OnStartInitialising fills the pools up
 * front, after swapping in cheaper templates on low-fidelity devices.
 */
#include "game/ObjectPool.h"

#include "app/FidelityFacade.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

using platform::GameObject;
using platform::Ref;

namespace {

// Which kinds skip an object destroyed during its delay; the others hand it to the pool
// regardless, which logs the pool's unexpected-instance error.
constexpr bool kChecksExistence[] = {
    false,  // impact
    false,  // zombie (returned at once)
    false,  // zombie blood
    true,   // text feedback
    true,   // tree leaves
    true,   // pickup
    true,   // poof
    true,   // rock impact
    true,   // zombie hit
    true,   // coin
    true,   // rock fragment
};

}  // namespace

// Gives null for COUNT and for a pool that is not set, and the callers treat both alike.
TemplatePool* ObjectPool::PoolOf(Kind kind) const {
    switch (kind) {
        case Kind::IMPACT:
            return _impactPfxPool.get();
        case Kind::ZOMBIE:
            return _zombiePool.get();
        case Kind::ZOMBIE_BLOOD:
            return _zombieBloodPool.get();
        case Kind::TEXT_FEEDBACK:
            return _textFeedbackPool.get();
        case Kind::TREE_LEAVES:
            return _treeLeavesPool.get();
        case Kind::PICKUP:
            return _pickupPool.get();
        case Kind::POOF:
            return _poofPool.get();
        case Kind::ROCK_IMPACT:
            return _rockImpactFXPool.get();
        case Kind::ZOMBIE_HIT:
            return _zombieHitPool.get();
        case Kind::COIN:
            return _coinPool.get();
        case Kind::ROCK_FRAGMENT:
            return _rockFragmentPool.get();
        case Kind::COUNT:
            break;
    }
    return nullptr;
}

GameObject* ObjectPool::Allocate(Kind kind, Pos p, Rot r, platform::Transform* parent) {
    ObjectPool* self = _pInstance();
    TemplatePool* pool = self ? self->PoolOf(kind) : nullptr;
    if (!pool) return nullptr;
    // Lets an allocation work even when it comes before OnStartInitialising has reached this pool.
    if (!pool->_pIsInitialised()) pool->Initialize();
    // Failed allocations count too.
    if (kind == Kind::ZOMBIE) ++self->_numZombies;
    return pool->AllocateFromPool(p, r, parent);
}

// Holds the pool and the object as Refs because either may be destroyed during the wait. The scale
// comes by value, so a later change to the saved scales does not affect a return already under
// way.
platform::Routine ObjectPool::ReturnAfter(Ref<TemplatePool> pool, Ref<GameObject> obj,
                                          platform::Vector3 scale, float delay, bool checkExists,
                                          bool restoreScale) {
    co_await platform::WaitForSeconds{delay};
    if (!pool) co_return;
    if (checkExists && !obj) co_return;
    // A user may have scaled the instance (the pond's leaves); the next user gets it as the
    // pool handed it out.
    if (restoreScale && obj) obj->transform()->localScale(scale);
    pool->ReturnToPool(obj);
}

// Schedules the return and gathers beforehand what ReturnAfter needs. For leaves, the saved scale
// is looked up now, while the object can still give its instance ID. If leaves were handed out at
// scale 1 and a user grew them to 2, they go back at 1.
void ObjectPool::ReturnDelayed(Kind kind, GameObject* obj, float delay) {
    ObjectPool* self = _pInstance();
    TemplatePool* pool = self ? self->PoolOf(kind) : nullptr;
    // Must come before the table lookup below: COUNT has no pool, so it leaves here and never
    // indexes past the table's end.
    if (!pool) return;
    bool restore = false;
    platform::Vector3 scale = platform::Vector3::one();
    if (kind == Kind::TREE_LEAVES && obj) {
        auto it = self->_allocatedLeavesScale.find(obj->GetInstanceID());
        if (it != self->_allocatedLeavesScale.end()) {
            scale = it->second;
            restore = true;
        }
    }
    // kChecksExistence is indexed by the enum's value, so its rows must keep the order of Kind; a
    // new kind needs a row there and a case in PoolOf.
    self->StartCoroutine(ReturnAfter(Ref(pool), Ref(obj), scale, delay,
                                     kChecksExistence[static_cast<int>(kind)], restore));
}

void ObjectPool::ReturnZombieToPool(GameObject* obj) {
    ObjectPool* self = _pInstance();
    TemplatePool* pool = self ? self->_zombiePool.get() : nullptr;
    if (!pool) return;
    // Mirrors the increment in Allocate, which also happens only once a pool was found. Two
    // zombies allocated and one returned leave a count of 1.
    --self->_numZombies;
    pool->ReturnToPool(Ref(obj));
}

int ObjectPool::_pNumZombies() {
    ObjectPool* self = _pInstance();
    return self ? self->_numZombies : 0;
}

// Replaces only the first template and leaves any others as they are. Without a fidelity facade
// the pool keeps its normal template.
void ObjectPool::SwapToLowFidelity(TemplatePool* pool, const Ref<GameObject>& lowFi) {
    FidelityFacade* fidelity = FidelityFacade::_pInstance();
    if (!pool || !fidelity || !fidelity->_pIsLowFidelity()) return;
    if (!pool->_templates.empty()) pool->_templates.front()._template = lowFi;
}

// Fills the pools in one synchronous pass, skipping those not set, so the state is already
// FINISHED when this returns.
void ObjectPool::OnStartInitialising() {
    _initialisationState = InitialisationState::INITIALISING;
    const auto init = [](TemplatePool* pool) {
        if (pool) pool->Initialize();
    };
    init(_impactPfxPool.get());
    init(_zombiePool.get());
    init(_zombieBloodPool.get());
    init(_textFeedbackPool.get());
    init(_treeLeavesPool.get());
    // The swap has to come before this pool's init, so that the pool is set up with the cheaper
    // template; the zombie hit pool below follows the same order.
    SwapToLowFidelity(_pickupPool.get(), _lowFidelityPickupTemplate);
    init(_pickupPool.get());
    SwapToLowFidelity(_zombieHitPool.get(), _lowFidelityZombieHitTemplate);
    init(_zombieHitPool.get());
    init(_poofPool.get());
    init(_coinPool.get());
    init(_rockImpactFXPool.get());
    init(_rockFragmentPool.get());
    _initialisationState = InitialisationState::FINISHED;
}

// Writes the allocate and return pair for kinds that need nothing extra. Zombies and tree leaves
// are written by hand, since zombies return without a delay and leaves must have their scale
// saved.
#define VEMLAK_POOL_KIND(ALLOCATE, RETURN, KIND)                                  \
    GameObject* ObjectPool::ALLOCATE(Pos p, Rot r, platform::Transform* parent) { \
        return Allocate(Kind::KIND, p, r, parent);                                \
    }                                                                             \
    void ObjectPool::RETURN(GameObject* obj, float delay) {                       \
        ReturnDelayed(Kind::KIND, obj, delay);                                    \
    }

VEMLAK_POOL_KIND(AllocateImpactPfxFromPool, ReturnImpactPfxToPool, IMPACT)
VEMLAK_POOL_KIND(AllocateZombieBloodFromPool, ReturnZombieBloodToPool, ZOMBIE_BLOOD)
VEMLAK_POOL_KIND(AllocateTextFeedbackFromPool, ReturnTextFeedbackToPool, TEXT_FEEDBACK)
VEMLAK_POOL_KIND(AllocateRockImpactPfxFromPool, ReturnRockImpactToPool, ROCK_IMPACT)
VEMLAK_POOL_KIND(AllocatePoofPfxFromPool, ReturnPoofPfxToPool, POOF)
VEMLAK_POOL_KIND(AllocatePickupPfxFromPool, ReturnPickupPfxToPool, PICKUP)
VEMLAK_POOL_KIND(AllocateZombieHitPfxFromPool, ReturnZombieHitPfxToPool, ZOMBIE_HIT)
VEMLAK_POOL_KIND(AllocateCoinFromPool, ReturnCoinToPool, COIN)
VEMLAK_POOL_KIND(AllocateRockFragmentCoinFromPool, ReturnRockFragmentToPool, ROCK_FRAGMENT)
#undef VEMLAK_POOL_KIND

GameObject* ObjectPool::AllocateZombieFromPool(Pos p, Rot r, platform::Transform* parent) {
    return Allocate(Kind::ZOMBIE, p, r, parent);
}

GameObject* ObjectPool::AllocateTreeLeavesFromPool(Pos p, Rot r, platform::Transform* parent) {
    GameObject* obj = Allocate(Kind::TREE_LEAVES, p, r, parent);
    // The scale is read straight after allocation, before a user can change it, and overwrites the
    // entry from the instance's last use. A non-null object means Allocate found an instance, so
    // _pInstance() needs no check here.
    if (obj)
        _pInstance()->_allocatedLeavesScale[obj->GetInstanceID()] = obj->transform()->localScale();
    return obj;
}

// Expects an object from AllocateTreeLeavesFromPool; one with no saved scale goes back at whatever
// scale it has.
void ObjectPool::ReturnTreeLeavesToPool(GameObject* obj, float delay) {
    ReturnDelayed(Kind::TREE_LEAVES, obj, delay);
}

VEMLAK_REGISTER_TYPE(ObjectPool, "ObjectPool", "ObjectPool") {
    using T = ObjectPool;
    type.Base<platform::Behaviour>();
    DescribeSceneSingletonFields<ObjectPool>(type);
    type.Field("_impactPfxPool", &T::_impactPfxPool)
        .Field("_zombiePool", &T::_zombiePool)
        .Field("_zombieBloodPool", &T::_zombieBloodPool)
        .Field("_textFeedbackPool", &T::_textFeedbackPool)
        .Field("_treeLeavesPool", &T::_treeLeavesPool)
        .Field("_pickupPool", &T::_pickupPool)
        .Field("_poofPool", &T::_poofPool)
        .Field("_rockImpactFXPool", &T::_rockImpactFXPool)
        .Field("_lowFidelityPickupTemplate", &T::_lowFidelityPickupTemplate)
        .Field("_zombieHitPool", &T::_zombieHitPool)
        .Field("_lowFidelityZombieHitTemplate", &T::_lowFidelityZombieHitTemplate)
        .Field("_coinPool", &T::_coinPool)
        .Field("_rockFragmentPool", &T::_rockFragmentPool);
}
