// World resets and the small world visuals: bubbles, health bars, grass, pops, the
// colour-shifting bar, wheels and extra gravity.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ArtificialGravity.h"
#include "game/ColorChangingProgressBar.h"
#include "game/GameManager.h"
#include "game/GrassTuft.h"
#include "game/HealthBar.h"
#include "game/ScalePopper.h"
#include "game/SpeechBubble.h"
#include "game/WheelController.h"
#include "game/WorldManager.h"
#include "game/WorldResetMember.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// Builds each visual by hand and steps it at 60 frames a second, so expected values follow from
// rates and frame counts: 6 frames are 0.1 s. The counters and the list are members so that
// listeners on static events can fill them.
class WorldVisualsTest : public EngineTest {
protected:
    // Compares the whole message, so a longer line that merely contains the text does not count.
    bool Logged(const std::string& line) const {
        for (const auto& e : log_.Lines())
            if (e.message == line) return true;
        return false;
    }
    int begins_ = 0;
    int ends_ = 0;
    std::vector<float> zAtBegin_;
};

TEST_F(WorldVisualsTest, AResetWithoutMembersRaisesBothEventsTheEndAfterTheFrame) {
    auto* wm = GameObject::Create("World")->AddComponent<WorldManager>();
    WorldManager::_OnWorldResetBegin() += [this] { ++begins_; };
    WorldManager::_OnWorldResetEnd() += [this] { ++ends_; };
    wm->_currentZPos = 3.0f;
    // The start event is raised inside this call and the end event one frame later, so code
    // waiting for the end must let a frame run.
    wm->ResetWorld();
    EXPECT_TRUE(Logged("[WorldManager]  ResetWorld"));
    EXPECT_EQ(begins_, 1);
    EXPECT_EQ(ends_, 0);
    Frames(1);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(wm->_currentZPos, 0.0f);
    EXPECT_EQ(wm->_currentTrackZPos, 0.0f);
    // Without a game manager it starts once one is initialised.
    EXPECT_FALSE(Logged("[WorldManager]  Init"));
    GameManager::_OnInitialised().Invoke();
    EXPECT_TRUE(Logged("[WorldManager]  Init"));
}

TEST_F(WorldVisualsTest, AResetMovesMembersInOrderAndTheFirstTwoTrackSections) {
    auto* wm = GameObject::Create("World")->AddComponent<WorldManager>();
    // Members lose 10 on z and keep x and y: A goes from 5 to -5 and B from 15 to 5.
    wm->_zResetPos = 10.0f;
    wm->_trackSize = 2.0f;
    auto* track = GameObject::Create("Track");
    wm->_trainTrackObj = platform::Ref(track);
    for (float z : {0.0f, 2.0f, 4.0f}) wm->SpawnTrack(z);
    ASSERT_EQ(wm->_activeTrackSections.size(), 3u);
    EXPECT_EQ(wm->_activeTrackSections[1]->transform()->position(), Vector3(0, -3.29f, 2));

    auto* a = GameObject::Create("A");
    a->transform()->position({1, 0, 5});
    auto* b = GameObject::Create("B");
    b->transform()->position({0, 2, 15});
    // Adding the component already registers it, so the explicit call below is a second
    // registration and the list must still hold two members.
    auto* memberA = a->AddComponent<WorldResetMember>();
    b->AddComponent<WorldResetMember>();
    memberA->RegisterWorldResetMember();  // listed once however often it registers
    ASSERT_EQ(WorldManager::_pWorldResetMembers().size(), 2u);

    // Listeners at the start see the world before it moved.
    WorldManager::_OnWorldResetBegin() +=
        [&] { zAtBegin_.push_back(a->transform()->position().z); };
    WorldManager::_OnWorldResetEnd() += [this] { ++ends_; };
    wm->ResetWorld();
    EXPECT_EQ(zAtBegin_, std::vector<float>{5.0f});
    EXPECT_EQ(a->transform()->position(), Vector3(1, 0, -5));
    EXPECT_EQ(b->transform()->position(), Vector3(0, 2, 5));
    // The first two sections end one track size of 2 apart, at -9 and -7, and the track position
    // follows the second. The third stays at 4, so the reset does not shift every section.
    EXPECT_EQ(wm->_activeTrackSections[0]->transform()->position().z, -9.0f);
    EXPECT_EQ(wm->_activeTrackSections[1]->transform()->position().z, -7.0f);
    EXPECT_EQ(wm->_activeTrackSections[2]->transform()->position().z, 4.0f);
    EXPECT_EQ(wm->_currentTrackZPos, -7.0f);
    EXPECT_EQ(ends_, 0);
    Frames(1);
    EXPECT_EQ(ends_, 1);

    // A destroyed member leaves the list; a destroyed manager clears it and its listeners.
    platform::Object::Destroy(b);
    // Destroy takes effect with the frame, so the list is checked only after one has run.
    Frames(1);
    EXPECT_EQ(WorldManager::_pWorldResetMembers().size(), 1u);
    // The events are static and outlive the manager, so it has to empty them itself; otherwise
    // listeners would carry over to the next manager.
    platform::Object::Destroy(wm->gameObject());
    Frames(1);
    EXPECT_TRUE(WorldManager::_pWorldResetMembers().empty());
    EXPECT_TRUE(WorldManager::_OnWorldResetBegin().Empty());
    EXPECT_TRUE(WorldManager::_OnWorldResetEnd().Empty());
}

