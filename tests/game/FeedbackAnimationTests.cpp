// Scale reactions and their haptics, floating text, the out-of-world destroyer, relays.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HapticManager.h"
#include "game/CollisionMessageRelay.h"
#include "game/FadeInUpandOut.h"
#include "game/OutDestroyer.h"
#include "game/ReactBounce.h"
#include "game/ReactGrow.h"
#include "game/ReactShock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageReceivers.h"
#include "platform/core/Time.h"
#include "platform/haptics/HapticsBridge.h"
#include "platform/haptics/RecordingHapticsBridge.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// Small animation components are put on fresh objects and stepped frame by frame at 1/60 s, then
// their scale, position, colour or lifetime is compared with worked values. Vibrations go to a
// recording bridge that replaces the current one for the length of each test, so the haptics test
// can read the calls back. Components get a first frame before they are driven, and the grow and
// shock tests depend on what happens in that frame. Refs to objects tell whether a component has
// destroyed its owner.
class FeedbackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Installed after the engine is up, so a bridge chosen during the engine's set-up cannot
        // replace it.
        platform::HapticsBridge::SetCurrent(&bridge_);
    }
    void TearDown() override {
        // The current bridge is global and bridge_ dies with the fixture, so the desktop bridge
        // goes back first; otherwise a later test would reach a dead object.
        platform::HapticsBridge::SetCurrent(platform::HapticsBridge::Desktop());
        EngineTest::TearDown();
    }
    // The system string names Android API 26, the level that brought one-shot vibrations with an
    // amplitude. The expected arguments are therefore pairs of milliseconds and an amplitude of at
    // most 255.
    platform::RecordingHapticsBridge bridge_{"Android OS 8.0.0 / API-26 (OPR6.170623.013)"};
};

