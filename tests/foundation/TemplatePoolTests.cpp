/*
 * Tests a pool that copies template objects up front, hands the copies out and parks them again on
 * return. The usual path is Template, which writes a JSON resource, then MakePool, which attaches
 * event handlers and initialises the pool, then allocations and returns whose effects are
 * compared. PoolProbe components and the pool's event handlers append to one global trace, so the
 * relative order of hooks, callbacks and events can be checked as a single list. Later tests cover
 * growth, destroyed instances, usage reports, pools made on first use, and the instantiator
 * interface.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/BasicTemplateInstantiator.h"
#include "foundation/OnDemandTemplatePool.h"
#include "foundation/TemplatePool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;
using Policy = TemplatePool::EInstantiateFailedPolicy;
using Trace = std::vector<std::string>;

namespace {

// Global because the probes that write to it are created by the pool as copies and hold no link to
// the fixture.
Trace g_trace;

// Records its hooks and pool callbacks as "<object>.<label>.<hook>".
class PoolProbe : public Behaviour, public TemplatePool::IPoolCallbacks {
public:
    std::string label = "C";
    bool destroyOnReturn = false;
    bool destroyLaterOnReturn = false;
    TemplatePool* pool = nullptr;

    void OnInstantiated(TemplatePool* p) override {
        pool = p;
        // The suffix marks the unexpected state, so a plain entry in an expected trace also
        // asserts that the object is inactive at this point. OnAllocatedFromPool does the reverse
        // and marks an inactive object.
        Record(std::string("OnInstantiated") + (gameObject()->activeSelf() ? " active" : ""));
    }
    void OnAllocatedFromPool() override {
        Record(std::string("OnAllocatedFromPool") +
               (gameObject()->activeSelf() ? "" : " inactive"));
    }
    void OnReturnToPool() override {
        // Recorded before any destruction, because no member may be touched once DestroyImmediate
        // has freed this component. For the same reason the later check sits in an else branch.
        Record("OnReturnToPool");
        if (destroyOnReturn)
            Object::DestroyImmediate(gameObject());  // frees this component too
        else if (destroyLaterOnReturn)
            Object::Destroy(gameObject());
    }

protected:
    void Awake() override { Record("Awake"); }
    void OnDisable() override { Record("OnDisable"); }

private:
    void Record(const std::string& hook) {
        // The name is read at the time of the call, so a rename in the creation event shows in
        // later entries, for example "I1.C3.OnInstantiated".
        g_trace.push_back(gameObject()->name() + "." + label + "." + hook);
    }
};

// Template's JSON refers to the short name and the field names, and the pool's error texts print
// the full name, so the strings here must match both.
VEMLAK_REGISTER_TYPE(PoolProbe, "PoolProbe", "Tests.PoolProbe") {
    type.Base<Behaviour>()
        .Field("label", &PoolProbe::label)
        .Field("destroyOnReturn", &PoolProbe::destroyOnReturn)
        .Field("destroyLaterOnReturn", &PoolProbe::destroyLaterOnReturn);
}

class TemplatePoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The trace outlives each fixture, so entries left by an earlier test would otherwise show
        // up in this one.
        g_trace.clear();
    }

    // A template resource with one probe per label.
    Ref<GameObject> Template(const std::string& name,
                             const std::vector<std::string>& labels = {"C1", "C2", "C3"}) {
        // Labels C1 and C2 become two PoolProbe entries joined by a comma, in the order given. The
        // traces depend on that order: Awake and OnDisable run from C1 to C3, pool callbacks from
        // C3 to C1.
        std::string components;
        for (const auto& l : labels) {
            if (!components.empty()) components += ", ";
            components += R"({"type": "PoolProbe", "fields": {"label": ")" + l + R"("}})";
        }
        // The file has to be written before the load below, which finds it by its name without
        // folder or extension.
        WriteContent(
            "resources/" + name + ".json",
            R"({"object": {"name": ")" + name + R"(", "components": [)" + components + "]}}");
        return Resources::Load<GameObject>(name);
    }

    // A pool named "Pool" over templates given as (name, count). With rename, the creation
    // event names the instances I1, I2, ... so that the trace tells them apart.
    TemplatePool* MakePool(const std::vector<std::pair<std::string, int>>& templates,
                           Policy policy = Policy::FAIL, bool initialize = true,
                           bool rename = false) {
        // Templates and handlers are filled in after the component is added, so the pool must not
        // initialise by itself at this point.
        auto* pool = GameObject::Create("Pool")->AddComponent<TemplatePool>();
        for (const auto& [name, count] : templates)
            pool->_templates.push_back({Template(name), count});
        pool->_onInstantiateFailed = policy;
        // The creation event comes before the OnInstantiated callbacks, so these already see the
        // new name. The counter belongs to the fixture, so numbering runs on if one test makes
        // several renaming pools.
        pool->_OnInstanceCreated += [this, rename](GameObject* go) {
            if (rename) go->name(fmt::format("I{}", ++made_));
            g_trace.push_back("created " + go->name());
        };
        pool->_OnSetInstanceStateAllocated +=
            [](GameObject* go) { g_trace.push_back("allocated " + go->name()); };
        pool->_OnSetInstanceStateFree +=
            [](GameObject* go) { g_trace.push_back("free " + go->name()); };
        // Comes after the handlers are attached; otherwise the "created" and first "free" entries
        // would be missing from the trace.
        if (initialize) pool->Initialize();
        return pool;
    }

    // Empties the trace as it returns it, so each comparison covers just the steps since the
    // previous call. A bare Take() discards entries that are of no interest.
    static Trace Take() { return std::exchange(g_trace, {}); }

    static PoolProbe* Probe(GameObject* go, const std::string& label) {
        for (PoolProbe* p : go->GetComponents<PoolProbe>())
            if (p->label == label) return p;
        return nullptr;
    }

    // First letter of each instance's name (its template), '-' for none.
    static std::string Letters(const std::vector<GameObject*>& list) {
        // Relies on one-letter template names: "A(Clone)", "B(Clone)" and a null pointer give
        // "AB-".
        std::string out;
        for (GameObject* go : list) out += go ? go->name().substr(0, 1) : "-";
        return out;
    }

    std::vector<std::string> Errors() const { return log_.Messages(LogType::Error); }
    std::vector<std::string> Warnings() const { return log_.Messages(LogType::Warning); }

    int made_ = 0;
};

TEST_F(TemplatePoolTest, CallbackAndEventTraceForCreateAllocateReturnAndReturnAll) {
    TemplatePool* pool = MakePool({{"T", 2}}, Policy::FAIL, false, true);
    Ref<GameObject> tmpl = Resources::Load<GameObject>("T");
    pool->Initialize();
    EXPECT_EQ(Take(),
              (Trace{"created I1", "I1.C3.OnInstantiated", "I1.C2.OnInstantiated",
                     "I1.C1.OnInstantiated", "free I1", "created I2", "I2.C3.OnInstantiated",
                     "I2.C2.OnInstantiated", "I2.C1.OnInstantiated", "free I2"}))
        << "callbacks last to first, on an inactive copy whose creation hooks wait";
    EXPECT_TRUE(tmpl->activeSelf()) << "the template is active again after copying";
    EXPECT_EQ(Probe(pool->transform()->GetChild(0)->gameObject(), "C1")->pool, pool);

    GameObject* i1 = pool->AllocateFromPool();
    // The first activation lets the delayed Awake hooks run in component order. The event and the
    // pool callbacks follow, so a callback can count on Awake having run.
    EXPECT_EQ(Take(), (Trace{"I1.C1.Awake", "I1.C2.Awake", "I1.C3.Awake", "allocated I1",
                             "I1.C3.OnAllocatedFromPool", "I1.C2.OnAllocatedFromPool",
                             "I1.C1.OnAllocatedFromPool"}));
    GameObject* i2 = pool->AllocateFromPool();
    Take();

    pool->ReturnToPool(Ref(i1));
    // The callbacks run while the object is still active. Deactivation then triggers OnDisable,
    // and the free event comes last.
    EXPECT_EQ(Take(), (Trace{"I1.C3.OnReturnToPool", "I1.C2.OnReturnToPool", "I1.C1.OnReturnToPool",
                             "I1.C1.OnDisable", "I1.C2.OnDisable", "I1.C3.OnDisable", "free I1"}));
    EXPECT_EQ(pool->_pActiveCount(), 1);

    EXPECT_EQ(pool->AllocateFromPool(), i1);
    EXPECT_EQ(Take(), (Trace{"allocated I1", "I1.C3.OnAllocatedFromPool",
                             "I1.C2.OnAllocatedFromPool", "I1.C1.OnAllocatedFromPool"}))
        << "creation hooks ran once";

    // Active list: I2 (older), I1.
    pool->ReturnAllToPool();
    EXPECT_EQ(Take(), (Trace{"I2.C3.OnReturnToPool", "I2.C2.OnReturnToPool", "I2.C1.OnReturnToPool",
                             "I1.C3.OnReturnToPool", "I1.C2.OnReturnToPool", "I1.C1.OnReturnToPool",
                             "I2.C1.OnDisable", "I2.C2.OnDisable", "I2.C3.OnDisable", "free I2",
                             "I1.C1.OnDisable", "I1.C2.OnDisable", "I1.C3.OnDisable", "free I1"}))
        << "all callbacks, then all parks";
    EXPECT_EQ(pool->_pActiveCount(), 0);

    // Returning a free instance runs its callbacks and parking again; the lists stay.
    pool->ReturnToPool(Ref(i1));
    // No OnDisable entries this time, because the object is already inactive.
    EXPECT_EQ(Take(), (Trace{"I1.C3.OnReturnToPool", "I1.C2.OnReturnToPool", "I1.C1.OnReturnToPool",
                             "free I1"}));
    EXPECT_EQ(pool->_pActiveCount(), 0);
    // ReturnAllToPool left the free list as I2, I1. The extra return of I1 neither moved it nor
    // added a second entry, so the third allocation finds nothing.
    EXPECT_EQ(pool->AllocateFromPool(), i2) << "moved oldest allocation first";
    EXPECT_EQ(pool->AllocateFromPool(), i1);
    EXPECT_EQ(pool->AllocateFromPool(), nullptr);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TemplatePoolTest, AllocationPlacesAndParentsKeepingLocalScaleAndReturnParks) {
    TemplatePool* pool = MakePool({{"T", 1}});
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->position(Vector3(10, 0, 0));
    parent->transform()->localScale(Vector3(2, 2, 2));
    Quaternion turn = Quaternion::Euler(0, 90, 0);

    // Position and rotation are world values. With the parent at x = 10 and scale 2, the local
    // position has to become (-4.5, 1, 1.5) for the object to stand at (1, 2, 3).
    GameObject* go = pool->AllocateFromPool(Vector3(1, 2, 3), turn, parent->transform());
    ASSERT_NE(go, nullptr);
    Transform* t = go->transform();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(t->parent(), parent->transform());
    EXPECT_LT((t->position() - Vector3(1, 2, 3)).magnitude(), 1e-4f);
    EXPECT_LT(Quaternion::Angle(t->rotation(), turn), 1e-3f);
    // Reparenting that kept the world size would leave a local scale of 0.5 under a parent scaled
    // by 2.
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1)) << "local scale as before the allocation";

    pool->ReturnToPool(Ref(go));
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(t->parent(), pool->transform());
    EXPECT_EQ(t->localPosition(), Vector3::zero());

    // Instantiate(position, rotation) places without a parent.
    GameObject* again = pool->Instantiate(Vector3(4, 0, 0), turn);
    // The pool holds one instance, so the same object comes back, and with no parent given it
    // stays under the pool.
    EXPECT_EQ(again, go);
    EXPECT_EQ(again->transform()->parent(), pool->transform());
    EXPECT_LT((again->transform()->position() - Vector3(4, 0, 0)).magnitude(), 1e-4f);
}

TEST_F(TemplatePoolTest, EachPolicyOnExhaustion) {
    // One row per policy. The final size counts free instances as well as those handed out.
    struct Case {
        const char* name;
        Policy policy;
        std::vector<std::pair<std::string, int>> templates;
        int allocations;
        std::string letters;  // template of each allocation in turn, '-' for none
        int finalSize;
    };
    // Growing by one adds A, A, B, A in turn to the first three, giving 7. Growing by the original
    // size adds three copies at the 4th and 7th allocation, so 3 becomes 6, then 9, with two left
    // free. Doubling goes from 16 to 32 at the 17th allocation and to 64 at the 33rd. Doubling
    // zero still gives zero, so that allocation returns null.
    const Case cases[] = {
        {"fail", Policy::FAIL, {{"A", 2}, {"B", 1}}, 4, "AAB-", 3},
        {"useOldest", Policy::USE_OLDEST, {{"A", 2}, {"B", 1}}, 5, "AABAA", 3},
        {"growByOne", Policy::GROW_BY_ONE, {{"A", 2}, {"B", 1}}, 7, "AABAABA", 7},
        {"growByOrig", Policy::GROW_BY_ORIG, {{"A", 2}, {"B", 1}}, 7, "AABAABA", 9},
        {"growDouble", Policy::GROW_DOUBLE, {{"A", 16}}, 33, std::string(33, 'A'), 64},
        {"growWithoutInstances", Policy::GROW_DOUBLE, {{"A", 0}}, 1, "-", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplatePool* pool = MakePool(c.templates, c.policy);
        std::vector<GameObject*> got;
        for (int i = 0; i < c.allocations; ++i) got.push_back(pool->AllocateFromPool());
        EXPECT_EQ(Letters(got), c.letters);
        EXPECT_EQ(pool->_pPoolSize(), c.finalSize);
        std::set<GameObject*> distinct(got.begin(), got.end());
        distinct.erase(nullptr);
        // Shows that an instance is handed out twice only under reuse. For useOldest, five
        // allocations from three instances give min(3, 5) = 3 distinct objects; for growByOrig,
        // min(9, 7) = 7.
        EXPECT_EQ(static_cast<int>(distinct.size()), std::min(c.finalSize, c.allocations));
    }
    EXPECT_TRUE(Warnings().empty()) << "growth warns only with usage tracking";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TemplatePoolTest, GrowByOrigReturnsTheFirstNewCopy) {
    TemplatePool* pool = MakePool({{"A", 2}, {"B", 1}}, Policy::GROW_BY_ORIG);
    for (int i = 0; i < 3; ++i) pool->AllocateFromPool();
    ASSERT_EQ(pool->transform()->childCount(), 3);
    GameObject* next = pool->AllocateFromPool();
    EXPECT_EQ(pool->_pPoolSize(), 6);
    ASSERT_EQ(pool->transform()->childCount(), 6);
    // Instances allocated without a parent stay under the pool, so children 0 to 2 are the
    // originals and 3 to 5 are the new A, A and B. Returning child 3 means that new copies are
    // handed out in the order they were made.
    EXPECT_EQ(next, pool->transform()->GetChild(3)->gameObject());
    EXPECT_EQ(next->name(), "A(Clone)") << "copied from the template, not from an instance";
    EXPECT_EQ(pool->transform()->GetChild(5)->gameObject()->name(), "B(Clone)");
}

TEST_F(TemplatePoolTest, EntriesMadeBeforeAFailedGrowthJoinTheNextOne) {
    TemplatePool* pool = MakePool({{"A", 2}, {"B", 1}}, Policy::GROW_BY_ORIG);
    for (int i = 0; i < 3; ++i) pool->AllocateFromPool();
    // The second copy of this growth is destroyed by a creation handler.
    int copies = 0;
    bool sabotage = true;
    // Attached after the first three copies were made, so the count covers growth copies alone.
    // Once sabotage is off the counter no longer advances.
    pool->_OnInstanceCreated += [&](GameObject* go) {
        if (sabotage && ++copies == 2) Object::DestroyImmediate(go);
    };
    EXPECT_EQ(pool->AllocateFromPool(), nullptr);
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"[TemplatePool:Pool] Failed to instantiate source 'A'"}));
    // Three originals plus the first growth copy make four. The destroyed copy is not counted, and
    // growth stopped there without trying the third.
    EXPECT_EQ(pool->_pPoolSize(), 4) << "the first copy stays, waiting";
    GameObject* waiting = pool->transform()->GetChild(3)->gameObject();
    EXPECT_FALSE(waiting->activeSelf());

    sabotage = false;
    GameObject* next = pool->AllocateFromPool();
    EXPECT_EQ(next, waiting) << "the waiting entry joins the free list first";
    // The four existing entries plus a full growth of three make seven.
    EXPECT_EQ(pool->_pPoolSize(), 7);
    std::vector<GameObject*> rest;
    for (int i = 0; i < 4; ++i) rest.push_back(pool->AllocateFromPool());
    // That growth retried the second A entry, which had failed, then made B and wrapped round to
    // the first A. The fourth allocation here needs one more growth, which starts at the second A
    // again.
    EXPECT_EQ(Letters(rest), "ABAA") << "the cursor went on from the failed source";
}

TEST_F(TemplatePoolTest, UseOldestTakesOverWithoutReturnCallbacksOrParking) {
    TemplatePool* pool = MakePool({{"T", 2}}, Policy::USE_OLDEST, true, true);
    GameObject* first = pool->AllocateFromPool();
    pool->AllocateFromPool();
    Take();
    EXPECT_EQ(pool->AllocateFromPool(), first);
    // The instance stays active throughout, so there is no OnReturnToPool, OnDisable or Awake.
    // Code that cleans up in OnReturnToPool gets no call when its object is taken over.
    EXPECT_EQ(Take(), (Trace{"allocated I1", "I1.C3.OnAllocatedFromPool",
                             "I1.C2.OnAllocatedFromPool", "I1.C1.OnAllocatedFromPool"}));
    // The oldest instance is taken over rather than joined by another, so two remain active.
    EXPECT_EQ(pool->_pActiveCount(), 2);
    EXPECT_TRUE(pool->_pCanReuseInstances());
    EXPECT_FALSE(pool->_pCanGrow());
}

TEST_F(TemplatePoolTest, InstanceDestroyedInItsReturnCallbackIsDroppedAndGrowthGoesOn) {
    TemplatePool* pool = MakePool({{"A", 1}, {"B", 1}, {"C", 1}}, Policy::GROW_BY_ONE);
    std::vector<GameObject*> got;
    for (int i = 0; i < 4; ++i) got.push_back(pool->AllocateFromPool());
    ASSERT_EQ(Letters(got), "ABCA") << "the growth cursor now points at B";

    // Taken before the return, because the raw pointer in got dangles afterwards while this
    // reference reads as null.
    Ref<GameObject> b(got[1]);
    // C3 is the last component and so the first to be called back. Destroying the object there
    // leaves C2 and C1 without their callbacks.
    Probe(got[1], "C3")->destroyOnReturn = true;
    Take();
    pool->ReturnToPool(Ref(got[1]));
    EXPECT_EQ(Take(), (Trace{"B(Clone).C3.OnReturnToPool", "B(Clone).C1.OnDisable",
                             "B(Clone).C2.OnDisable", "B(Clone).C3.OnDisable"}))
        << "the callbacks of destroyed components are skipped, and no parking";
    EXPECT_FALSE(b);
    EXPECT_EQ(pool->_pPoolSize(), 3) << "dropped from the instance list";
    EXPECT_EQ(pool->_pActiveCount(), 3) << "and from the pool's lists";

    // The reference is dead by now, so the pool reports an error instead of looking the object up.
    pool->ReturnToPool(b);
    EXPECT_TRUE(log_.Contains("[TemplatePool] ReturnToPool: Unexpected instance: null"));

    // Growth copies the remaining initial entries in turn: the cursor moved on to C.
    std::vector<GameObject*> grown;
    for (int i = 0; i < 3; ++i) grown.push_back(pool->AllocateFromPool());
    // With B gone, the initial entries left are A and C, so three growths of one copy each give C,
    // A, C and bring the size from 3 to 6.
    EXPECT_EQ(Letters(grown), "CAC");
    for (GameObject* go : grown) {
        EXPECT_TRUE(Ref<GameObject>(go));
        EXPECT_TRUE(go->activeSelf());
    }
    EXPECT_EQ(pool->_pPoolSize(), 6);
}

TEST_F(TemplatePoolTest, InstanceDestroyedLaterIsSkippedAtAllocation) {
    TemplatePool* pool = MakePool({{"A", 2}});
    GameObject* a1 = pool->AllocateFromPool();
    GameObject* a2 = pool->AllocateFromPool();
    Probe(a1, "C1")->destroyLaterOnReturn = true;
    // Returned ahead of a2, so the next allocation meets the entry that dies before it reaches the
    // live one.
    pool->ReturnToPool(Ref(a1));
    pool->ReturnToPool(Ref(a2));
    Frames(1);  // the deferred destroy

    EXPECT_EQ(pool->AllocateFromPool(), a2) << "the dead free entry is skipped, not returned";
    EXPECT_EQ(pool->_pPoolSize(), 1);
    // The one instance left is in use again, and this policy neither grows nor reuses.
    EXPECT_EQ(pool->AllocateFromPool(), nullptr);
}

TEST_F(TemplatePoolTest, UseOldestSkipsAnInstanceDestroyedWithItsParent) {
    TemplatePool* pool = MakePool({{"A", 2}}, Policy::USE_OLDEST);
    GameObject* parent = GameObject::Create("Parent");
    // Under a foreign parent the instance is destroyed along with that parent, without passing
    // through ReturnToPool.
    GameObject* underParent =
        pool->AllocateFromPool(std::nullopt, std::nullopt, parent->transform());
    GameObject* other = pool->AllocateFromPool();
    Ref<GameObject> gone(underParent);
    Object::Destroy(parent);
    Frames(1);
    ASSERT_FALSE(gone);

    // Both instances were in use and the older one is dead, so the search drops it and takes over
    // the next oldest.
    EXPECT_EQ(pool->AllocateFromPool(), other);
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(pool->_pPoolSize(), 1);
    // A single instance is left, so it is taken over each time.
    EXPECT_EQ(pool->AllocateFromPool(), other);
}

TEST_F(TemplatePoolTest, DestroyedContainerOverrideFallsBackToThePool) {
    TemplatePool* pool = MakePool({{"A", 2}}, Policy::GROW_BY_ONE, false);
    GameObject* container = GameObject::Create("Container");
    // Set before Initialize, because the copies made there are placed under the container.
    pool->_instanceContainerOverride = Ref(container->transform());
    pool->Initialize();
    EXPECT_EQ(pool->_pInstanceContainerTransform(), container->transform());
    EXPECT_EQ(container->transform()->childCount(), 2);
    GameObject* parent = GameObject::Create("Parent");
    // Moves one of the two instances out of the container, so that it survives the container's
    // destruction.
    GameObject* out = pool->AllocateFromPool(std::nullopt, std::nullopt, parent->transform());

    // The free instance dies with the container.
    Object::DestroyImmediate(container);
    EXPECT_EQ(pool->_pInstanceContainerTransform(), pool->transform());
    GameObject* grown = pool->AllocateFromPool();
    ASSERT_NE(grown, nullptr) << "the dead entry is dropped, then one is grown";
    EXPECT_NE(grown, out);
    // The surviving instance and the newly grown one; the entry that died with the container no
    // longer counts.
    EXPECT_EQ(pool->_pPoolSize(), 2);
    pool->ReturnToPool(Ref(out));
    // Parking uses the container as it stands at the time of the return, which is now the pool
    // itself.
    EXPECT_EQ(out->transform()->parent(), pool->transform());

    // With every instance gone, growth still copies their template.
    Object::DestroyImmediate(grown);
    Object::DestroyImmediate(out);
    GameObject* fresh = pool->AllocateFromPool();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "A(Clone)");
    EXPECT_EQ(fresh->transform()->parent(), pool->transform());
}

TEST_F(TemplatePoolTest, ReturnOfWhatThePoolDoesNotHoldIsAnError) {
    TemplatePool* pool = MakePool({{"A", 1}}, Policy::FAIL, false);
    GameObject* stranger = GameObject::Create("Stranger");
    // Before initialisation there is no lookup table, so the failed lookup logs its own error
    // ahead of the one about the instance.
    pool->ReturnToPool(Ref(stranger));
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[TemplatePool] GetInstanceData: No instance data dict",
                            "[TemplatePool] ReturnToPool: Unexpected instance: Stranger "
                            "(platform.GameObject)"}));
    log_.Clear();

    pool->Initialize();
    GameObject* mine = pool->AllocateFromPool();
    // Each object must be refused with exactly one error, and the instance in use must stay in
    // use. The last row shows that the pool looks up the game object itself: a component on a held
    // instance is not accepted in its place.
    struct Case {
        Ref<Object> object;
        const char* error;
    };
    const Case cases[] = {
        {Ref<Object>(), "[TemplatePool] ReturnToPool: Unexpected instance: "},
        {Ref<Object>(stranger),
         "[TemplatePool] ReturnToPool: Unexpected instance: Stranger (platform.GameObject)"},
        {Ref<Object>(mine->GetComponent<PoolProbe>()),
         "[TemplatePool] ReturnToPool: Unexpected instance: A(Clone) (Tests.PoolProbe)"},
    };
    for (const Case& c : cases) {
        log_.Clear();
        // Goes through the instantiator interface, which ends in the same check as ReturnToPool,
        // as the error text shows.
        pool->DestroyInstance(c.object);
        EXPECT_EQ(Errors(), (std::vector<std::string>{c.error}));
        EXPECT_EQ(pool->_pActiveCount(), 1);
    }
    EXPECT_TRUE(mine->activeSelf());
}

TEST_F(TemplatePoolTest, AllocationBeforeInitialisationIsAnError) {
    TemplatePool* pool = MakePool({{"A", 1}}, Policy::FAIL, false);
    EXPECT_EQ(pool->AllocateFromPool(), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"[TemplatePool:Pool] Not initialized"}));
    EXPECT_EQ(pool->_pActiveCount(), 0);
    EXPECT_FALSE(pool->_pIsInitialised());
}

TEST_F(TemplatePoolTest, InitTypeDecidesWhenThePoolInitialises) {
    struct Case {
        EInitializeType type;
        bool atCreation, atFirstFrame, bySafeInitialize;
    };
    // Each type permits less than the one before it. INIT_FACADE ignores creation, the first frame
    // and SafeInitialize, and waits for a direct Initialize call.
    const Case cases[] = {
        {EInitializeType::ON_CREATE, true, true, true},
        {EInitializeType::ON_FIRST_UPDATE, false, true, true},
        {EInitializeType::MANUAL, false, false, true},
        {EInitializeType::INIT_FACADE, false, false, false},
    };
    Ref<GameObject> tmpl = Template("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(EInitializeTypeName(c.type));
        GameObject* go = GameObject::Create("Pool");
        // Kept inactive while the component is added and set up. On an active object the creation
        // hooks would run before the type and templates were in place.
        go->SetActive(false);
        auto* pool = go->AddComponent<TemplatePool>();
        pool->_initType = c.type;
        pool->_templates = {{tmpl, 2}};
        go->SetActive(true);
        EXPECT_EQ(pool->_pIsInitialised(), c.atCreation);
        Frames(1);
        EXPECT_EQ(pool->_pIsInitialised(), c.atFirstFrame);
        pool->SafeInitialize();
        EXPECT_EQ(pool->_pIsInitialised(), c.bySafeInitialize);
        // A direct call works for every type, and on a pool that is already initialised it leaves
        // the two instances as they are.
        pool->Initialize();
        EXPECT_TRUE(pool->_pIsInitialised());
        EXPECT_EQ(pool->_pPoolSize(), 2) << "later calls make nothing";
    }
}

TEST_F(TemplatePoolTest, ScenePoolBuildsFromItsDesignerFields) {
    Template("A");
    WriteContent("scenes/build.json", R"({"scenes": ["Pools"]})");
    // Enumerations are stored as their numbers, and each template as a pair of resource and count.
    // The resource and the scene list have to be written before the scene is loaded.
    WriteContent("scenes/Pools.json", R"({"objects": [{"name": "Pool", "components": [
        {"type": "TemplatePool", "fields": {
            "_initType": 0, "_templates": [[{"template": "A"}, 3]], "_instanceName": "Piece",
            "_onInstantiateFailed": 2, "_isTrackUsage": true}}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Pools"));
    auto* pool = GameObject::Find("Pool")->GetComponent<TemplatePool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->_pIsInitialised());
    EXPECT_EQ(pool->_pPoolSize(), 3);
    // The instance name set in the scene replaces the usual "A(Clone)".
    EXPECT_EQ(pool->transform()->GetChild(0)->gameObject()->name(), "Piece");
    EXPECT_TRUE(pool->_pCanGrow());
}

TEST_F(TemplatePoolTest, UsageTrackingWarnsOnGrowthAndReports) {
    struct Case {
        const char* name;
        Policy policy;
        bool growOk;
        int allocations;
        std::vector<std::string> warnings;
        const char* report;
    };
    // Each pool starts with three instances. Two allocations leave a lowest free count of 1, which
    // the report gives as unused. Seven allocations grow the pool at the 4th and 7th, from 3 to 6
    // and then 9, with a warning each time. Marking growth as expected silences the warnings but
    // not the report.
    const Case cases[] = {
        {"allUsed",
         Policy::FAIL,
         false,
         3,
         {},
         "[TemplatePool:Pool] - Has Used ALL Allocations, "
         "Consider Raising"},
        {"someUnused",
         Policy::FAIL,
         false,
         2,
         {},
         "[TemplatePool:Pool] - Has NOT Used Some "
         "Allocations: 1"},
        {"grown",
         Policy::GROW_BY_ORIG,
         false,
         7,
         {"[TemplatePool:Pool] - Has grown 1 times; currSize=6, origSize=3",
          "[TemplatePool:Pool] - Has grown 2 times; currSize=9, origSize=3"},
         "[TemplatePool:Pool] - Has grown 2 times; currSize=9, origSize=3"},
        {"grownAsExpected",
         Policy::GROW_BY_ONE,
         true,
         4,
         {},
         "[TemplatePool:Pool] - Has grown 1 times; currSize=4, origSize=3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplatePool* pool = MakePool({{"A", 3}}, c.policy, false);
        pool->_isTrackUsage = true;
        pool->_isGrowOk = c.growOk;
        pool->Initialize();
        // Drops whatever initialisation logged, so the comparison sees messages from allocation
        // alone.
        log_.Clear();
        std::vector<GameObject*> got;
        for (int i = 0; i < c.allocations; ++i) got.push_back(pool->AllocateFromPool());
        // Returning and taking again does not raise the lowest free count.
        pool->ReturnAllToPool();
        pool->AllocateFromPool();
        EXPECT_EQ(Warnings(), c.warnings);
        log_.Clear();
        pool->ReportUsage();
        EXPECT_EQ(log_.Messages(LogType::Log), (std::vector<std::string>{c.report}));
    }

    // Tracking is off by default here, and the report then logs nothing at all.
    TemplatePool* untracked = MakePool({{"A", 1}});
    log_.Clear();
    untracked->ReportUsage();
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(TemplatePoolTest, ShuffledInstancesAreHandedOutInListOrder) {
    auto handOut = [&](int seed) {
        // Seeded right before the pool is built, so that both runs draw the same sequence of
        // random numbers.
        Random::InitState(seed);
        TemplatePool* pool = MakePool({{"A", 3}, {"B", 3}, {"C", 3}}, Policy::FAIL, false);
        pool->_isShuffleInstances = true;
        pool->Initialize();
        std::string listed;
        for (const auto& d : pool->_instanceDatas) listed += d->_instance->name().substr(0, 1);
        std::vector<GameObject*> got;
        for (int i = 0; i < 9; ++i) got.push_back(pool->AllocateFromPool());
        // The shuffle has to act on the instance list before the free list is filled from it, or
        // the two orders would differ.
        EXPECT_EQ(Letters(got), listed);
        return listed;
    };
    std::string first = handOut(7);
    std::string sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // Sorting shows that the shuffle kept three instances of each template and merely changed
    // their order.
    EXPECT_EQ(sorted, "AAABBBCCC");
    // Holds for this seed. Another seed could by chance leave the list in its original order, so
    // check this line when changing it.
    EXPECT_NE(first, "AAABBBCCC");
    EXPECT_EQ(handOut(7), first) << "the engine's seeded random source decides";
}

TEST_F(TemplatePoolTest, WithoutDefaultStateHandlingOnlyEventsRun) {
    TemplatePool* pool = MakePool({{"A", 1}}, Policy::FAIL, false);
    // Must be off before Initialize, since that is when the first free state is set.
    pool->_isEnableDefaultInstanceStateSetting = false;
    pool->Initialize();
    GameObject* parent = GameObject::Create("Parent");
    // The parent is still applied with the flag off; what is left out is activation here and
    // parking on return.
    GameObject* go = pool->AllocateFromPool(std::nullopt, std::nullopt, parent->transform());
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->activeSelf()) << "the owner activates it from the event";
    pool->ReturnToPool(Ref(go));
    EXPECT_EQ(go->transform()->parent(), parent->transform()) << "and parks it";
    // The object is never activated, so neither Awake nor OnDisable appears and the allocation
    // callbacks report "inactive".
    EXPECT_EQ(Take(),
              (Trace{"created A(Clone)", "A(Clone).C3.OnInstantiated", "A(Clone).C2.OnInstantiated",
                     "A(Clone).C1.OnInstantiated", "free A(Clone)", "allocated A(Clone)",
                     "A(Clone).C3.OnAllocatedFromPool inactive",
                     "A(Clone).C2.OnAllocatedFromPool inactive",
                     "A(Clone).C1.OnAllocatedFromPool inactive", "A(Clone).C3.OnReturnToPool",
                     "A(Clone).C2.OnReturnToPool", "A(Clone).C1.OnReturnToPool", "free A(Clone)"}));
}

TEST_F(TemplatePoolTest, SavedInstancesAreUsedUnchanged) {
    // The count of 5 differs from the single saved instance on purpose, so the pool size below
    // shows which source was used.
    TemplatePool* pool = MakePool({{"A", 5}}, Policy::FAIL, false);
    pool->_isCreateOffline = true;
    GameObject* saved = GameObject::Create("Saved");
    saved->transform()->SetParent(pool->transform(), false);
    saved->SetActive(false);
    auto* probe = saved->AddComponent<PoolProbe>();
    auto data = std::make_shared<TemplatePool::InstanceData>();
    data->_instance = Ref(saved);
    // The transform has no pool callbacks and is listed first, which provokes the error for
    // component 0 while the probe at index 1 must still be called.
    data->_callbackComponents = {Ref<Component>(saved->transform()), Ref<Component>(probe)};
    pool->_instanceDatas = {data};

    EXPECT_FALSE(pool->OfflineCreateInstances());
    EXPECT_FALSE(pool->OfflineDestroyInstances());
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[TemplatePool:Pool] Offline create not allowed when playing",
                            "[TemplatePool:Pool] Offline destroy not allowed when playing"}));
    log_.Clear();

    pool->Initialize();
    EXPECT_EQ(pool->_pPoolSize(), 1) << "no instances made from the templates";
    EXPECT_EQ(pool->AllocateFromPool(), saved);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[TemplatePool] InstanceData.CheckCacheCallbacks: Component[0]: "
                            "'Saved (platform.Transform)' does not inherit IPoolComponents "
                            "interface"}));
    // The saved probe keeps its default label, C, because it was added in code and not built from
    // a template.
    EXPECT_EQ(g_trace.back(), "Saved.C.OnAllocatedFromPool") << "the other callbacks still run";
}

// Typed pools made on first use.
class ProbePool : public OnDemandTemplatePool<ProbePool, PoolProbe> {
protected:
    // Names the component whose object the pool copies. The "Coin" resource has to exist before
    // _pInstance() is first called, since the pool is built during that call.
    PoolProbe* _pTemplate() const override { return Resources::Load<PoolProbe>("Coin").get(); }
};
VEMLAK_REGISTER_TYPE(ProbePool, "ProbePool", "Tests.ProbePool") {
    type.Base<TemplatePool>();
}

class EmptyProbePool : public OnDemandTemplatePool<EmptyProbePool, PoolProbe> {
protected:
    // Without a template the pool object is still made but stays uninitialised, and
    // InstantiateTyped returns null.
    PoolProbe* _pTemplate() const override { return nullptr; }
};
VEMLAK_REGISTER_TYPE(EmptyProbePool, "EmptyProbePool", "Tests.EmptyProbePool") {
    type.Base<TemplatePool>();
}

TEST_F(TemplatePoolTest, OnDemandPoolIsMadeOnceAndGrowsByDoubling) {
    Template("Coin", {"C"});
    ProbePool* pool = ProbePool::_pInstance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(ProbePool::_pInstance(), pool);
    EXPECT_EQ(pool->gameObject()->name(), "ProbePool");
    EXPECT_TRUE(pool->gameObject()->sceneData()->keptAcrossLoads);
    // The second _pInstance() call found the existing pool instead of adding another to the scene.
    EXPECT_EQ(world().FindObjectsOfType<ProbePool>().size(), 1u);
    EXPECT_TRUE(pool->_pIsInitialised());
    EXPECT_EQ(pool->_pPoolSize(), ProbePool::INIT_POOL_SIZE);
    // These names have a space before "(Clone)", unlike the copies made by the pools of MakePool.
    for (Transform* child : pool->transform()->children())
        EXPECT_EQ(child->gameObject()->name(), "Coin (Clone)");

    std::vector<PoolProbe*> typed;
    // One more than the initial 16, so the last call forces a doubling to 32.
    for (int i = 0; i < 17; ++i) typed.push_back(pool->InstantiateTyped());
    EXPECT_NE(typed.back(), nullptr);
    EXPECT_EQ(pool->_pPoolSize(), 32);
    pool->Destroy(typed[0]);
    // Destroy on the pool takes the typed component and returns its object, leaving 16 of the 17
    // in use.
    EXPECT_EQ(pool->_pActiveCount(), 16);
    EXPECT_TRUE(Warnings().empty());

    Object::DestroyImmediate(pool->gameObject());
    // A destroyed pool must not be handed out again. The new one starts at 16 instead of keeping
    // the grown size of 32.
    ProbePool* remade = ProbePool::_pInstance();
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(remade->_pPoolSize(), 16);

    EmptyProbePool* empty = EmptyProbePool::_pInstance();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->_pIsInitialised()) << "no template, no pool";
    EXPECT_EQ(empty->InstantiateTyped(), nullptr);
}

TEST_F(TemplatePoolTest, InstantiatorsMakeAndTakeBack) {
    TemplatePool* pool = MakePool({{"A", 1}});
    Ref<GameObject> tmpl = Resources::Load<GameObject>("A");
    ZarvikEngine::IObjectInstantiator& pooled = *pool;
    Object* made = pooled.CreateInstance();
    ASSERT_NE(dynamic_cast<GameObject*>(made), nullptr);
    // The only instance is in use and the policy is FAIL, so the interface passes on null.
    EXPECT_EQ(pooled.CreateInstance(), nullptr);
    pooled.DestroyInstance(Ref(made));
    EXPECT_EQ(pooled.CreateInstance(), made) << "handed back, never destroyed";
    EXPECT_FALSE(pooled._pCanReuseInstances());

    auto* basic = GameObject::Create("Spawner")->AddComponent<BasicTemplateInstantiator>();
    ZarvikEngine::IObjectInstantiator& plain = *basic;
    EXPECT_EQ(plain.CreateInstance(), nullptr) << "no template";
    basic->_template = Ref<Object>(tmpl.get());
    auto* copy = dynamic_cast<GameObject*>(plain.CreateInstance());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, tmpl.get());
    EXPECT_TRUE(copy->activeInHierarchy());
    // The result has the same kind as the template: a game object above, and here the probe
    // component on a newly made object.
    basic->_template = Ref<Object>(tmpl->GetComponent<PoolProbe>());
    auto* component = dynamic_cast<PoolProbe*>(plain.CreateInstance());
    ASSERT_NE(component, nullptr);
    EXPECT_NE(component->gameObject(), copy);

    Ref<GameObject> copyRef(copy);
    plain.DestroyInstance(Ref(copy));
    // A null argument is ignored without a log entry, as the final check on errors confirms.
    plain.DestroyInstance(nullptr);
    EXPECT_TRUE(copyRef) << "destroyed at the end of the frame";
    Frames(1);
    EXPECT_FALSE(copyRef);
    // This instantiator makes a fresh copy per call and destroys what it takes back, so there is
    // nothing to reuse.
    EXPECT_FALSE(plain._pCanReuseInstances());
    EXPECT_TRUE(Errors().empty());
}

TEST(TemplatePoolNamesTest, EnumerationsPrintAndParse) {
    EXPECT_STREQ(EInitializeTypeName(EInitializeType::INIT_FACADE), "INIT_FACADE");
    // Scene data stores these values as numbers, so reordering the enumerators would change what
    // saved pools do.
    EXPECT_EQ(static_cast<int>(EInitializeType::ON_FIRST_UPDATE), 1);
    EInitializeType type{};
    EXPECT_TRUE(TryParseEInitializeType("MANUAL", type));
    EXPECT_EQ(type, EInitializeType::MANUAL);
    // Parsing is case-sensitive.
    EXPECT_FALSE(TryParseEInitializeType("manual", type));
    // A value outside the enumeration has no name and gives a null pointer, so callers must check
    // before printing it.
    EXPECT_EQ(EInitializeTypeName(static_cast<EInitializeType>(9)), nullptr);

    Policy policy{};
    EXPECT_TRUE(TemplatePool::TryParseEInstantiateFailedPolicy("GROW_DOUBLE", policy));
    EXPECT_EQ(static_cast<int>(policy), 4);
    EXPECT_STREQ(TemplatePool::EInstantiateFailedPolicyName(Policy::USE_OLDEST), "USE_OLDEST");
}

}  // namespace
