/*
 * Changes the world from inside its own callbacks: hooks destroy, add, reparent or enable things
 * while an activation, destroy, unload or delayed-call pass is still running. A test gives a hook
 * a lambda, triggers the pass, then checks through a Ref, a lookup, a count or the log what is
 * left. Refs are used because they turn false once their object is destroyed, where a raw pointer
 * would dangle. Each test also runs at least one frame, so that a stale entry left in an engine
 * list gets a chance to show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/DelayedTasks.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A behaviour whose hooks run whatever the test hands it, to reach into the world while
// the world is in the middle of a pass.
class Hooked : public Behaviour {
public:
    // Static because Awake can run inside AddComponent, before the caller has a pointer to set a
    // member on. It must therefore be assigned before the component is added or activated.
    static inline std::function<void(Hooked*)> onAwake;
    std::function<void(Hooked*)> onDisable;
    std::function<void(Hooked*)> onDestroy;
    int destroyed = 0;
    // An int does not derive from std::exception, so only a handler that catches everything stops
    // it.
    void ThrowOther() { throw 7; }
    // The component may be gone once its object is destroyed, so the throw afterwards touches no
    // member.
    void Boom() {
        DestroyImmediate(gameObject());
        throw std::runtime_error("after destroy");
    }

protected:
    void Awake() override {
        if (onAwake) onAwake(this);
    }
    void OnDisable() override {
        if (onDisable) onDisable(this);
    }
    void OnDestroy() override {
        ++destroyed;
        if (onDestroy) onDestroy(this);
    }
};

// Invoke finds methods by the strings given here, and the log names a failing call the same way,
// as in "Hooked.ThrowOther".
VEMLAK_REGISTER_TYPE(Hooked, "Hooked", "Tests.Hooked") {
    type.Method("Boom", &Hooked::Boom).Method("ThrowOther", &Hooked::ThrowOther);
}

class Plain : public Behaviour {};

class ReentrancyTest : public EngineTest {
protected:
    // The static hook outlives the test and may capture pointers to its objects, so it is cleared
    // before the base fixture tears down.
    void TearDown() override {
        Hooked::onAwake = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(ReentrancyTest, AwakeThatDestroysItsOwnObjectInsideAddComponent) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Hooked::onAwake = [](Hooked* h) { Object::DestroyImmediate(h->gameObject()); };
    // The result is dropped on purpose: the component is already destroyed when the call returns.
    go->AddComponent<Hooked>();
    EXPECT_FALSE(ref);
    Frames(1);
}

TEST_F(ReentrancyTest, AwakeThatDestroysAChildDuringActivation) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    child->AddComponent<Plain>();
    parent->SetActive(false);
    // Added while the object is inactive, so Awake waits for SetActive(true) and runs in the
    // middle of the walk over the subtree.
    parent->AddComponent<Hooked>();
    Ref<GameObject> childRef(child);
    Hooked::onAwake = [child](Hooked*) { Object::DestroyImmediate(child); };
    parent->SetActive(true);
    EXPECT_FALSE(childRef);
    Frames(1);
}

TEST_F(ReentrancyTest, OnDisableThatDestroysAChildDuringDeactivation) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    child->AddComponent<Plain>();
    auto* h = parent->AddComponent<Hooked>();
    h->onDisable = [child](Hooked*) { Object::DestroyImmediate(child); };
    Ref<GameObject> childRef(child);
    parent->SetActive(false);
    EXPECT_FALSE(childRef);
    // The first hook still holds the destroyed child's pointer. Left in place, the next
    // deactivation would use it again.
    h->onDisable = nullptr;
    GameObject* other = GameObject::Create("other");
    other->transform()->SetParent(parent->transform(), false);
    auto* h2 = parent->AddComponent<Hooked>();
    h2->onDisable = [other](Hooked*) { Object::DestroyImmediate(other); };
    // Must be active again first, or moving under the inactive holder would change nothing and no
    // OnDisable would run.
    parent->SetActive(true);
    // Deactivation through a new parent walks the subtree the same way.
    GameObject* holder = GameObject::Create("holder");
    holder->SetActive(false);
    parent->transform()->SetParent(holder->transform(), false);
    Frames(1);
}

TEST_F(ReentrancyTest, DestroyHooksThatAddOrDestroyComponentsOfTheDyingObject) {
    GameObject* go = GameObject::Create("a");
    auto* first = go->AddComponent<Hooked>();
    auto* second = go->AddComponent<Hooked>();
    go->AddComponent<Plain>();
    Ref<Hooked> secondRef(second);
    // Sixteen additions make the component list grow while the object is being taken apart, which
    // would upset a pass holding iterators into it.
    first->onDisable = [](Hooked* h) {
        for (int i = 0; i < 16; ++i) h->gameObject()->AddComponent<Plain>();
    };
    // The destroy pass covers second as well, so it must cope with a component that a sibling has
    // already destroyed.
    first->onDestroy = [second](Hooked*) { Object::DestroyImmediate(second); };
    Ref<GameObject> ref(go);
    Object::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(secondRef);
    Frames(1);
}

TEST_F(ReentrancyTest, DestroyHookThatDestroysAnotherRootWhileTheSceneUnloads) {
    Scene scene = SceneManager::CreateScene("extra");
    // New objects go into the active scene, which puts a and b in the one about to be unloaded.
    SceneManager::SetActiveScene(scene);
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Plain>();
    // Roots go in reverse, so b's hook runs first and takes a with it.
    auto* h = b->AddComponent<Hooked>();
    h->onDestroy = [a](Hooked*) { Object::DestroyImmediate(a); };
    Ref<GameObject> aRef(a);
    EXPECT_TRUE(SceneManager::UnloadScene(scene));
    EXPECT_FALSE(aRef);
    Frames(1);
}

TEST_F(ReentrancyTest, DestroyHookThatMakesAnObjectInTheUnloadingScene) {
    Scene scene = SceneManager::CreateScene("extra");
    SceneManager::SetActiveScene(scene);
    GameObject* a = GameObject::Create("a");
    auto* h = a->AddComponent<Hooked>();
    Ref<GameObject> made;
    // Capturing the local by reference works because UnloadScene runs the hook before it returns.
    h->onDestroy = [&made](Hooked*) { made = Ref<GameObject>(GameObject::Create("late")); };
    EXPECT_TRUE(SceneManager::UnloadScene(scene));
    // Nothing is left pointing at the forgotten scene.
    EXPECT_FALSE(made);
    Frames(1);
    EXPECT_EQ(GameObject::Find("late"), nullptr);
}

TEST_F(ReentrancyTest, DestroyHookThatReparentsAChildOutOfTheDyingTree) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    auto* h = parent->AddComponent<Hooked>();
    // A null parent would make the child a root, just as the pass destroying its old parent is due
    // to take it.
    h->onDestroy = [child](Hooked*) { child->transform()->SetParent(nullptr, false); };
    Ref<GameObject> childRef(child);
    Object::DestroyImmediate(parent);
    // Whatever the hook tried, the child went with its parent and no root list holds it.
    EXPECT_FALSE(childRef);
    Frames(1);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(ReentrancyTest, DelayedCallThatDestroysItsObjectAndThrows) {
    GameObject* go = GameObject::Create("a");
    auto* h = go->AddComponent<Hooked>();
    // A delay of zero still waits for the next frame, so Boom runs from the delayed-call pass and
    // not inside Invoke.
    h->Invoke("Boom", 0.0f);
    Frames(1);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_TRUE(log_.Contains("after destroy"));
}

TEST_F(ReentrancyTest, DestroyHooksThatEnableABehaviourOfTheDyingObjectAgain) {
    // Object destroy: a sibling enabled from a destroy hook; component destroy: the component
    // enables itself from its own disable hook. Neither may stay in the per-frame list.
    std::size_t before = World::Current().liveBehaviourCount();
    GameObject* go = GameObject::Create("a");
    auto* first = go->AddComponent<Hooked>();
    auto* second = go->AddComponent<Plain>();
    // Starts disabled so that enabling it from the hook is a real change, one that would put it on
    // the list.
    second->enabled(false);
    first->onDestroy = [second](Hooked*) { second->enabled(true); };
    Object::DestroyImmediate(go);

    GameObject* other = GameObject::Create("b");
    auto* self = other->AddComponent<Hooked>();
    self->onDisable = [](Hooked* h) { h->enabled(true); };
    // Destroys the component alone; its object lives on but adds nothing to the behaviour count.
    Object::DestroyImmediate(self);
    Frames(2);
    EXPECT_EQ(World::Current().liveBehaviourCount(), before);
}

// The step counter belongs to the test because the owner is gone after the destroy. Nothing after
// that line uses h, and the second increment must not be reached.
Routine DestroyOwnerThenWait(Hooked* h, int* steps) {
    ++*steps;
    Object::DestroyImmediate(h->gameObject());
    co_yield nullptr;
    ++*steps;
}

TEST_F(ReentrancyTest, RoutineThatDestroysItsOwnerImmediatelyEnds) {
    int steps = 0;
    GameObject* go = GameObject::Create("a");
    auto* h = go->AddComponent<Hooked>();
    Coroutine c = h->StartCoroutine(DestroyOwnerThenWait(h, &steps));
    // The routine ended inside StartCoroutine, yet the returned handle must still answer.
    EXPECT_TRUE(c.done());
    Frames(2);
    EXPECT_EQ(steps, 1);
}

TEST_F(ReentrancyTest, ExceptionsOfAnyTypeFromDelayedWorkAreLoggedAndTheFrameGoesOn) {
    GameObject* go = GameObject::Create("a");
    auto* h = go->AddComponent<Hooked>();
    h->Invoke("ThrowOther", 0.0f);
    int after = 0;
    DelayedTasks::Instance().Run(0, [] { throw 7; });
    // Queued behind the throwing task, so it runs only if the exception does not end the pass.
    DelayedTasks::Instance().Run(0, [&after] { ++after; });
    EXPECT_NO_THROW(Frames(2));
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log_.Contains("Hooked.ThrowOther: unknown exception"));
    EXPECT_TRUE(log_.Contains("Task: unknown exception"));
}

}  // namespace
