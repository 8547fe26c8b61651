// The effect pools: delayed returns through routines, kinds that check existence, the
// low-fidelity swap of the start-up job, the tree leaves' scale; the effect templates.

#include <gtest/gtest.h>

#include <string>

#include "GameWorldFixture.h"
#include "game/ObjectPool.h"
#include "game/ParticleManager.h"
#include "platform/core/Resources.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// Effect instances are handed out, returned and counted through small pools whose templates are
// JSON objects written by the test itself. Most tests begin with MakePools, which wires one
// ObjectPool component, and then go through the static ObjectPool calls, so the component has to
// exist before the first allocation. Returns finish in routines, which is why the tests step
// frames before they count with Free. The log from the fixture shows which returns complained.
class EffectPoolTest : public GameWorldTest {
protected:
    // The name serves both as the resource path and as the object's name, so a test can tell from
    // an instance's name which template it came from.
    platform::Ref<GameObject> Template(const std::string& name) {
        WriteContent("resources/" + name + ".json", R"({"object": {"name": ")" + name + R"("}})");
        return platform::Resources::Load<GameObject>(name);
    }
    // The template entry is added before anything asks the pool for an instance; count is how many
    // instances that entry provides.
    platform::Ref<TemplatePool> Pool(const std::string& name, int count = 2) {
        auto* pool = GameObject::Create(name + "Pool")->AddComponent<TemplatePool>();
        pool->_templates.push_back({Template(name), count});
        return platform::Ref(pool);
    }
    // The sizes matter to the tests: the second zombie allocation fails and the same leaves come
    // back only because those pools hold one instance.
    ObjectPool* MakePools() {
        auto* pools = GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        pools->_impactPfxPool = Pool("Impact");
        pools->_textFeedbackPool = Pool("Text");
        pools->_treeLeavesPool = Pool("Leaves", 1);
        pools->_pickupPool = Pool("Pickup", 1);
        pools->_zombiePool = Pool("Zombie", 1);
        pools->_lowFidelityPickupTemplate = Template("PickupLow");
        return pools;
    }
    // An instance whose return is still pending counts as active, so this number rises only when
    // the return has really happened.
    static int Free(const platform::Ref<TemplatePool>& pool) {
        return pool->_pPoolSize() - pool->_pActiveCount();
    }
};

TEST_F(EffectPoolTest, WithNoPoolsEveryAllocationIsNoneAndReturnsAreSilent) {
    GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    EXPECT_EQ(ObjectPool::AllocateImpactPfxFromPool(), nullptr);
    EXPECT_EQ(ObjectPool::AllocateCoinFromPool(Vector3(1, 2, 3)), nullptr);
    EXPECT_EQ(ObjectPool::AllocateZombieFromPool(), nullptr);
    auto* stray = GameObject::Create("Stray");
    ObjectPool::ReturnImpactPfxToPool(stray, 0.0f);
    ObjectPool::ReturnTextFeedbackToPool(stray, 0.0f);
    ObjectPool::ReturnZombieToPool(stray);
    // The return routines need frames to run; without them the log check below would pass before
    // anything could be logged.
    Frames(3);
    EXPECT_TRUE(log_.WarningsAndErrorsExcept("[InternetTime]").empty());
    // Without a zombie pool neither the failed allocation nor the stray return moves the count,
    // unlike a pool that has run out.
    EXPECT_EQ(ObjectPool::_pNumZombies(), 0);
}

TEST_F(EffectPoolTest, ReturnsWaitForTheirRoutineEvenWithoutDelay) {
    ObjectPool* pools = MakePools();
    GameObject* fx = ObjectPool::AllocateImpactPfxFromPool(Vector3(1, 0, 0));
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(Free(pools->_impactPfxPool), 1);
    ObjectPool::ReturnImpactPfxToPool(fx, 0.0f);
    EXPECT_EQ(Free(pools->_impactPfxPool), 1);  // not yet
    // A delay of zero still costs one frame: the free count goes from 1 to 2 only here.
    Frames(1);
    EXPECT_EQ(Free(pools->_impactPfxPool), 2);
}

TEST_F(EffectPoolTest, DestroyedDuringTheDelayTextIsSkippedAndImpactLogged) {
    MakePools();
    GameObject* text = ObjectPool::AllocateTextFeedbackFromPool();
    GameObject* impact = ObjectPool::AllocateImpactPfxFromPool();
    ObjectPool::ReturnTextFeedbackToPool(text, 6.0f);
    ObjectPool::ReturnImpactPfxToPool(impact, 2.0f);
    platform::Object::Destroy(text);
    platform::Object::Destroy(impact);
    // Runs past both delays, 2 s for the impact and 6 s for the text, so each return has had its
    // turn.
    Frames(60 * 7);
    // The game world's clock asks a closed local port for the time; that is not ours.
    const auto faults = log_.WarningsAndErrorsExcept("[InternetTime]");
    // Exactly one fault is expected: the text return notices that its object is gone, while the
    // impact return hands it to the pool, which logs it.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("ReturnToPool: Unexpected instance"), std::string::npos) << faults[0];
}

