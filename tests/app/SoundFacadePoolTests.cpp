/*
 * Tests how sounds share a fixed set of pooled elements, and which listener hears them. The first
 * tests drive a pool directly, to pin down its free stack, its takeover rule and the order of its
 * used elements. The next go through the facade and AudioHelper, where an element is returned by
 * the update that finds its sound finished, so completions are counted in frames of 1/60 s. The
 * last check the choice between listeners by priority and a listener that follows an object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AudioHelper.h"
#include "app/AudioListenerPriority.h"
#include "app/MakeAudioListenerFollowThisOnCreate.h"
#include "app/SoundFacade.h"
#include "app/SoundFacadeFixture.h"
#include "app/SoundFacadePool.h"
#include "app/SoundSpawnBehaviourBase.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

// ---------------------------------------------------------------- the pool on its own

class PoolTest : public SoundFacadeTest {
protected:
    // The engine has to run before the spawn behaviours are registered, and Load looks one of them
    // up by name.
    void SetUp() override {
        SoundFacadeTest::SetUp();
        SoundSpawnBehaviourRegistrar::Register();
    }

    // Plays the group on the element, returning to the pool when done.
    void Load(SoundFacadePool& pool, SoundFacadePooledElement* e, int priority,
              SoundFacadePooledElement::DOnCompletedBespoke done = nullptr) {
        // The priority is part of the name, so a sound of priority 5 belongs to group G5.
        auto info =
            Effect("G" + std::to_string(priority), audiotest::MakeTone("T", 440, 1.0f), priority);
        // The completion callback holds the pool by reference, so the pool must outlive the
        // playing of the element.
        e->LoadAudio(
            info, 0.0f, [&pool](SoundFacadePooledElement* x) { pool.ReturnToPool(x); },
            std::move(done), std::nullopt, SoundSpawnBehaviourBase::Get("SoundSpawnBehaviourBase"),
            Vector3::zero(), nullptr, false, false);
    }
};

// Elements are handed out as 3, 2, 1, 0, since the stack is filled in index order and popped from
// the top.
TEST_F(PoolTest, TheFreeStackHandsOutTheHighestIndexFirstThenTheLastReturned) {
    SoundFacadePool pool(4, "Test");
    std::vector<SoundFacadePooledElement*> got;
    for (int i = 0; i < 4; ++i) got.push_back(pool.GetFreeElement(0));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], pool.ElementAt(3 - i)) << i;
    EXPECT_EQ(got[0]->gameObject()->name(), "TestSFXPool3");
    // All four are in use, so the returned element 1 is the only free one and must come straight
    // back.
    pool.ReturnToPool(pool.ElementAt(1));
    EXPECT_EQ(pool.GetFreeElement(0), pool.ElementAt(1));
    // An element of another pool changes nothing.
    SoundFacadePool other(1, "Other");
    pool.ReturnToPool(other.ElementAt(0));
    EXPECT_EQ(pool._pUsedCount(), 4);
}

// Each case fills a pool of two and then asks for a third element. Asked at 4, the pair (5, 3)
// gives up the 3; asked at 3 it gives up nothing, as 3 is not below 3. Between equals such as (3,
// 3) the one taken first goes.
TEST_F(PoolTest, AFullPoolTakesOverTheLowestPriorityStrictlyBelowTheRequest) {
    struct Case {
        const char* what;
        int first;
        int second;
        int asked;
        int taken;  // 0 the first taken, 1 the second, -1 none
    } cases[] = {
        {"(5, 3) asked at 4", 5, 3, 4, 1},
        {"(5, 3) asked at 3", 5, 3, 3, -1},
        {"(3, 3) asked at 4", 3, 3, 4, 0},
        {"(2, 1) asked at 9", 2, 1, 9, 1},
    };
    for (const Case& c : cases) {
        SoundFacadePool pool(2, "Case");
        SoundFacadePooledElement* a = pool.GetFreeElement(0);
        SoundFacadePooledElement* b = pool.GetFreeElement(0);
        int calls = 0;
        Load(pool, a, c.first, [&](auto) { ++calls; });
        Load(pool, b, c.second, [&](auto) { ++calls; });
        SoundFacadePooledElement* got = pool.GetFreeElement(c.asked);
        EXPECT_EQ(got, c.taken < 0 ? nullptr : (c.taken == 0 ? a : b)) << c.what;
        if (got) {
            EXPECT_FALSE(got->_pAudioSource()->isPlaying()) << c.what;
            // a and b were taken in that order and hold used places 0 and 1, so the taken value of
            // the case doubles as the used index.
            EXPECT_EQ(pool.UsedElementAt(c.taken), got) << "keeps its place: " << c.what;
            // An update would report a finished sound. The count stays at 0, which shows that the
            // takeover dropped the old callback.
            got->UpdateElement();
            EXPECT_EQ(calls, 0) << "a taken-over sound never reports: " << c.what;
        }
    }
    SoundFacadePool empty(0, "Empty");
    EXPECT_EQ(empty.GetFreeElement(9), nullptr);
}

// The three elements come out as 2, 1, 0. Returning the first moves the others down one place
// without reordering them, and the report lists them in that order.
TEST_F(PoolTest, ReturningKeepsTheOrderOfTheOthersAndTheReportListsBoth) {
    SoundFacadePool pool(3, "R");
    EXPECT_EQ(pool.ReportPools(),
              "Unused Elements\nRSFXPool0\nRSFXPool1\nRSFXPool2\n\n\nUsed Elements\n");
    SoundFacadePooledElement* a = pool.GetFreeElement(0);
    SoundFacadePooledElement* b = pool.GetFreeElement(0);
    SoundFacadePooledElement* c = pool.GetFreeElement(0);
    pool.ReturnToPool(a);
    EXPECT_EQ(pool._pUsedCount(), 2);
    EXPECT_EQ(pool.UsedElementAt(0), b);
    EXPECT_EQ(pool.UsedElementAt(1), c);
    EXPECT_EQ(pool.ReportPools(),
              "Unused Elements\nRSFXPool2\n\n\nUsed Elements\nRSFXPool1\nRSFXPool0\n");
}

// ---------------------------------------------------------------- through the facade

class PooledSoundTest : public SoundFacadeTest {
protected:
    void SetUp() override {
        SoundFacadeTest::SetUp();
        // oneShots_ is read while the facade is being configured, so a derived class has to change
        // it before calling this SetUp.
        f_ = MakeFacade([this](SoundFacade& f) {
            f._oneShotPoolSize = oneShots_;
            f._loopingPoolSize = 4;
        });
    }
    SoundFacadePool& OneShots() { return *f_->_pOneShotPool(); }
    SoundFacadePool& Loops() { return *f_->_pLoopingPool(); }

    int oneShots_ = 4;
    SoundFacade* f_ = nullptr;
};

// A retrigger restarts the source that already plays the group instead of taking another element.
TEST_F(PooledSoundTest, TenRetriggersInAFrameUseOneElement) {
    AudioSource* first = AudioHelper::PlaySfxRetrigger("TONE");
    Frames(3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(AudioHelper::PlaySfxRetrigger("TONE"), first);
    EXPECT_EQ(OneShots()._pUsedCount(), 1);
    // After 3 frames the sound was about 0.05 s in, so a time near 0 proves the restart.
    EXPECT_LT(first->time(), 0.001f);
    EXPECT_TRUE(first->isPlaying());
}

// Unlike a retrigger, these behaviours change the sound that is playing and leave its position
// alone.
TEST_F(PooledSoundTest, ModifyingBehavioursKeepTheSoundGoingAndRaiseIt) {
    AudioSource* s =
        f_->PlayOneShotSFX("TONE", 0.0f, nullptr, std::nullopt, "SoundSpawnBehaviourIncreasePitch");
    Frames(3);
    EXPECT_EQ(
        f_->PlayOneShotSFX("TONE", 0.0f, nullptr, std::nullopt, "SoundSpawnBehaviourIncreasePitch"),
        s);
    // The second request raises the pitch from 1 to 1.1. The time is still 3 frames, 0.05 s, so
    // the clip was not restarted.
    EXPECT_FLOAT_EQ(s->pitch(), 1.1f);
    EXPECT_NEAR(s->time(), 3.0f / 60.0f, 0.002f);
    s->volume(0.5f);
    f_->PlayOneShotSFX("TONE", 0.0f, nullptr, std::nullopt,
                       "SoundSpawnBehaviourIncreaseExistingVolume");
    // One request takes the volume from the 0.5 set above to 0.6.
    EXPECT_FLOAT_EQ(s->volume(), 0.6f);
    EXPECT_EQ(OneShots()._pUsedCount(), 1);
    // The base behaviour takes another element.
    EXPECT_NE(AudioHelper::PlaySfx("TONE"), s);
    EXPECT_EQ(OneShots()._pUsedCount(), 2);
}

// The plays are 12 frames (0.2 s) apart: long enough for the 0.05 s clip to have ended, and well
// inside the second after which the pitch starts over.
TEST_F(PooledSoundTest, RisingPitchStepsByAHundredthAndResetsAfterASecond) {
    std::vector<float> pitches;
    for (int i = 0; i < 5; ++i) {
        pitches.push_back(AudioHelper::PlaySfxIncreasePitch("SHORT")->pitch());
        Frames(12);
    }
    const float expected[] = {1.00f, 1.01f, 1.02f, 1.03f, 1.04f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << i;
    // The loop has already run 12 frames since the last play, so this makes 90 in all, 1.5 s,
    // which is past the reset.
    Frames(90 - 12);
    EXPECT_NEAR(AudioHelper::PlaySfxIncreasePitch("SHORT")->pitch(), 1.0f, 1e-5f);
    // No source, no step.
    EXPECT_EQ(AudioHelper::PlaySfxIncreasePitch("BOOM"), nullptr);
    // The play before BOOM was at 1.00. BOOM found no source and did not count, so this one is at
    // 1.01 and not 1.02.
    EXPECT_NEAR(AudioHelper::PlaySfxIncreasePitch("SHORT")->pitch(), 1.01f, 1e-5f);
}

// With a time scale of 0, game time stands still, so a delay counted on it would not end.
TEST_F(PooledSoundTest, DelaysRunOnUnscaledTimeWhileGameTimeIsPaused) {
    Time::timeScale(0.0f);
    AudioSource* s = f_->PlayOneShotSFX("TONE", 0.5f);
    int started = 0;
    for (int frame = 1; frame <= 40 && !started; ++frame) {
        Frames();
        if (s->isPlaying()) started = frame;
    }
    // 0.5 s is 30 frames; one more is allowed for rounding. If the sound did not start within 40
    // frames, started is still 0 and this check fails.
    EXPECT_GE(started, 30);
    EXPECT_LE(started, 31);
}

// Tries six ways of stopping a loop that is still in its 0.5 s delay. Each must release the
// element and call back once, without the sound being heard.
TEST_F(PooledSoundTest, AStoppedWaitingLoopCompletesOnceWithoutPlaying) {
    struct Case {
        const char* what;
        void (*stop)(SoundFacade*, AudioSource*);
    } cases[] = {
        {"all", [](SoundFacade* f, AudioSource*) { f->StopAllLoopingAudio(); }},
        {"by group",
         [](SoundFacade* f, AudioSource*) { f->StopAllLoopingAudioByGroupName("LOOP"); }},
        {"by clip", [](SoundFacade* f, AudioSource*) { f->StopAllLoopingAudioByClipName("Loop"); }},
        {"by tag", [](SoundFacade* f, AudioSource*) { f->StopAllLoopingAudioByTag("t"); }},
        {"by source", [](SoundFacade* f, AudioSource* s) { f->StopLoopingAudioByAudioSource(s); }},
        {"by helper",
         [](SoundFacade*, AudioSource* s) { AudioHelper::StopLoopingSfxByAudioSource(s); }},
    };
    for (const Case& c : cases) {
        int calls = 0;
        AudioSource* s = f_->PlayLoopingSFX(
            "LOOP", 0.5f, [&](auto) { ++calls; }, "t");
        ASSERT_NE(s, nullptr);
        // 5 of the 30 frames of delay have passed, so the loop is stopped while waiting.
        Frames(5);
        c.stop(f_, s);
        // Stopping only marks the end: the element remains in use until the pool's next update.
        EXPECT_EQ(Loops()._pUsedCount(), 1) << c.what;
        // Runs well past the original delay, so a start that was not cancelled would have happened
        // by now, as would a second callback.
        Frames(60);
        EXPECT_FALSE(s->isPlaying()) << c.what;
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(Loops()._pUsedCount(), 0) << c.what;
    }
}

TEST_F(PooledSoundTest, AStoppedLoopCompletesAtItsNextUpdateAndAForeignSourceIsStopped) {
    int calls = 0;
    // This loop has the first used place and no callback, so calls counts the second loop alone.
    AudioSource* loop = AudioHelper::PlayLoopingSfx("LOOP");
    f_->PlayLoopingSFX("LOOP", 0.0f, [&](auto) { ++calls; });
    // 30 frames are 0.5 s, more than twice the 0.2 s clip, so a source still playing has really
    // looped.
    Frames(30);
    EXPECT_TRUE(loop->isPlaying());
    AudioHelper::StopLoopingSfx("LOOP");
    // The sound falls silent at once, but the callback waits for an update.
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(calls, 0);
    // Both end in one update: the second moves into the first one's place and completes a
    // frame later.
    Frames();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Loops()._pUsedCount(), 1);
    Frames();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Loops()._pUsedCount(), 0);

    GameObject* radio = GameObject::Create("Radio");
    AudioSource* own = radio->AddComponent<AudioSource>();
    own->clip(audiotest::MakeTone("Radio", 300, 1.0f));
    own->Play();
    // This source belongs to no pool, so there is no element to complete; it is simply stopped.
    f_->StopLoopingAudioByAudioSource(own);
    EXPECT_FALSE(own->isPlaying());
}

// Both 0.05 s sounds end in the same frame. Returning the first shifts the second into a place the
// update has already passed, so it is handled one frame later.
TEST_F(PooledSoundTest, ElementsEndingInOneFrameCompleteOnConsecutiveFrames) {
    std::vector<int> completedAt;
    for (int i = 0; i < 2; ++i)
        f_->PlayOneShotSFX("SHORT", 0.0f, [&](auto) { completedAt.push_back(Time::frameCount()); });
    Frames(20);
    ASSERT_EQ(completedAt.size(), 2u);
    EXPECT_EQ(completedAt[1], completedAt[0] + 1);
}

class FullPoolTest : public PooledSoundTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which builds the pool from it.
        oneShots_ = 1;
        PooledSoundTest::SetUp();
    }
};

// The only element is finishing when its callback asks for a louder sound: it is not taken
// over, so it goes back to the pool silent instead of onto the free stack while playing.
TEST_F(FullPoolTest, ACallbackPlayingIntoAFullPoolDoesNotTakeItsOwnElement) {
    // A marker that is neither null nor ever dereferenced. Finding null afterwards shows both that
    // the callback ran and that its request was refused.
    AudioSource* fromCallback = reinterpret_cast<AudioSource*>(1);
    f_->PlayOneShotSFX("SHORT", 0.0f, [&](auto) { fromCallback = f_->PlayOneShotSFX("HIGH"); });
    Frames(10);
    EXPECT_EQ(fromCallback, nullptr);
    EXPECT_EQ(OneShots()._pUsedCount(), 0);
    EXPECT_FALSE(OneShots().ElementAt(0)->_pAudioSource()->isPlaying());
    // Outside a completion the same request takes the element over.
    AudioSource* low = f_->PlayOneShotSFX("TONE");
    // TONE has priority 0 and HIGH has 5, so the one element is taken over and the same source
    // comes back.
    EXPECT_EQ(f_->PlayOneShotSFX("HIGH"), low);
    EXPECT_EQ(OneShots()._pUsedCount(), 1);
}

// ---------------------------------------------------------------- listeners

class ListenerPriorityTest : public SoundFacadeTest {
protected:
    // The listener is added first, since the priority component needs one on its object. The
    // object is inactive until the priority is set, so it joins the contest with its final value.
    AudioListenerPriority* Add(const std::string& name, int priority) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<AudioListener>();
        auto* p = go->AddComponent<AudioListenerPriority>();
        p->_priority = priority;
        go->SetActive(true);
        return p;
    }
    // The chosen entry is the one whose AudioListener is enabled; the others have theirs switched
    // off.
    static bool On(AudioListenerPriority* p) { return p->_pListener()->enabled(); }
};

// A and B tie at 5 and A was added first. A wins again after being disabled and enabled, so a tie
// goes by the order of adding and not by the latest enabling.
TEST_F(ListenerPriorityTest, TheHighestEnabledPriorityHearsTheEarliestOnATie) {
    AudioListenerPriority* low = Add("Low", 1);
    AudioListenerPriority* a = Add("A", 5);
    AudioListenerPriority* b = Add("B", 5);
    EXPECT_FALSE(On(low));
    EXPECT_TRUE(On(a));
    EXPECT_FALSE(On(b));
    a->enabled(false);
    EXPECT_TRUE(On(b));
    EXPECT_FALSE(On(a));
    a->enabled(true);
    EXPECT_TRUE(On(a));
    EXPECT_FALSE(On(b));
    a->gameObject()->SetActive(false);
    EXPECT_TRUE(On(b));
}

// Covers destroying just the component and destroying its whole object. Both take effect
// immediately, so the next in line is checked without running a frame.
TEST_F(ListenerPriorityTest, DestroyingTheChosenOneHandsOver) {
    Add("Low", 1);
    AudioListenerPriority* a = Add("A", 5);
    AudioListenerPriority* b = Add("B", 5);
    Object::DestroyImmediate(a);
    EXPECT_TRUE(On(b));
    Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(AudioSystem::Instance().activeListener()->gameObject()->name(), "Low");
}

// The object is active, so the check runs as the component is added and the message is there at
// once. The component itself is gone after the next frame.
TEST_F(ListenerPriorityTest, WithoutAListenerItReportsAndGoes) {
    GameObject* go = GameObject::Create("Deaf");
    go->AddComponent<AudioListenerPriority>();
    EXPECT_TRUE(log_.Contains("There is no AudioListener attached to this object"));
    Frames();
    EXPECT_EQ(go->GetComponent<AudioListenerPriority>(), nullptr);
}

// The transform to follow is held statically, so it can be set while no facade exists. The facade
// picks it up when it starts, and the extra frame lets the listener move to the player.
TEST_F(SoundFacadeTest, AnObjectCanMakeTheListenerFollowItBeforeTheFacadeStarts) {
    GameObject* player = GameObject::Create("Player");
    player->transform()->position(Vector3(1, 2, 3));
    player->AddComponent<MakeAudioListenerFollowThisOnCreate>();
    EXPECT_EQ(SoundFacade::_pAudioListenerFollowTransform(), player->transform());
    SoundFacade* f = MakeFacade();
    Frames();
    EXPECT_EQ(f->_pListener()->transform()->position(), Vector3(1, 2, 3));
}

}  // namespace