TEST_F(WorldVisualsTest, TheOldestTrackSectionMovesAhead) {
    auto* wm = GameObject::Create("World")->AddComponent<WorldManager>();
    wm->_trackSize = 2.0f;
    wm->_trainTrackObj = platform::Ref(GameObject::Create("Track"));
    wm->SpawnTrack(0.0f);
    wm->MoveOldestTrack();  // one section: nothing
    EXPECT_EQ(wm->_currentTrackZPos, 0.0f);
    wm->SpawnTrack(2.0f);
    // The pointer is kept because moving a section changes its index: the oldest goes from the
    // front of the list to the back. Its new z is the last position plus one track size, 2 + 2 =
    // 4.
    GameObject* first = wm->_activeTrackSections[0].get();
    wm->MoveOldestTrack();
    EXPECT_EQ(first->transform()->position(), Vector3(0, -3.29f, 4));
    EXPECT_EQ(wm->_activeTrackSections[1].get(), first);
}

TEST_F(WorldVisualsTest, ABubbleShownAndHiddenQuicklyNeverReachesFullSize) {
    auto* go = GameObject::Create("Bubble");
    go->SetActive(false);  // wired before it wakes, as a scene load does
    auto* group = go->AddComponent<platform::CanvasGroup>();
    auto* bubble = go->AddComponent<SpeechBubble>();
    bubble->_canvasGroup = platform::Ref(group);
    go->SetActive(true);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(go->transform()->localScale().x, 0.0f);
    bubble->Show();
    // Six frames give a scale of 4 x 0.1 = 0.4 and an alpha of 2 x 0.1 = 0.2.
    Frames(6);  // 0.1 s: scale 4 a second, alpha 2 a second
    EXPECT_NEAR(go->transform()->localScale().x, 0.4f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.2f, 1e-4f);
    bubble->Hide();
    // Tracks the largest scale after Hide. If the showing animation kept running beside the hiding
    // one, the bubble would grow past 0.4 before it shrank.
    float largest = go->transform()->localScale().x;
    // Scale and alpha both need six frames to reach zero, 0.4 at 4 a second and 0.2 at 2 a second;
    // nine leave a margin for rounding.
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        largest = std::max(largest, go->transform()->localScale().x);
    }
    EXPECT_LT(largest, 0.41f);
    EXPECT_EQ(go->transform()->localScale().x, 0.0f);
    EXPECT_EQ(group->alpha(), 0.0f);

    // Hiding all fades a showing bubble while its own state stays Showing.
    bubble->Show();
    // A full fade takes half a second at 2 a second, so 60 frames are ample. Because the bubble's
    // own state is untouched by HideAll, lifting it brings the bubble back without another Show.
    Frames(60);
    EXPECT_EQ(group->alpha(), 1.0f);
    SpeechBubble::HideAll(true);
    Frames(60);
    EXPECT_EQ(bubble->GetStatus(), SpeechBubble::DisplayStatus::Showing);
    EXPECT_EQ(group->alpha(), 0.0f);
    SpeechBubble::HideAll(false);
    Frames(60);
    EXPECT_EQ(group->alpha(), 1.0f);

    // The closest bubble forgets itself with a distance of 1,000,000, not the initial 1000.
    EXPECT_EQ(SpeechBubble::_closestBubbleDist(), 1000.0f);
    // Set by hand so that Hide finds this bubble registered as the closest and has to release it.
    SpeechBubble::_closestBubble() = platform::Ref(bubble);
    bubble->Hide();
    EXPECT_FALSE(SpeechBubble::_closestBubble());
    EXPECT_EQ(SpeechBubble::_closestBubbleDist(), 1000000.0f);
}

