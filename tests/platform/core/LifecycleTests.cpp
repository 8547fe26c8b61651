/*
 * Records each hook call of a test behaviour and compares the sequence with the one the engine
 * promises, from creation through frames to destruction and shutdown. Calls from all instances go
 * into one list, told apart by a tag, and tests empty it between steps so that each comparison
 * covers a single action. The last two tests leave hooks aside and check object searches and the
 * transform hierarchy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    // Registered as a field below; the clone test relies on it being copied to the new object.
    std::string tag_ = "r";
    bool throwInUpdate = false;

protected:
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void Update() override {
        g_calls.push_back(tag_ + ".Update");
        // Thrown after the call is recorded, so a failing Update still appears in the list.
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationPause(bool p) override {
        g_calls.push_back(tag_ + (p ? ".Pause" : ".Resume"));
    }
    void OnApplicationQuit() override { g_calls.push_back(tag_ + ".Quit"); }
};

VEMLAK_REGISTER_TYPE(Recorder, "Recorder", "Tests.Recorder") {
    type.Field("tag_", &Recorder::tag_);
}

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base setup, which also drops hook calls left by the teardown of the
        // test before.
        g_calls.clear();
    }
    // Hands over the calls and leaves the list empty, so the next check sees only what happened
    // since.
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectRunsCreationHooksInsideAddThenStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
    Frames(2);
    // Start waits for the first frame and is not repeated in the second.
    EXPECT_EQ(Take(), (Calls{"r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));

    Object::Destroy(go);
    EXPECT_TRUE(Ref<GameObject>(go)) << "destroy waits for the end of the frame";
    Ref<GameObject> ref(go);
    Frames(1);
    // The doomed object still gets its Update and LateUpdate in this frame, and is taken down
    // after them.
    EXPECT_EQ(Take(), (Calls{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(LifecycleTest, InactiveObjectWaitsForFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    // Setting the tag after adding is early enough only because Awake has not run yet on an
    // inactive object.
    child->AddComponent<Recorder>()->tag_ = "c";
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(1);
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
    // Switched off and on with no frame between, so Start is still pending and comes in the frame
    // below.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"c.OnDisable", "c.OnEnable"})) << "Awake runs once";
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsAwakeButNoEnableOrUpdate) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // Disabled while the object is inactive; on an active one, AddComponent would already have run
    // OnEnable.
    r->enabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r.Awake"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
    r->enabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectNeverActivatedGetsNoDestroyHook) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Object::Destroy(go);
    Frames(1);
    // Awake never ran, so there is nothing for OnDisable or OnDestroy to pair with.
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, CloneOfActiveTemplateRunsHooksAndCloneOfInactiveWaits) {
    GameObject* original = GameObject::Create("T");
    original->AddComponent<Recorder>()->tag_ = "t";
    // Drops the original's own Awake and OnEnable, recorded under "r" before the tag was changed.
    Take();

    GameObject* copy = Instantiate(original);
    EXPECT_EQ(copy->name(), "T(Clone)");
    EXPECT_EQ(Take(), (Calls{"t.Awake", "t.OnEnable"})) << "fields are copied before Awake";

    original->SetActive(false);
    Take();
    // The clone takes over the inactive state, so its hooks wait for its own activation.
    GameObject* quiet = Instantiate(original);
    EXPECT_FALSE(quiet->activeSelf());
    EXPECT_TRUE(Take().empty());
    quiet->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"t.Awake", "t.OnEnable"}));
}

TEST_F(LifecycleTest, ExceptionInHookIsLoggedWithClassAndFrameGoesOn) {
    GameObject* a = GameObject::Create("a");
    auto* first = a->AddComponent<Recorder>();
    first->tag_ = "1";
    first->throwInUpdate = true;
    a->AddComponent<Recorder>()->tag_ = "2";
    Take();
    Frames(1);
    // Each phase finishes for both components before the next begins. The exception ends only that
    // one Update: "2" is still updated, and "1" still gets its LateUpdate.
    EXPECT_EQ(Take(), (Calls{"1.Start", "2.Start", "1.Update", "2.Update", "1.LateUpdate",
                             "2.LateUpdate"}));
    EXPECT_TRUE(log_.Contains("Recorder.Update: boom"));
}

TEST_F(LifecycleTest, DestroyImmediateAndComponentDestroy) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Take();
    Object::Destroy(r);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    Calls calls = Take();
    // Only the last call is compared, because the frame may record other hooks before the
    // component goes.
    EXPECT_EQ(calls.back(), "r.OnDestroy");

    Ref<GameObject> goRef(go);
    // No frame is run here; the Ref must be empty as soon as the call returns.
    Object::DestroyImmediate(go);
    EXPECT_FALSE(goRef);
}

TEST_F(LifecycleTest, QuitPausesThenQuitsThenDestroysEverything) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Keeps the object across scene loads, but shutdown must destroy it all the same.
    Object::DontDestroyOnLoad(go);
    Frames(1);
    Take();
    engine_->Shutdown();
    EXPECT_EQ(Take(), (Calls{"r.Pause", "r.Quit", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, FindsSkipInactiveObjectsAndAssets) {
    GameObject* visible = GameObject::Create("v");
    visible->tag("Player");
    visible->AddComponent<Recorder>();
    GameObject* hidden = GameObject::Create("h");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    EXPECT_EQ(world().FindObjectOfType<Recorder>(), visible->GetComponent<Recorder>());
    EXPECT_EQ(world().FindObjectsOfType<Recorder>().size(), 1u);
    // Passing true includes components on inactive objects, so the hidden one is counted as well.
    EXPECT_EQ(world().FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(GameObject::FindWithTag("Player"), visible);
    EXPECT_EQ(GameObject::Find("h"), nullptr);
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldPoseWhenAsked) {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->position(Vector3(10, 0, 0));
    parent->transform()->rotation(Quaternion::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("c");
    // The child is 5 along world z from the parent. A yaw of 90 degrees turns the parent's x axis
    // to world -z, so that offset becomes -5 on local x.
    child->transform()->position(Vector3(10, 0, 5));

    child->transform()->SetParent(parent->transform(), true);
    EXPECT_LT(Vector3::Distance(child->transform()->position(), Vector3(10, 0, 5)), 1e-4f);
    EXPECT_LT(Vector3::Distance(child->transform()->localPosition(), Vector3(-5, 0, 0)), 1e-4f);
    EXPECT_EQ(parent->transform()->Find("c"), child->transform());
    EXPECT_EQ(child->transform()->GetSiblingIndex(), 0);

    GameObject* other = GameObject::Create("o");
    // With false the world pose is not preserved. The new child joins after "c" and is then moved
    // to index 0, ahead of it.
    other->transform()->SetParent(parent->transform(), false);
    other->transform()->SetSiblingIndex(0);
    EXPECT_EQ(parent->transform()->GetChild(0), other->transform());
    // The child is already below this parent, so accepting it would close the hierarchy into a
    // loop.
    EXPECT_THROW(parent->transform()->SetParent(child->transform()), std::invalid_argument);
}

}  // namespace
