/*
 * Steps a started engine frame by frame and checks when components show, hide or destroy objects.
 * Fixed frame lengths turn each delay into a known number of frames, so the tests can name the
 * very frame of a change. Components are configured on an inactive object and then activated, and
 * objects that may be destroyed are watched through a Ref, which turns false when its object is
 * gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DelayActive.h"
#include "app/DistanceChecker.h"
#include "app/ObjectSequence.h"
#include "app/PersistentObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class ActivationTest : public EngineTest {
protected:
    void StartWithFrames(float seconds) {
        EngineOptions options;
        options.frameSeconds = seconds;
        StartEngine(options);
    }
    // The object is inactive while the component is added and configured, so activation finds the
    // fields already set. Setting them on an active object could come too late for what runs on
    // enabling.
    template <typename T, typename F>
    T* Make(const char* name, F configure) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        T* t = go->AddComponent<T>();
        configure(*t);
        go->SetActive(true);
        return t;
    }
};

// Notes which of the objects is shown during LateUpdate, before the frame's end.
class ShownProbe : public Behaviour {
public:
    std::vector<GameObject*> objects;
    std::vector<std::string> late;

protected:
    void LateUpdate() override { late.push_back(Shown(objects)); }

public:
    static std::string Shown(const std::vector<GameObject*>& objects) {
        std::string shown;
        // Two objects shown at once would give "AB", so a single letter also proves that the
        // others are hidden.
        for (GameObject* go : objects)
            if (go->activeSelf()) shown += go->name();
        return shown.empty() ? "-" : shown;
    }
};

TEST_F(ActivationTest, ASequenceShowsEachObjectForItsDelayThenToTheEndOfThatFrame) {
    // Two steps of 0.15 s make the default delay of 0.3 s exactly.
    StartWithFrames(0.15f);
    std::vector<GameObject*> objects{GameObject::Create("A"), GameObject::Create("B"),
                                     GameObject::Create("C")};
    auto* probe = GameObject::Create("Probe")->AddComponent<ShownProbe>();
    probe->objects = objects;
    auto* sequence = Make<ObjectSequence>("Sequence", [&](ObjectSequence& s) {
        for (GameObject* go : objects) s._objects.emplace_back(go);
    });
    EXPECT_EQ(ShownProbe::Shown(objects), "A") << "the first shows as the routine starts";

    std::vector<std::string> after;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // Read after the whole frame, where the probe reads in LateUpdate; a switch at the frame's
        // end therefore shows here one entry earlier than in late.
        after.push_back(ShownProbe::Shown(objects));
    }
    // The delay runs out in the second frame: A still shows in its LateUpdate, B from the
    // end of that frame on; after C it wraps to A.
    EXPECT_EQ(probe->late,
              (std::vector<std::string>{"A", "A", "B", "B", "C", "C", "A", "A", "B", "B"}));
    EXPECT_EQ(after, (std::vector<std::string>{"A", "B", "B", "C", "C", "A", "A", "B", "B", "C"}));

    // Disabled it stops where it is; enabled again it starts from the first.
    sequence->enabled(false);
    Frames(5);
    EXPECT_EQ(ShownProbe::Shown(objects), "C");
    sequence->enabled(true);
    EXPECT_EQ(ShownProbe::Shown(objects), "A");
    // Two frames of 0.15 s are a full delay again, so the time spent on C before the disabling
    // does not count.
    Frames(2);
    EXPECT_EQ(ShownProbe::Shown(objects), "B");
}

// With no objects there is no delay to wait for, so a routine that kept looping would never give
// the frame back.
TEST_F(ActivationTest, AnEmptySequenceEndsAtOnce) {
    Make<ObjectSequence>("Empty", [](ObjectSequence&) {});
    Frames(30);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(ActivationTest, DelayActiveFiresWhenTheCountdownReachesZero) {
    // 0.25 has an exact binary value, so four steps taken from 1 leave exactly 0 with no rounding.
    StartWithFrames(0.25f);
    GameObject* child = GameObject::Create("Child");
    auto* delay =
        Make<DelayActive>("Delay", [&](DelayActive& d) { d._childToActivate = Ref(child); });
    Frames(1);
    EXPECT_FALSE(child->activeSelf()) << "off from the first frame";
    // Ten frames are 2.5 s, longer than the countdown, so one that ran by itself would have fired
    // by now.
    Frames(10);
    EXPECT_FALSE(child->activeSelf()) << "never without StartDelay";

    delay->StartDelay();
    EXPECT_TRUE(log_.Contains("Delay Active: StartDelay()"));
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        shown.push_back(child->activeSelf());
    }
    // 1 s in four steps of 0.25 s lands exactly on 0, and fires.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true}));
    // The fifth frame, after the firing one, must not fire again, and the time left stays at 0.
    EXPECT_EQ(log_.Count("Delay Active: setActive TRUE"), 1u);
    EXPECT_EQ(delay->_pDelayTime(), 0.0f);
}

class DistanceCheckerTest : public ActivationTest {
protected:
    GameObject* MakePlayer(Vector3 at) {
        GameObject* player = GameObject::Create("Hero");
        // The name differs from the tag, so a search for an object named "Player" would find
        // nothing.
        player->tag("Player");
        player->transform()->position(at);
        return player;
    }
    DistanceChecker* MakeChecker(GameObject* particle) {
        return Make<DistanceChecker>("Checker", [&](DistanceChecker& d) {
            d._RangeToPlayerBeforeTriggerParticle = 5.0f;
            d._ParticleToPlay = Ref(particle);
        });
    }
};

TEST_F(DistanceCheckerTest, OutOfRangeAtTheStartItDestroysItself) {
    GameObject* particle = GameObject::Create("Particle");
    particle->SetActive(false);
    // A distance of 6 against the range of 5.
    MakePlayer(Vector3(6, 0, 0));
    Ref<DistanceChecker> checker(MakeChecker(particle));
    Frames(1);
    EXPECT_FALSE(checker);
    EXPECT_FALSE(particle->activeSelf());
}

TEST_F(DistanceCheckerTest, WithoutAPlayerItDoesNothing) {
    GameObject* particle = GameObject::Create("Particle");
    particle->SetActive(false);
    Ref<DistanceChecker> checker(MakeChecker(particle));
    Frames(5);
    EXPECT_TRUE(checker);
    EXPECT_FALSE(particle->activeSelf());
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(DistanceCheckerTest, InRangeTheParticlePlaysAndGoesAtTheEarliestDeadlineAskedFor) {
    StartWithFrames(0.1f);
    GameObject* particle = GameObject::Create("Particle");
    particle->SetActive(false);
    // The player is still out of range when the checker is activated. Moving to 2 before the first
    // frame is enough to keep the checker, so activation alone does not decide.
    GameObject* player = MakePlayer(Vector3(6, 0, 0));
    Ref<DistanceChecker> checker(MakeChecker(particle));
    player->transform()->position(Vector3(2, 0, 0));  // in range once the checker has started
    Frames(1);
    Ref<GameObject> watched(particle);
    EXPECT_TRUE(checker);
    EXPECT_TRUE(particle->activeSelf());

    // The first request is due 40 s on; with frames ten times shorter the one asked for in
    // the first short frame is due 4 s after it and wins.
    Frames(2);
    Time::timeScale(0.1f);
    const double shortened = Time::timeAsDouble();
    int frames = 0;
    // About 401 frames of 0.01 s are expected; the cap of 2000, or 20 s, ends the loop if the
    // particle is never destroyed.
    while (watched && frames < 2000) {
        Frames(1);
        ++frames;
    }
    Time::timeScale(1.0f);
    EXPECT_FALSE(watched);
    // The clock was read before the first short frame: 0.01 s for that frame plus the 4 s make
    // 4.01, with a tolerance of one and a half frames.
    EXPECT_NEAR(Time::timeAsDouble() - shortened, 4.01, 0.015);
}

TEST_F(ActivationTest, APersistentObjectOutlivesASceneLoad) {
    WriteContent("scenes/build.json", R"({"scenes": ["Empty"]})");
    WriteContent("scenes/Empty.json", R"({"objects": []})");
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<PersistentObject>();
    Ref<GameObject> keptRef(kept);
    // The ordinary object must go, which proves that the load really cleared the old objects and
    // that the other was kept by its component.
    Ref<GameObject> plain(GameObject::Create("Plain"));
    ASSERT_TRUE(SceneManager::LoadScene("Empty"));
    Frames(1);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(plain);
}

}  // namespace