TEST_F(WorldVisualsTest, AHealthBarSnapsItsScaleAndFadesItsAlpha) {
    auto* parent = GameObject::Create("Soldier");
    auto* go = GameObject::Create("Bar");
    // The bar needs a parent, because Show also writes a fixed scale to the parent, checked below,
    // while the bar itself goes to full size.
    go->transform()->SetParent(parent->transform());
    auto* group = go->AddComponent<platform::CanvasGroup>();
    group->alpha(0.0f);
    auto* bar = go->AddComponent<HealthBar>();
    bar->_canvasGroup = platform::Ref(group);
    Frames(1);
    bar->Show(false);
    bar->Show(true);  // already showing: nothing
    // The log line is written once for two calls, which shows that the second returned early.
    EXPECT_EQ(log_.Count("Sight: Show Bar"), 1u);
    EXPECT_EQ(parent->transform()->localScale(), Vector3(0.11124f, 0.382f, 0.18f));
    Frames(6);
    EXPECT_EQ(go->transform()->localScale(), Vector3::one());
    // Alpha moves at 4 a second: 0.4 after six frames, then down by 4/60 in the one frame after
    // Hide. The scale has no such fade and jumps to one or zero.
    EXPECT_NEAR(group->alpha(), 0.4f, 1e-4f);
    bar->Hide();
    Frames(1);
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero());
    EXPECT_NEAR(group->alpha(), 0.4f - 4.0f / 60.0f, 1e-4f);
}

TEST_F(WorldVisualsTest, AHealthBarsTrailFollowsAfterItsDelay) {
    auto* go = GameObject::Create("Bar");
    auto* barRect = GameObject::Create("Fill");
    auto* trailRect = GameObject::Create("Trail");
    auto* bar = go->AddComponent<HealthBar>();
    bar->_layoutPanel = platform::Ref(platform::RectTransform::Ensure(barRect));
    bar->_layoutTrailPanel = platform::Ref(platform::RectTransform::Ensure(trailRect));
    // Both panels start at full width, so the drop to a quarter is visible on each.
    barRect->transform()->localScale(Vector3::one());
    trailRect->transform()->localScale(Vector3::one());
    bar->_trailDelay = 0.5f;
    bar->SetFrac(0.25f);
    // Ends just short of the 0.5 s delay: the fill has already reached 0.25, while the animated
    // fraction is still exactly 1. The next 90 frames cover the rest of the delay and the slide
    // down.
    Frames(27);  // 0.45 s
    EXPECT_NEAR(barRect->transform()->localScale().x, 0.25f, 0.01f);
    EXPECT_EQ(bar->GetAnimatedHealthFrac(), 1.0f);
    Frames(90);
    EXPECT_NEAR(bar->GetAnimatedHealthFrac(), 0.25f, 0.01f);
}

TEST_F(WorldVisualsTest, APopWithoutPopTimeStartsAtItsPeakAndEndsOnce) {
    auto* go = GameObject::Create("Box");
    go->transform()->localScale({2, 2, 2});
    int ended = 0;
    // The reference becomes empty when the popper removes itself, so it can be tested afterwards
    // where a raw pointer would dangle.
    platform::Ref<ScalePopper> popper(
        ScalePopper::Pop(go, 2.0f, 0.0f, 0.2f, Easing::EaseType::EaseInSine,
                         Easing::EaseType::EaseInSine, [&ended] { ++ended; }));
    Frames(1);
    // The peak is relative to the object's own scale, 2 x 2 = 4. After one frame of a 0.2 s
    // ease-in it has barely dropped, hence the tolerance of 0.05.
    EXPECT_NEAR(go->transform()->localScale().x, 4.0f, 0.05f);
    Frames(11);  // 0.2 s
    EXPECT_LT(go->transform()->localScale().x, 4.0f);
    // The 12 frames so far add up to 0.2 s only within rounding, so two more make sure that the
    // end is reached. The scale must then be exactly the original one.
    Frames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(popper);  // it removed itself
    Frames(30);
    EXPECT_EQ(ended, 1);
}