TEST_F(EffectPoolTest, APendingReturnIsLostWhenThePoolObjectIsDeactivated) {
    ObjectPool* pools = MakePools();
    GameObject* fx = ObjectPool::AllocateImpactPfxFromPool();
    ObjectPool::ReturnImpactPfxToPool(fx, 0.5f);
    // Deactivating the object ends its routines, and activating it again does not resume them. The
    // instance therefore stays active for good and one of two remains free.
    pools->gameObject()->SetActive(false);
    Frames(60);
    pools->gameObject()->SetActive(true);
    Frames(60);
    EXPECT_EQ(Free(pools->_impactPfxPool), 1);
}

// Each pool initialises once: a pickup made before the job keeps the full template.
TEST_F(EffectPoolTest, LowFidelityPickupsWhenTheJobRanFirst) {
    // Set before the job runs, because the job is what swaps the pickup template.
    fidelity_->_isForceLowFidelity = true;
    ObjectPool* pools = MakePools();
    pools->OnStartInitialising();
    EXPECT_EQ(pools->_pInitialisationState(), InitialisationState::FINISHED);
    GameObject* pickup = ObjectPool::AllocatePickupPfxFromPool();
    ASSERT_NE(pickup, nullptr);
    // A search limited to position 0 is a starts-with test, so text appended to the instance's
    // name does no harm.
    EXPECT_EQ(pickup->name().rfind("PickupLow", 0), 0u) << pickup->name();
}

TEST_F(EffectPoolTest, FullPickupsWhenAPickupCameBeforeTheJob) {
    fidelity_->_isForceLowFidelity = true;
    ObjectPool* pools = MakePools();
    // This first allocation initialises the pool with the full template, so the swap in the job
    // below comes too late for it.
    GameObject* pickup = ObjectPool::AllocatePickupPfxFromPool();
    ASSERT_NE(pickup, nullptr);
    pools->OnStartInitialising();
    ObjectPool::ReturnPickupPfxToPool(pickup, 0.0f);
    // The pool has one instance, so the next allocation succeeds only once this frame has
    // completed the return.
    Frames(1);
    GameObject* again = ObjectPool::AllocatePickupPfxFromPool();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name().find("Low"), std::string::npos) << again->name();
}

TEST_F(EffectPoolTest, TheZombieCountIncludesFailedAllocations) {
    MakePools();
    EXPECT_NE(ObjectPool::AllocateZombieFromPool(), nullptr);
    EXPECT_EQ(ObjectPool::AllocateZombieFromPool(), nullptr);  // one instance only
    // One success and one failure make 2: the count goes up per request to the pool, not per
    // instance handed out.
    EXPECT_EQ(ObjectPool::_pNumZombies(), 2);
}

TEST_F(EffectPoolTest, LeavesComeBackAtTheScaleTheyWereHandedOutWith) {
    MakePools();
    GameObject* leaves = ObjectPool::AllocateTreeLeavesFromPool();
    ASSERT_NE(leaves, nullptr);
    const Vector3 handedOut = leaves->transform()->localScale();
    leaves->transform()->localScale(handedOut * 6.0f);  // the pond's use
    ObjectPool::ReturnTreeLeavesToPool(leaves, 3.0f);
    Frames(60 * 4);
    GameObject* again = ObjectPool::AllocateTreeLeavesFromPool();
    // With one instance in the pool this must be the same object, so the scale check below looks
    // at the one that was enlarged.
    ASSERT_EQ(again, leaves);
    EXPECT_EQ(again->transform()->localScale(), handedOut);
}

TEST_F(EffectPoolTest, EffectTemplatesByTheirWiredNames) {
    // No manager exists yet, and the getter answers none instead of failing.
    EXPECT_EQ(ParticleManager::Get_RandomHitFX(), nullptr);
    auto* pm = GameObject::Create("ParticleManager")->AddComponent<ParticleManager>();
    pm->_bloodFX = Template("Blood");
    pm->_dustImpactFX = Template("Dust");
    Frames(1);
    EXPECT_EQ(ParticleManager::Get_RandomHitFX(), nullptr);  // an empty list
    // The dust trail is wired to the blood effect; the getter's name does not match the field it
    // reads.
    EXPECT_EQ(ParticleManager::Get_DustTrailFX(), pm->_bloodFX.get());
    EXPECT_EQ(ParticleManager::Get_PushedBackDustFX(), pm->_dustImpactFX.get());
    // A single entry makes the random choice predictable.
    pm->_hits.push_back(Template("Hit"));
    EXPECT_EQ(ParticleManager::Get_RandomHitFX(), pm->_hits[0].get());
}

}  // namespace