TEST_F(FeedbackTest, HapticsOfTheReactions) {
    auto* go = GameObject::Create("Tent");
    auto* bounce = go->AddComponent<ReactBounce>();
    auto* shock = go->AddComponent<ReactShock>();
    Frames(1);
    struct Case {
        const char* what;
        bool isShock;
        float strength;
        bool addHaptic;
        const char* oneShot;  // none: no vibration
    } cases[] = {
        {"bounce 0.5 without haptic", false, 0.5f, false, "40, 120"},
        {"bounce 1 without haptic", false, 1.0f, false, "80, 255"},
        {"shock 1 without haptic", true, 1.0f, false, nullptr},
        {"shock 0.5 with haptic", true, 0.5f, true, "40, 120"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the first recorded call belongs to this reaction and not to an
        // earlier one.
        bridge_.Clear();
        if (c.isShock)
            shock->Bounce(c.strength, c.addHaptic);
        else
            bounce->Bounce(c.strength, c.addHaptic);
        if (!c.oneShot) {
            EXPECT_TRUE(bridge_.calls().empty()) << c.what;
            continue;
        }
        // Fatal on purpose: the next line reads element 0 and must not run on an empty list.
        ASSERT_FALSE(bridge_.calls().empty()) << c.what;
        EXPECT_EQ(bridge_.calls()[0].args, c.oneShot) << c.what;
    }
}

TEST_F(FeedbackTest, ABounceStartsAtTheGoldenCutAndSpringsBack) {
    auto* go = GameObject::Create("Item");
    go->transform()->localScale({2, 2, 2});
    auto* bounce = go->AddComponent<ReactBounce>();
    Frames(1);
    bounce->Bounce(1.0f, true);
    Frames(1);
    // The base height is 2, so the first drawn frame shows 2 x 0.618 = 1.236.
    EXPECT_NEAR(go->transform()->localScale().y, 2.0f * 0.618f, 1e-3f);
    // 70 frames are about 1.17 s, enough for the spring to settle within 0.01 of the base.
    Frames(70);
    EXPECT_NEAR(go->transform()->localScale().y, 2.0f, 0.01f);
    // Height only: x and z stay as they are.
    bounce->bypassHorizontal = true;
    // The width now differs from the base of 2 that the first bounce used, so any write to x would
    // show below.
    go->transform()->localScale({3, 2, 3});
    bounce->Bounce(1.0f, true);
    Frames(1);
    EXPECT_EQ(go->transform()->localScale().x, 3.0f);
}

TEST_F(FeedbackTest, AShockRepeatsButFlashesItsImageOnlyInTheFirstRun) {
    auto* go = GameObject::Create("Badge");
    auto* image = go->AddComponent<platform::Image>();
    // An alpha below 1 proves that the flash is scaled by the image's own alpha and not by a fixed
    // 1.
    image->color({1, 1, 1, 0.8f});
    auto* shock = go->AddComponent<ReactShock>();
    shock->reactAnimTime = 1.0f;
    shock->fadeImage = true;
    shock->repeat = true;
    Frames(1);
    // (1 - 0.91 t^2) x 0.8 x 1.82, drawn after the first frame's step of the clock.
    const float t = 1.0f - 1.0f / 60.0f;
    // With t = 59/60 the bracket is about 0.120, and times 1.456 this gives an alpha of about
    // 0.175. The flash starts dim and brightens as t falls.
    EXPECT_NEAR(image->color().a, (1.0f - 0.91f * t * t) * 0.8f * 1.82f, 1e-4f);
    float highest = 0.0f;
    int frames = 1;
    // The component clears fadeImage itself when the first run ends. The limit of 100 frames keeps
    // the loop from hanging if it does not.
    while (shock->fadeImage && frames < 100) {
        Frames(1);
        ++frames;
        highest = std::max(highest, image->color().a);
    }
    // The clock goes below 0 after 60 frames, reads 0 the next frame and starts again.
    EXPECT_EQ(frames, 62);
    EXPECT_EQ(highest, 1.0f);  // 0.8 x 1.82 drawn as 1
    // The run time is back at its full length for the repeat, not left at the value the clock ran
    // down to.
    EXPECT_FLOAT_EQ(shock->reactAnimTime, 1.0f);
    // A value the flash would overwrite, so finding it unchanged after half a second shows that
    // the second run leaves the image alone.
    image->color({1, 1, 1, 0.3f});
    const float before = go->transform()->localScale().y;
    Frames(30);
    EXPECT_NE(go->transform()->localScale().y, before);  // the second run shakes
    EXPECT_EQ(image->color().a, 0.3f);                   // but leaves the image alone
}

TEST_F(FeedbackTest, AGrowWaitsSquashedUntilAskedThenSettlesOnItsBase) {
    auto* go = GameObject::Create("Sprout");
    go->transform()->localScale({2, 2, 2});
    go->transform()->localPosition({0, 5, 0});
    auto* grow = go->AddComponent<ReactGrow>();
    Frames(1);
    EXPECT_NEAR(go->transform()->localScale().y, 2.0f * 0.382f, 1e-5f);
    // Half a second without a call to Grow: the squashed height of 2 x 0.382 = 0.764 must not
    // drift.
    Frames(30);
    EXPECT_NEAR(go->transform()->localScale().y, 2.0f * 0.382f, 1e-5f);
    grow->Grow();
    Frames(1);
    EXPECT_NEAR(go->transform()->localScale().y, 2.0f * 0.618f, 1e-4f);
    // The drop is the missing fraction of the scale, 1 - 0.618 = 0.382, giving 4.618. It is not
    // multiplied by the base scale of 2.
    EXPECT_NEAR(go->transform()->localPosition().y, 5.0f + 0.618f - 1.0f, 1e-4f);
    Frames(120);
    EXPECT_NEAR(go->transform()->localScale().y, 2.0f, 1e-3f);
    EXPECT_EQ(go->transform()->localScale().x, 2.0f);
    EXPECT_NEAR(go->transform()->localPosition().y, 5.0f, 1e-3f);
}

TEST_F(FeedbackTest, FloatingTextLivesTwoSecondsOrLoops) {
    for (bool repeat : {false, true}) {
        auto* go = GameObject::Create("Text");
        auto* fade = go->AddComponent<FadeInUpandOut>();
        fade->_repeat = repeat;
        // The Ref turns false once its object is destroyed, so it can be tested where the raw
        // pointer could not.
        platform::Ref<GameObject> alive(go);
        // 114 frames are 1.9 s and the 12 below make 2.1 s, so the end is pinned to within 0.1 s
        // of two seconds.
        Frames(60 * 2 - 6);
        EXPECT_TRUE(alive) << repeat;
        Frames(12);
        EXPECT_EQ(static_cast<bool>(alive), repeat) << repeat;
        if (!repeat) continue;
        // Four more seconds cover two further loops, so the text does not merely live one round
        // longer.
        Frames(60 * 4);
        EXPECT_TRUE(alive);
        // The looping text never ends by itself, so the test removes it.
        platform::Object::Destroy(go);
        Frames(1);
    }
}

TEST_F(FeedbackTest, APhaseWithoutLengthPassesAtOnceEvenWhenPaused) {
    auto* go = GameObject::Create("Text");
    auto* fade = go->AddComponent<FadeInUpandOut>();
    fade->_fadeInLength = 0.0f;
    fade->_textHoldLength = 0.0f;
    fade->_fadeOutLength = 0.0f;
    platform::Ref<GameObject> alive(go);
    // With time stopped no clock advances, so the phases can pass only because their length is
    // zero.
    platform::Time::timeScale(0.0f);
    Frames(2);
    // The time scale is global; it is restored before the check so that later tests run at normal
    // speed.
    platform::Time::timeScale(1.0f);
    EXPECT_FALSE(alive);
}

TEST_F(FeedbackTest, OutDestroyerRemovesOnlyBelowMinusTwoHundred) {
    auto* above = GameObject::Create("Above");
    above->transform()->position({0, -199.9f, 0});
    above->AddComponent<OutDestroyer>();
    auto* below = GameObject::Create("Below");
    below->transform()->position({0, -200.1f, 0});
    below->AddComponent<OutDestroyer>();
    // The two heights lie 0.1 on either side of the limit of -200.
    platform::Ref<GameObject> a(above), b(below);
    Frames(2);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
}

TEST_F(FeedbackTest, RelaysReachHandlersUpwardsAndAMissingOneIsNoError) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    auto* relay = child->AddComponent<CollisionMessageRelay>();
    relay->onEnter = "OnHit";
    std::vector<std::string> got;
    // The handler belongs to a component on the parent while messages are sent from the child, so
    // they must climb one level to arrive.
    auto* receiver = parent->AddComponent<OutDestroyer>();
    platform::MessageReceivers::Add(receiver, "OnHit", [&got](GameObject* other) {
        got.push_back(other ? other->name() : "none");
    });
    auto* other = GameObject::Create("Rock");
    platform::MessageReceivers::SendMessageUpwards(child, "OnHit", other);
    // No object on the way up handles this name; the call must pass without a log entry, which the
    // last check covers.
    platform::MessageReceivers::SendMessageUpwards(child, "Nobody", other);
    EXPECT_EQ(got, std::vector<std::string>{"Rock"});
    // Destroying the component takes its handler with it: the same message is sent again below and
    // the count stays at 1.
    platform::Object::Destroy(receiver);
    Frames(1);
    platform::MessageReceivers::SendMessageUpwards(child, "OnHit", other);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

}  // namespace