TEST_F(WorldVisualsTest, APopWithoutUnpopTimeIsBackAtOnce) {
    auto* go = GameObject::Create("Box");
    auto* popper = go->AddComponent<ScalePopper>();
    popper->_unpopTime = 0.0f;
    int ended = 0;
    popper->TriggerPop([&ended] { ++ended; });
    // One frame has to cover both the call of the ending handler and the return to the original
    // scale.
    Frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(go->transform()->localScale(), Vector3::one());
}

// An inactive tuft, wired and then activated, as a scene load makes it.
GrassTuft* MakeTuft(platform::BoxCollider*& box, GameObject*& grassObj) {
    auto* tuft = GameObject::Create("Tuft");
    tuft->SetActive(false);
    box = tuft->AddComponent<platform::BoxCollider>();
    grassObj = GameObject::Create("Grass");
    grassObj->transform()->SetParent(tuft->transform());
    // The height matters to the tests: on waking the tuft moves the grass to five times this
    // offset, 5 x 0.2 = 1, and keeps that value as its start offset.
    grassObj->transform()->localPosition({0, 0.2f, 0});
    grassObj->SetActive(false);
    auto* grass = tuft->AddComponent<GrassTuft>();
    // Has to be set before the tuft is activated, since waking already moves the grass and
    // disables the collider.
    grass->_grassObj = platform::Ref(grassObj);
    tuft->SetActive(true);
    return grass;
}

TEST_F(WorldVisualsTest, GrassGetsItsColliderOnlyOnceHalfGrown) {
    // A fixed seed makes the random wait the same on every run.
    platform::Random::InitState(7);
    platform::BoxCollider* box = nullptr;
    GameObject* grassObj = nullptr;
    GrassTuft* grass = MakeTuft(box, grassObj);
    EXPECT_FALSE(box->enabled());
    EXPECT_NEAR(grassObj->transform()->localPosition().y, 1.0f, 1e-5f);  // five times down
    EXPECT_NEAR(grass->_startYOffset, 1.0f, 1e-5f);
    // It grows in by itself within 0.7 to 1.37 s.
    int waited = 0;
    // The longest wait, 1.37 s, is about 82 frames, so 90 is a safe limit. The shortest, 0.7 s, is
    // the 42 frames checked below.
    while (!grassObj->activeSelf() && waited < 90) {
        Frames(1);
        ++waited;
    }
    EXPECT_GE(waited, 42);
    ASSERT_TRUE(grassObj->activeSelf());
    ASSERT_GT(grass->_tuftAnimTime, 0.0f);
    int frames = 0;
    while (grass->_tuftAnimTime > 0.0f && frames < 120) {
        // _tuftAnimTime counts down at 1.382 a second, and the collider comes on once it is below
        // 0.5. The value is sampled before the frame to work out what that frame used: 0.51
        // becomes 0.51 - 0.023 = 0.487, so the collider must be on after it.
        const float before = grass->_tuftAnimTime;
        Frames(1);
        ++frames;
        const float t = before - 1.382f / 60.0f;
        EXPECT_EQ(box->enabled(), t < 0.5f) << "t " << t;
    }
    // The countdown ends at exactly zero, although the last step would usually pass it.
    EXPECT_EQ(grass->_tuftAnimTime, 0.0f);
    EXPECT_TRUE(box->enabled());
}

TEST_F(WorldVisualsTest, AWiggleThatFindsAPunchRunningEndsTheChain) {
    platform::Random::InitState(3);
    platform::BoxCollider* box = nullptr;
    GameObject* grassObj = nullptr;
    GrassTuft* grass = MakeTuft(box, grassObj);
    Frames(1);
    // Drops the wiggle scheduled at the start, so the call below is the one that sets the flag and
    // queues the next.
    grass->CancelInvoke();
    grass->NoticeMe();
    EXPECT_TRUE(grass->TWEENING);
    EXPECT_TRUE(grass->IsInvoking("NoticeMe"));
    Frames(66);  // the 1 s punch is over
    EXPECT_FALSE(grass->TWEENING);
    // The chain has queued its next wiggle by now. It is removed so that a pending NoticeMe after
    // the next call could only come from that call.
    grass->CancelInvoke();
    // Stands in for a punch still running. NoticeMe then returns without queuing another, which is
    // how the chain ends.
    grass->TWEENING = true;
    grass->NoticeMe();
    EXPECT_FALSE(grass->IsInvoking("NoticeMe"));
}

