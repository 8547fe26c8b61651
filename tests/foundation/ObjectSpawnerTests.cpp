/*
 * Checks how an ObjectSpawner takes objects from a TemplatePool, tells the spawned object and its
 * owner about it, and hands the objects back. Probe components and a pool handler append to one
 * shared trace, so a test can compare the exact order of notices and hand-backs. Tests build the
 * pool first, then a spawner that is configured while inactive, and empty the trace with Take
 * before the step they examine. Faults are checked through the messages in the fixture's log.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/ObjectSpawner.h"
#include "foundation/SpawnObjectUtils.h"
#include "foundation/TemplatePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;
using ZarvikEngine::ObjectSpawner;
using ZarvikEngine::SpawnObjectUtils;
using Policy = TemplatePool::EInstantiateFailedPolicy;
using Trace = std::vector<std::string>;

namespace {

// Global because the probes and the pool's hand-back handler all write to it without knowing the
// test object; SetUp clears it between tests.
Trace g_trace;

// A spawned object's component that records its notices.
class SpawnProbe : public Behaviour, public ObjectSpawner::ISpawnObject {
public:
    GameObject* _pObject() override { return gameObject(); }
    ObjectSpawner* _pSpawner() override { return spawner_.get(); }
    void _pSpawner(ObjectSpawner* spawner) override { spawner_ = Ref(spawner); }
    void OnSpawned() override {
        // The suffix appears if the spawner has not been set by the time of the notice. Expected
        // traces contain plain "I1.OnSpawned", so they also prove that _pSpawner runs before
        // OnSpawned.
        g_trace.push_back(gameObject()->name() + ".OnSpawned" + (spawner_ ? "" : " no spawner"));
    }
    void OnDespawn() override { g_trace.push_back(gameObject()->name() + ".OnDespawn"); }

private:
    Ref<ObjectSpawner> spawner_;
};

// The JSON template in MakePool names its component "SpawnProbe", so the two strings have to stay
// the same.
VEMLAK_REGISTER_TYPE(SpawnProbe, "SpawnProbe", "Tests.SpawnProbe") {
    type.Base<Behaviour>();
}

class OwnerProbe : public Behaviour, public ObjectSpawner::IOwner {
public:
    void OnSpawned(GameObject* obj) override {
        g_trace.push_back("owner.OnSpawned " + obj->name());
    }
    void OnDespawn(GameObject* obj) override {
        g_trace.push_back("owner.OnDespawn " + obj->name());
    }
};

// Gives a few points, then refuses.
class CountedPoints : public Behaviour, public ObjectSpawner::ISpawnPoints {
public:
    // Counted down on each request: 2 and 1 give a point, 0 refuses. A refusal leaves position
    // untouched.
    int left = 2;
    bool ChooseSpawnPoint(Vector3& position) override {
        if (left-- <= 0) return false;
        position = Vector3(7, 0, 0);
        return true;
    }
};

class ObjectSpawnerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_trace.clear();
        made_ = 0;
    }

    // A pool of `count` copies of a template carrying a SpawnProbe; the copies are named
    // I1, I2, ... and hand-backs are traced.
    TemplatePool* MakePool(int count, Policy policy) {
        // Has to be written before Resources::Load asks for "Spawned" below.
        WriteContent("resources/Spawned.json",
                     R"({"object": {"name": "Spawned", "components": [{"type": "SpawnProbe"}]}})");
        auto* pool = GameObject::Create("Pool")->AddComponent<TemplatePool>();
        pool->_templates.push_back({Resources::Load<GameObject>("Spawned"), count});
        pool->_onInstantiateFailed = policy;
        pool->_isGrowOk = true;
        // Both handlers are attached before Initialize, so the copies made there already get their
        // I1, I2, ... names. Tests compare these names, and their numbers follow creation order.
        pool->_OnInstanceCreated +=
            [this](GameObject* go) { go->name(fmt::format("I{}", ++made_)); };
        pool->_OnSetInstanceStateFree +=
            [](GameObject* go) { g_trace.push_back("free " + go->name()); };
        pool->Initialize();
        return pool;
    }

    // A spawner set up on activation, as a scene would make it.
    ObjectSpawner* MakeSpawner(GameObject* instantiator, GameObject* owner = nullptr,
                               GameObject* points = nullptr) {
        GameObject* go = GameObject::Create("Spawner");
        // Inactive while the fields are filled in, because the spawner checks them when it is
        // activated. Activating it earlier would make it report a missing instantiator.
        go->SetActive(false);
        auto* spawner = go->AddComponent<ObjectSpawner>();
        spawner->_objectInstantiator = Ref(instantiator);
        spawner->_owner = Ref(owner);
        spawner->_defaultSpawnPoints = Ref(points);
        spawner->_isFailedSpawnError = true;
        go->SetActive(true);
        return spawner;
    }

    GameObject* MakeOwner() {
        GameObject* go = GameObject::Create("Owner");
        go->AddComponent<OwnerProbe>();
        return go;
    }

    // Returns the trace and leaves it empty. Calling it after the setup steps discards their
    // entries, so the next comparison sees just what the tested step produced.
    static Trace Take() { return std::exchange(g_trace, {}); }

    static std::vector<std::string> Names(const ObjectSpawner* spawner) {
        std::vector<std::string> names;
        for (const auto& entry : spawner->_pObjects())
            names.push_back(entry._object ? entry._object->name() : "dead");
        // An entry whose object is gone is listed as "dead" instead of being dereferenced, so a
        // leftover entry fails the comparison visibly.
        return names;
    }

    int made_ = 0;
};

TEST_F(ObjectSpawnerTest, ReusingTheOldestGivesItsDespawnThenSpawnNoticesAndKeepsItsEntry) {
    TemplatePool* pool = MakePool(2, Policy::USE_OLDEST);
    ObjectSpawner* spawner = MakeSpawner(pool->gameObject(), MakeOwner());
    spawner->SpawnObject(Vector3(1, 0, 0));
    spawner->SpawnObject(Vector3(2, 0, 0));
    Take();

    // Both copies are in use, so this spawn has to take over I1, the oldest.
    GameObject* third = spawner->SpawnObject(Vector3(3, 0, 0));

    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->name(), "I1");
    // On despawn the object hears first and then the owner; on spawn it is the other way round.
    // There is no "free I1" because the object is reused directly, without a hand-back in between.
    EXPECT_EQ(Take(),
              (Trace{"I1.OnDespawn", "owner.OnDespawn I1", "owner.OnSpawned I1", "I1.OnSpawned"}));
    // I1 keeps its first place; removing and adding it again would give I2, I1.
    EXPECT_EQ(Names(spawner), (std::vector<std::string>{"I1", "I2"}));
    EXPECT_EQ(third->transform()->position(), Vector3(3, 0, 0));
}

TEST_F(ObjectSpawnerTest, FiveSpawnsAtASimpleSpawnPointAllStandThere) {
    TemplatePool* pool = MakePool(5, Policy::FAIL);
    ObjectSpawner* spawner = MakeSpawner(pool->gameObject());
    // Passed by address, so it has to live until SpawnObjects returns; being a local of the test,
    // it does.
    ObjectSpawner::SimpleSpawnPoint point(Vector3(4, 5, 6));
    std::vector<GameObject*> called;

    spawner->SpawnObjects(5, &point, [&](GameObject* go) { called.push_back(go); });

    ASSERT_EQ(called.size(), 5u);
    for (GameObject* go : called) {
        EXPECT_EQ(go->transform()->position(), Vector3(4, 5, 6));
        EXPECT_TRUE(go->activeSelf());
    }
    EXPECT_EQ(spawner->_pObjects().size(), 5u);
}

TEST_F(ObjectSpawnerTest, AnObjectDestroyedBehindItsBackLeavesTheListWithinAFrameQuietly) {
    TemplatePool* pool = MakePool(3, Policy::FAIL);
    ObjectSpawner* spawner = MakeSpawner(pool->gameObject(), MakeOwner());
    spawner->SpawnObjects(3, Vector3::zero());
    Take();

    // Destroys I2, the middle entry, without telling the spawner. One frame is then enough for the
    // entry to disappear.
    Object::DestroyImmediate(spawner->_pObjects()[1]._object.get());
    Frames(1);

    EXPECT_EQ(Names(spawner), (std::vector<std::string>{"I1", "I3"}));
    // Neither the object nor the owner gets a despawn notice, although an owner is attached that
    // would have recorded one.
    EXPECT_EQ(Take(), Trace{});
}

TEST_F(ObjectSpawnerTest, DespawnAllGivesNoticesAndHandsBackInSpawnOrder) {
    TemplatePool* pool = MakePool(3, Policy::FAIL);
    ObjectSpawner* spawner = MakeSpawner(pool->gameObject(), MakeOwner());
    spawner->SpawnObjects(3, Vector3::zero());
    Take();

    spawner->DespawnAll();

    // Each object is finished before the next one starts: its own notice, the owner's, then the
    // hand-back. Both notices therefore arrive while the object is still out of the pool.
    EXPECT_EQ(Take(), (Trace{"I1.OnDespawn", "owner.OnDespawn I1", "free I1", "I2.OnDespawn",
                             "owner.OnDespawn I2", "free I2", "I3.OnDespawn", "owner.OnDespawn I3",
                             "free I3"}));
    EXPECT_TRUE(spawner->_pObjects().empty());
    EXPECT_EQ(pool->_pActiveCount(), 0);
}

TEST_F(ObjectSpawnerTest, ASpawnPointSourceThatRefusesStopsTheRestOfTheCall) {
    TemplatePool* pool = MakePool(5, Policy::FAIL);
    GameObject* pointsObject = GameObject::Create("Points");
    pointsObject->AddComponent<CountedPoints>();
    ObjectSpawner* spawner = MakeSpawner(pool->gameObject(), nullptr, pointsObject);

    // Five are requested but the source has two points. The third request is refused and ends the
    // call, leaving two objects spawned.
    spawner->SpawnObjects(5);

    EXPECT_EQ(spawner->_pObjects().size(), 2u);
    for (const auto& entry : spawner->_pObjects())
        EXPECT_EQ(entry._object->transform()->position(), Vector3(7, 0, 0));
    // A count of 1 shows that the spawner stops at the first refusal; trying the fourth and fifth
    // as well would log the message three times.
    EXPECT_EQ(log_.Count("[ObjectSpawner] Failed to choose spawn point"), 1u);
}

TEST_F(ObjectSpawnerTest, DespawnThroughTheSpawnedObjectAndItsGuards) {
    TemplatePool* pool = MakePool(2, Policy::FAIL);
    ObjectSpawner* spawner = MakeSpawner(pool->gameObject(), MakeOwner());
    GameObject* spawned = spawner->SpawnObject(Vector3::zero());
    auto* probe = spawned->GetComponent<SpawnProbe>();
    Take();

    // Finds the spawner through the probe itself. The probe pointer can be used again below
    // because the object went back to the pool and was not destroyed.
    SpawnObjectUtils::Despawn(probe);
    EXPECT_EQ(Take(), (Trace{"I1.OnDespawn", "owner.OnDespawn I1", "free I1"}));
    EXPECT_TRUE(spawner->_pObjects().empty());

    // Its spawner is cleared now: nothing to despawn it with.
    SpawnObjectUtils::Despawn(probe);
    EXPECT_EQ(Take(), Trace{});
    EXPECT_TRUE(log_.Contains("[SpawnObjectUtils] Despawn: No spawner"));

    // An object the spawner never made changes nothing.
    GameObject* stranger = GameObject::Create("Stranger");
    // The stranger is neither traced as despawned nor handed to the pool; the single effect
    // checked for is the log message.
    spawner->DespawnObject(stranger);
    EXPECT_EQ(Take(), Trace{});
    EXPECT_TRUE(log_.Contains("[ObjectSpawner] Cannot despawn object"));
}

TEST_F(ObjectSpawnerTest, SetUpFaultsAreReportedAndAMissingInstantiatorSpawnsNothing) {
    // badInstantiator counts only when instantiator is true. A "bad" reference is the plain
    // object, which exists but has none of the needed components, unlike the null used for "no
    // instantiator".
    struct Case {
        const char* what;
        bool instantiator, badInstantiator, badOwner, badPoints;
        const char* error;
    } cases[] = {
        {"no instantiator", false, false, false, false, "[ObjectSpawner] No object instantiator"},
        {"bad instantiator", true, true, false, false, "[ObjectSpawner] Bad object instantiator"},
        {"bad owner", true, false, true, false, "[ObjectSpawner] Bad owner"},
        {"bad spawn points", true, false, false, true, "[ObjectSpawner] Bad spawn points"},
    };
    TemplatePool* pool = MakePool(2, Policy::FAIL);
    GameObject* plain = GameObject::Create("Plain");
    for (const Case& c : cases) {
        // Cleared for each case, so the count of 1 below belongs to the spawner made in this
        // round.
        log_.Clear();
        GameObject* instantiator =
            c.instantiator ? (c.badInstantiator ? plain : pool->gameObject()) : nullptr;
        ObjectSpawner* spawner =
            MakeSpawner(instantiator, c.badOwner ? plain : nullptr, c.badPoints ? plain : nullptr);
        EXPECT_EQ(log_.Count(c.error), 1u) << c.what;
        // A bad owner or bad spawn points are reported but leave the spawner valid; validity
        // depends on the instantiator alone.
        const bool valid = c.instantiator && !c.badInstantiator;
        EXPECT_EQ(spawner->_pIsValid(), valid) << c.what;
        if (!valid) {
            EXPECT_EQ(spawner->SpawnObject(Vector3::zero()), nullptr) << c.what;
            EXPECT_TRUE(log_.Contains("[ObjectSpawner] Cannot spawn objects")) << c.what;
        }
        pool->ReturnAllToPool();
    }
}

TEST_F(ObjectSpawnerTest, AnExhaustedInstantiatorIsReported) {
    TemplatePool* pool = MakePool(1, Policy::FAIL);
    ObjectSpawner* spawner = MakeSpawner(pool->gameObject());
    // Must succeed, or the null below would not prove that the pool ran out. The log is cleared
    // after it so the message comes from the second attempt.
    ASSERT_NE(spawner->SpawnObject(Vector3::zero()), nullptr);
    log_.Clear();

    EXPECT_EQ(spawner->SpawnObject(Vector3::zero()), nullptr);
    EXPECT_TRUE(log_.Contains("[ObjectSpawner] Failed to instantiate object"));
    // The failed attempt adds no entry; the first object is still the only one listed.
    EXPECT_EQ(spawner->_pObjects().size(), 1u);
}

}  // namespace
