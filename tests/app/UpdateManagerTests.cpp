/*
 * Checks per-frame callbacks in two forms: a manager that calls a shared list, and a forwarder
 * component that calls one function of its own. Probes write their names into a common trace, and
 * Frame clears it, runs one frame and returns it, so each expectation reads as the exact call
 * order of that frame. The manager keeps its list on an "UpdateHandler" object that is made by the
 * first call needing it and goes away with a single scene load. The forwarder, by contrast,
 * outlives such a load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UpdateForwarder.h"
#include "app/UpdateManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace platform;
using OnUpdate = UpdateManager::UpdateHandler::OnUpdate;

namespace {

// Callbacks that write their name and the frame time they got into one trace.
struct Probe {
    std::string name;
    // Shared by several probes, so the order of calls between them can be seen.
    std::vector<std::string>* trace;
    std::vector<float> times;

    void Tick(float dt) {
        trace->push_back(name);
        times.push_back(dt);
    }
    // Has the same signature as Tick, so a callback to it differs from Tick in the method alone.
    void Other(float) { trace->push_back(name + ".other"); }
};

// Unsubscribes from its destruction hook, as a service's shutdown code would, and looks
// for a handler right after.
class LateUnsubscriber : public Behaviour {
public:
    Probe* probe = nullptr;
    // Static because the component is already destroyed when the test reads the result.
    static inline bool handlerSeen = false;

protected:
    void OnDestroy() override {
        // Outside shutdown a removal makes a handler if there is none, so this call is what could
        // bring one into being here.
        UpdateManager::RemoveUpdate(OnUpdate(probe, &Probe::Tick));
        handlerSeen = GameObject::Find("UpdateHandler") != nullptr;
    }
};

class UpdateManagerTest : public EngineTest {
protected:
    // Builds a new callback object on each call. Removing through it works because callbacks are
    // compared by object and method, not by identity.
    OnUpdate TickOf(Probe& p) { return OnUpdate(&p, &Probe::Tick); }

    // Runs one frame and returns what it called.
    std::vector<std::string> Frame() {
        // Clearing first limits the result to this frame. The vector is emptied and not replaced,
        // since the probes hold its address.
        trace_.clear();
        Frames(1);
        return trace_;
    }

    // The scenes contain no objects, so an UpdateHandler found after a load cannot have come from
    // the scene files.
    void UseTwoScenes() {
        WriteContent("scenes/build.json", R"({"scenes": ["First", "Second"]})");
        WriteContent("scenes/First.json", R"({"objects": []})");
        WriteContent("scenes/Second.json", R"({"objects": []})");
    }

    std::vector<std::string> trace_;
    Probe a_{"a", &trace_, {}};
    Probe b_{"b", &trace_, {}};
    Probe c_{"c", &trace_, {}};
};

using Trace = std::vector<std::string>;

TEST_F(UpdateManagerTest, CallsEachEntryInOrderWithTheScaledFrameTime) {
    UpdateManager::AddUpdate(TickOf(a_));
    UpdateManager::AddUpdate(TickOf(b_));
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(Frame(), (Trace{"a", "b"}));
    Time::timeScale(0.5f);
    EXPECT_EQ(Frame(), (Trace{"a", "b"}));
    ASSERT_EQ(a_.times.size(), 2u);
    EXPECT_FLOAT_EQ(a_.times[0], 1.0f / 60.0f);
    // The callback gets scaled time: at scale 0.5 a frame of 1/60 s is passed on as about 0.0083
    // s.
    EXPECT_FLOAT_EQ(a_.times[1], 0.5f / 60.0f);
}

TEST_F(UpdateManagerTest, DuplicatesRunTwiceAndRemovalTakesTheNewestMatch) {
    UpdateManager::AddUpdate(TickOf(a_));
    UpdateManager::AddUpdate(TickOf(b_));
    UpdateManager::AddUpdate(TickOf(a_));
    EXPECT_EQ(Frame(), (Trace{"a", "b", "a"}));

    // A newly made callback of the same object and method matches; the last "a" goes.
    UpdateManager::RemoveUpdate(OnUpdate(&a_, &Probe::Tick));
    // Shows which of the two entries went. Had the older one been removed, the trace would read b,
    // a.
    EXPECT_EQ(Frame(), (Trace{"a", "b"}));

    // Another method of the same object, or the same method of another object, is no match.
    UpdateManager::RemoveUpdate(OnUpdate(&a_, &Probe::Other));
    UpdateManager::RemoveUpdate(TickOf(c_));
    EXPECT_EQ(Frame(), (Trace{"a", "b"}));

    UpdateManager::RemoveAllUpdates();
    EXPECT_EQ(Frame(), Trace{});
}

TEST_F(UpdateManagerTest, RemovingAnUnknownCallbackStillMakesTheHandler) {
    // No handler exists until the manager is first used.
    EXPECT_EQ(GameObject::Find("UpdateHandler"), nullptr);
    UpdateManager::RemoveUpdate(TickOf(a_));
    EXPECT_NE(GameObject::Find("UpdateHandler"), nullptr);
    EXPECT_EQ(Frame(), Trace{});
}

TEST_F(UpdateManagerTest, ChangesDuringADispatchTakeEffectAtOnceForRemovalsAndNextFrameForAdds) {
    struct Remover {
        std::vector<std::string>* trace;
        std::vector<OnUpdate> toRemove;
        std::vector<OnUpdate> toAdd;
        bool removeAll = false;
        void Tick(float) {
            trace->push_back("remover");
            for (const auto& cb : toRemove) UpdateManager::RemoveUpdate(cb);
            for (const auto& cb : toAdd) UpdateManager::AddUpdate(cb);
            // Emptying the lists makes the remover act in its first dispatch only. Otherwise it
            // would add c again in each frame.
            toRemove.clear();
            toAdd.clear();
            if (removeAll) UpdateManager::RemoveAllUpdates();
        }
    } remover{&trace_, {TickOf(b_)}, {TickOf(c_)}};

    UpdateManager::AddUpdate(TickOf(a_));
    // Placed between a and b so that b still lies ahead when the remover runs, which is what shows
    // whether a removal takes effect within the same dispatch.
    UpdateManager::AddUpdate(OnUpdate(&remover, &Remover::Tick));
    UpdateManager::AddUpdate(TickOf(b_));
    // b, removed by an earlier callback of the same dispatch, is not called; c, added, waits.
    EXPECT_EQ(Frame(), (Trace{"a", "remover"}));
    EXPECT_EQ(Frame(), (Trace{"a", "remover", "c"}));

    // Removing everything stops the rest of the dispatch.
    remover.removeAll = true;
    // c comes after the remover and is not called, although it was still in the list when this
    // dispatch began.
    EXPECT_EQ(Frame(), (Trace{"a", "remover"}));
    EXPECT_EQ(Frame(), Trace{});
}

TEST_F(UpdateManagerTest, ACallbackThatRemovesItselfRunsOnce) {
    struct Once {
        int calls = 0;
        void Tick(float) {
            ++calls;
            // Takes out the entry being called right now. The entries behind it move up, and the
            // dispatch must not skip one because of that.
            UpdateManager::RemoveUpdate(OnUpdate(this, &Once::Tick));
        }
    } once;
    UpdateManager::AddUpdate(OnUpdate(&once, &Once::Tick));
    UpdateManager::AddUpdate(TickOf(a_));
    Frames(3);
    EXPECT_EQ(once.calls, 1);
    // Three calls in three frames: a ran in the first frame too, directly after the entry that
    // removed itself.
    EXPECT_EQ(a_.times.size(), 3u);
}

TEST_F(UpdateManagerTest, ASingleSceneLoadDestroysTheHandlerAndTheNextCallMakesAFreshOne) {
    UseTwoScenes();
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    UpdateManager::AddUpdate(TickOf(a_));
    GameObject* first = GameObject::Find("UpdateHandler");
    ASSERT_NE(first, nullptr);
    // The id is copied now because the object will be destroyed and the pointer must not be used
    // after that.
    const int firstId = first->GetInstanceID();
    EXPECT_EQ(Frame(), (Trace{"a"}));

    // An additive load keeps it.
    ASSERT_TRUE(SceneManager::LoadScene("Second", LoadSceneMode::Additive));
    EXPECT_EQ(Frame(), (Trace{"a"}));

    ASSERT_TRUE(SceneManager::LoadScene("First"));
    // Called outside a frame, the load has taken effect by the time it returns. A load asked for
    // by a callback waits for the end of the frame instead.
    EXPECT_EQ(GameObject::Find("UpdateHandler"), nullptr);
    EXPECT_EQ(Frame(), Trace{});

    // Even a removal makes a new, empty handler; the old callbacks are gone for good.
    UpdateManager::RemoveUpdate(TickOf(c_));
    GameObject* second = GameObject::Find("UpdateHandler");
    ASSERT_NE(second, nullptr);
    // The name is the same for both handlers, so only the id can show that this one is new.
    EXPECT_NE(second->GetInstanceID(), firstId);
    UpdateManager::AddUpdate(TickOf(b_));
    EXPECT_EQ(Frame(), (Trace{"b"}));
}

TEST_F(UpdateManagerTest, ALoadRequestedByACallbackTakesTheHandlerAtTheFrameEnd) {
    UseTwoScenes();
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    struct Loader {
        std::vector<std::string>* trace;
        void Tick(float) {
            trace->push_back("loader");
            // Runs while the handler is in the middle of its list, so carrying out the load at
            // once would destroy the object being used.
            SceneManager::LoadScene("Second");
        }
    } loader{&trace_};
    UpdateManager::AddUpdate(OnUpdate(&loader, &Loader::Tick));
    UpdateManager::AddUpdate(TickOf(a_));
    // The rest of this frame's dispatch still runs; the next frame has no handler.
    EXPECT_EQ(Frame(), (Trace{"loader", "a"}));
    // The handler went with the old scene, so the loader is not called again and requests no
    // second load.
    EXPECT_EQ(GameObject::Find("UpdateHandler"), nullptr);
    EXPECT_EQ(Frame(), Trace{});
}

TEST_F(UpdateManagerTest, NothingIsMadeWhileTheAppShutsDown) {
    GameObject* go = GameObject::Create("late");
    go->AddComponent<LateUnsubscriber>()->probe = &a_;
    // Keeps the object out of scene unloading, so that its destruction hook runs as part of
    // Shutdown.
    Object::DontDestroyOnLoad(go);
    // A static value outlasts the test that set it, so it is put back before use.
    LateUnsubscriber::handlerSeen = false;
    engine_->Shutdown();
    EXPECT_FALSE(LateUnsubscriber::handlerSeen) << "no UpdateHandler is made during shutdown";
}

class UpdateForwarderTest : public EngineTest {};

TEST_F(UpdateForwarderTest, CallsItsFunctionEveryFrameAcrossSceneLoads) {
    WriteContent("scenes/build.json", R"({"scenes": ["First"]})");
    WriteContent("scenes/First.json", R"({"objects": []})");
    int calls = 0;
    auto* forwarder = GameObject::Create("Download [a.bin]")->AddComponent<UpdateForwarder>();
    Frames(1);  // no function yet: nothing to call
    forwarder->OnUpdateFunction = [&] { ++calls; };
    Frames(2);
    EXPECT_EQ(calls, 2);

    ASSERT_TRUE(SceneManager::LoadScene("First"));
    // Found again although this test never asks for the object to be kept: the forwarder sees to
    // that itself, and the pointer to it stays usable.
    ASSERT_NE(GameObject::Find("Download [a.bin]"), nullptr);
    Frames(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(UpdateForwarderTest, AFunctionMayClearItselfOrDestroyItsForwarder) {
    int calls = 0;
    auto* go = GameObject::Create("Download [b.bin]");
    auto* forwarder = go->AddComponent<UpdateForwarder>();
    forwarder->OnUpdateFunction = [&] {
        ++calls;
        forwarder->OnUpdateFunction = nullptr;
        // The closure is still in use here, after the member holding it was cleared, so the
        // forwarder has to keep the running function alive until it returns. Destroy, unlike
        // DestroyImmediate, leaves the object in place until the call is over.
        Object::Destroy(go);
    };
    Frames(3);
    // Counts one call in three frames, whichever of the two steps ended it.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GameObject::Find("Download [b.bin]"), nullptr);
}

}  // namespace