TEST_F(WorldVisualsTest, TheBarsHueShiftsWithTheSliderAndWrapsIntoRange) {
    auto* go = GameObject::Create("Bar");
    auto* bar = go->AddComponent<ColorChangingProgressBar>();
    float h = 0, s = 0, v = 0;
    // The expected hues are offsets from the hue of the centre colour, so the cases still hold if
    // that colour changes slightly.
    platform::Color::RGBToHSV(bar->CENTER_BAR_COLOR, h, s, v);
    struct Case {
        float slider;
        float hue;
    } cases[] = {
        {0.2f, h + 0.1625f},        // lowest: -0.5 x (0.18 - 0.505)
        {0.561f, h},                // the centre colour
        {0.98f, h - 0.15f + 1.0f},  // the shift is capped at 0.3 and passes red
    };
    // The shift is half the distance from the centre, with the sign turned. At the top end the
    // distance is capped at 0.3, which gives h - 0.15; that is below zero, so 1 is added to stay
    // in the range from 0 up to 1.
    for (const Case& c : cases) {
        const float hue = bar->BarHue(c.slider);
        EXPECT_NEAR(hue, c.hue, 1e-4f) << c.slider;
        EXPECT_GE(hue, 0.0f);
        EXPECT_LT(hue, 1.0f);
    }
    auto* sliderObj = GameObject::Create("Slider");
    auto* slider = sliderObj->AddComponent<platform::Slider>();
    auto* image = go->AddComponent<platform::Image>();
    bar->_progressSlider = platform::Ref(slider);
    bar->_progressBarImage = platform::Ref(image);
    // Progress from 0 to 1 is mapped to slider values from 0.2 to 0.98, the same ends as in the
    // hue cases. _progressFrac keeps the unmapped value.
    bar->SetProgress(0.0f);
    EXPECT_EQ(slider->value(), 0.2f);
    bar->SetProgress(1.0f);
    EXPECT_EQ(slider->value(), 0.98f);
    EXPECT_EQ(bar->_progressFrac, 1.0f);
    // The image takes its colour during the frame, not inside SetProgress.
    Frames(1);
    const platform::Color c = image->color();
    EXPECT_GT(c.r, 0.9f);  // red, a little towards magenta
    EXPECT_LT(c.g, c.b);
}

TEST_F(WorldVisualsTest, WheelsTurnByDistanceTimesPowerTimesTheFrameTime) {
    auto* car = GameObject::Create("Car");
    auto* wheel = GameObject::Create("Wheel");
    auto* wheels = car->AddComponent<WheelController>();
    wheels->_wheelsFront = platform::Ref(wheel->transform());
    wheels->_power = 30.0f;
    // Gives the controller a first position to measure from, so the next frame sees a move of
    // exactly 6.
    Frames(1);
    car->transform()->position({0, 0, 6});
    Frames(1);
    float angle = 0.0f;
    Vector3 axis;
    wheel->transform()->rotation().ToAngleAxis(angle, axis);
    // 6 units x power 30 x 1/60 s gives 3 degrees, turned about the z axis.
    EXPECT_NEAR(angle, 6.0f * 30.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(axis.z, 1.0f, 1e-5f);
}

TEST_F(WorldVisualsTest, ExtraGravityPullsByWeightTimesTheMultiplier) {
    auto* go = GameObject::Create("Crate");
    auto* body = go->AddComponent<platform::Rigidbody>();
    // The body's own gravity is off, so the velocity comes from the component alone.
    body->useGravity(false);
    body->mass(2.0f);
    auto* gravity = go->AddComponent<ArtificialGravity>();
    gravity->_gravityMultiplier = 3.0f;
    Frames(60);
    // The force is mass times multiplier, 2 x 3 = 6, and dividing by the mass leaves an
    // acceleration of 3. After one second the speed is about -3; the mass cancels out and the
    // usual 9.81 plays no part.
    EXPECT_NEAR(body->velocity().y, -3.0f, 0.1f);
}

}  // namespace
