// The camera manager over a rig of virtual cameras: zoom and screen-point targets and their
// gates, the shake, the per-frame smoothing and the state changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CameraManager.h"
#include "platform/camera/VirtualCameraNoise.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "tests/app/CameraFixture.h"

using namespace platform;

namespace {

// The game's tile flag, as the game will hand it in.
class TileTweeningStandIn {
public:
    // The callback captures this and reads the member when it is called, so a test only has to
    // flip tweening and need not install the source again.
    TileTweeningStandIn() {
        CameraManager::SetTileTweeningSource([this] { return tweening; });
    }
    // The source is static while this object lives for one test, so it has to be cleared here.
    // Otherwise the manager could call a lambda whose this is gone.
    ~TileTweeningStandIn() { CameraManager::SetTileTweeningSource(nullptr); }
    bool tweening = false;
};

class CameraManagerTest : public CameraRigTest {};

// The steps share one manager and run in order, so an expectation can rest on the step before it.
// The unforced reset expects 40 only because the override has just set it, and the forced reset
// then has to bring back the base.
TEST_F(CameraManagerTest, TheBaseComesFromTheMapBodyAndTheFixedCameraHoldsThePresets) {
    EXPECT_EQ(CameraManager::_pInstance(), manager_);
    EXPECT_EQ(manager_->_pBaseCamDistance(), kBaseDistance);
    EXPECT_EQ(manager_->_pBaseXDampening(), kBaseXDamping);
    struct Step {
        const char* what;
        std::function<void()> call;
        float distance;
    };
    // The three group results fit 63 + 2 * sqrt(n): a group of 16 gives 63 + 2 * 4 = 71, where a
    // flat 2 per member would give 95.
    const Step steps[] = {
        {"take hit", &CameraManager::SetCameraPlayerTakeHit, kBaseDistance},
        {"team found", &CameraManager::SetCameraTeamFoundMode, kBaseDistance},
        {"group fight", &CameraManager::SetCameraGroupFightMode, kBaseDistance},
        {"celebrate", &CameraManager::SetCameraCelebrateWinMode, kBaseDistance},
        {"chunk steering", &CameraManager::SetCameraChunkSteeringMode, kBaseDistance},
        {"override, not gated", [] { CameraManager::AdjustZoomByOverride(40); }, 40},
        {"unforced reset", [] { CameraManager::ResetZoomToDefault(false); }, 40},
        {"forced reset", [] { CameraManager::ResetZoomToDefault(true); }, kBaseDistance},
        {"group of 0", [] { CameraManager::AdjustZoomByGroupSize(0); }, 63},
        {"group of 1", [] { CameraManager::AdjustZoomByGroupSize(1); }, 65},
        {"group of 16", [] { CameraManager::AdjustZoomByGroupSize(16); }, 71},
    };
    // No frame runs between the steps, so the checks read the targets and not the smoothed values
    // of the camera body.
    for (const Step& s : steps) {
        s.call();
        EXPECT_FLOAT_EQ(manager_->_pTargetCamDistance(), s.distance) << s.what;
        EXPECT_FLOAT_EQ(manager_->_pTargetXDampening(), kBaseXDamping) << s.what;
    }
}

TEST_F(CameraManagerTest, ScreenBiasTargetsAndTheirGates) {
    TileTweeningStandIn tiles;
    struct Case {
        float from;
        float amount;
        float expected;
    };
    // An increase pushes the target away from the centre at 0.5, and an amount of 1 moves it by
    // 0.1: 0.4 goes down to 0.3 and 0.6 goes up to 0.7. Exactly at the centre there is no side to
    // push to, so 0.5 stays.
    for (const Case& c : {Case{0.5f, 1, 0.5f}, Case{0.4f, 1, 0.3f}, Case{0.6f, 1, 0.7f}}) {
        CameraManager::AdjustScreenHorizontalBias(c.from, true);
        CameraManager::IncreaseScreenHorizontalBias(c.amount, true);
        EXPECT_FLOAT_EQ(manager_->_pTargetScreenBiasX(), c.expected) << c.from;
    }
    // The loop leaves the target at 0.7, so a known value is forced before the gates are tried.
    CameraManager::AdjustScreenHorizontalBias(0.4f, true);
    // Unforced, the fixed camera holds them.
    CameraManager::AdjustScreenHorizontalBias(0.2f, false);
    CameraManager::AdjustScreenVerticalBias(0.2f, false);
    CameraManager::IncreaseScreenHorizontalBias(1, false);
    EXPECT_FLOAT_EQ(manager_->_pTargetScreenBiasX(), 0.4f);
    // No forced vertical setter has run yet, so this is still the value the target began with.
    EXPECT_FLOAT_EQ(manager_->_pTargetScreenBiasY(), 0.5f);
    // While the tiles tween, even forced setters hold; the increase does not look.
    tiles.tweening = true;
    CameraManager::AdjustScreenHorizontalBias(0.2f, true);
    CameraManager::AdjustScreenVerticalBias(0.2f, true);
    EXPECT_FLOAT_EQ(manager_->_pTargetScreenBiasX(), 0.4f);
    EXPECT_FLOAT_EQ(manager_->_pTargetScreenBiasY(), 0.5f);
    // The same call without force left 0.4 alone above. Forced, it takes 0.4 to 0.3 even though
    // the tiles are still tweening.
    CameraManager::IncreaseScreenHorizontalBias(1, true);
    EXPECT_FLOAT_EQ(manager_->_pTargetScreenBiasX(), 0.3f);
    tiles.tweening = false;
    // The same forced call was held a moment ago. That it works now shows that the tile flag alone
    // held it.
    CameraManager::AdjustScreenVerticalBias(0.2f, true);
    EXPECT_FLOAT_EQ(manager_->_pTargetScreenBiasY(), 0.2f);
}

TEST_F(CameraManagerTest, WithoutAnInstanceTheOperationsDoNothing) {
    // An immediate destroy is needed because the next line already expects the instance to be
    // gone.
    Object::DestroyImmediate(manager_->gameObject());
    EXPECT_EQ(CameraManager::_pInstance(), nullptr);
    CameraManager::SetCameraPlayerTakeHit();
    CameraManager::ResetZoomToDefault(true);
    CameraManager::AdjustZoomByGroupSize(3);
    CameraManager::AdjustScreenHorizontalBias(0.1f, true);
    CameraManager::IncreaseScreenHorizontalBias(1, true);
    CameraManager::ApplyOffsetToActiveVCAMFollow({1, 1, 1});
    CameraManager::SwitchToMapCam();
    CameraManager::SwitchToThirdPersonCam(player_, player_);
    CameraManager::SetSecondaryCamTarget(player_);
    EXPECT_FALSE(CameraManager::OnChangeState(3));
    EXPECT_TRUE(CameraManager::CAMERA_STATE_INVALID());
    EXPECT_EQ(CameraManager::GetActiveVirtualCamera(), nullptr);
    EXPECT_FALSE(CameraManager::IsTransitioning());
    EXPECT_EQ(CameraManager::GetFollowOffsetForStateIndex(0), Vector3::zero());
    // The switch to the third-person camera would have lowered the map camera to priority 0. Still
    // finding 1 after two frames shows that the call had no late effect either.
    Frames(2);
    EXPECT_EQ(map_->priority(), 1);
}

// ---------------------------------------------------------------- shake

class CameraShakeStepTest : public CameraRigTest {
protected:
    // A quarter of a second is exact in binary, so a shake of 0.75 s ends on exactly the third
    // frame, with no rounding left over that could add a fourth.
    EngineOptions Options() override {
        EngineOptions o;
        o.frameSeconds = 0.25f;
        return o;
    }
};

TEST_F(CameraShakeStepTest, AHitShakeSetsBothGainsAndEndsAfterItsUnscaledLength) {
    // With the time scale at 0 no scaled time passes, so the shake can only run out if it counts
    // unscaled time.
    Time::timeScale(0);
    CameraManager::ShakeCamera(0.382f, 0.75f, 5);
    EXPECT_TRUE(log_.Contains("ShakeCamera: 0.382 length: 0.75 cam:MapCam"));
    // The noise is fetched after the shake because the map camera has none before it: the first
    // shake with this camera live adds it.
    VirtualCameraNoise* noise = map_->noise();
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(CameraManager::_channelPerlin(), noise);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 0.382f);
    EXPECT_FLOAT_EQ(noise->frequencyGain(), 5);
    // 0.25 s a frame: the amplitude holds for two frames and goes on the third.
    const float amplitudes[] = {0.382f, 0.382f, 0.0f, 0.0f};
    // The time left goes 0.75, 0.5, 0.25, 0. Only the amplitude is cleared at the end, and the
    // frequency keeps its 5.
    for (float expected : amplitudes) {
        Frames(1);
        EXPECT_FLOAT_EQ(noise->amplitudeGain(), expected);
        EXPECT_FLOAT_EQ(noise->frequencyGain(), 5);
    }
    // A second shake during the first restarts it.
    CameraManager::ShakeCamera(0.382f, 0.75f, 5);
    // Two frames use up 0.5 s of the first shake. If the second one did not reset the time, the
    // amplitude would go after one more frame instead of holding for two and going on the third.
    Frames(2);
    CameraManager::ShakeCamera(1.5f, 0.75f, 3);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 1.5f);
    EXPECT_FLOAT_EQ(noise->frequencyGain(), 3);
    Frames(2);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 1.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 0);
    EXPECT_FLOAT_EQ(CameraManager::_shakeDuration(), 0);
}

// The manager caches the noise it finds first and keeps using it whichever camera is live. It
// searches again only when the cached component has been destroyed.
TEST_F(CameraShakeStepTest, TheNoiseIsFoundOnceAndAgainOnceItIsGone) {
    // This noise exists before the first shake, so the third-person camera could be shaken if the
    // manager looked at the live camera each time.
    VirtualCameraNoise* own = third_->AddNoise();
    CameraManager::ShakeCamera(1, 0.25f, 5);
    VirtualCameraNoise* mapNoise = map_->noise();
    ASSERT_NE(mapNoise, nullptr);
    // The third-person camera goes live; the map camera's noise still shakes.
    CameraManager::SwitchToThirdPersonCam(player_, player_);
    // The new priorities take a frame to change which camera is live.
    Frames(1);
    EXPECT_EQ(CameraManager::GetActiveVirtualCamera(), third_);
    CameraManager::ShakeCamera(2, 0.25f, 5);
    EXPECT_FLOAT_EQ(mapNoise->amplitudeGain(), 2);
    // The untouched gain is 1, so a second shake that went to the live camera would show up here
    // as 2.
    EXPECT_FLOAT_EQ(own->amplitudeGain(), 1);
    // The log names the live camera, although the noise being shaken belongs to the map camera.
    EXPECT_TRUE(log_.Contains("ShakeCamera: 2 length: 0.25 cam:ThirdPersonCam"));
    // Gone, it is looked for again on the live camera, which has one of its own.
    Object::DestroyImmediate(mapNoise);
    CameraManager::ShakeCamera(3, 0.25f, 5);
    EXPECT_EQ(CameraManager::_channelPerlin(), own);
    EXPECT_FLOAT_EQ(own->amplitudeGain(), 3);
}

TEST_F(CameraShakeStepTest, WithoutALiveCameraTheNameIsEmptyAndOnlyACachedNoiseShakes) {
    // Every camera of the rig is switched off, and the frame after it lets the live camera drop to
    // none.
    for (VirtualCamera* v : {map_, third_, intro_}) v->enabled(false);
    Frames(1);
    ASSERT_EQ(CameraManager::GetActiveVirtualCamera(), nullptr);
    // Nothing found yet: nothing shakes, and no noise is added anywhere.
    CameraManager::ShakeCamera(0.382f, 0.75f, 5);
    EXPECT_TRUE(log_.Contains("ShakeCamera: 0.382 length: 0.75 cam:"));
    EXPECT_EQ(CameraManager::_channelPerlin(), nullptr);
    EXPECT_EQ(map_->noise(), nullptr);
    // A shake that finds no noise must not start the countdown either.
    EXPECT_EQ(CameraManager::_shakeDuration(), 0);
    // Found while the map camera was live, it shakes without one.
    map_->enabled(true);
    Frames(1);
    // This shake only serves to cache the map camera's noise, which the next one then uses with
    // its camera switched off.
    CameraManager::ShakeCamera(1, 0.25f, 5);
    map_->enabled(false);
    Frames(1);
    log_.Clear();
    CameraManager::ShakeCamera(2, 0.5f, 4);
    // Comparing the whole last line, after clearing the log, proves that nothing follows the
    // colon.
    EXPECT_EQ(log_.Lines().back().message, "ShakeCamera: 2 length: 0.5 cam:");
    EXPECT_FLOAT_EQ(map_->noise()->amplitudeGain(), 2);
    EXPECT_FLOAT_EQ(map_->noise()->frequencyGain(), 4);
    Frames(2);
    EXPECT_FLOAT_EQ(map_->noise()->amplitudeGain(), 0);
}

// ---------------------------------------------------------------- smoothing

class CameraSmoothingTest : public CameraRigTest, public ::testing::WithParamInterface<int> {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.frameSeconds = 1.0f / static_cast<float>(GetParam());
        return o;
    }
};

// Every smoothed value approaches its target like the engine's smoothing with the manager's
// smooth times, frame by frame, and never passes it.
TEST_P(CameraSmoothingTest, ValuesFollowTheSmoothingWithTheirSmoothTimes) {
    constexpr float kInf = Mathf::Infinity;
    // This has to be the same expression as the frame length in Options, because the loop compares
    // floats for exact equality.
    const float dt = 1.0f / static_cast<float>(GetParam());
    // The follow body becomes the active one through a state change while its camera is
    // live, the framing body through the switch to the map.
    third_->priority(5);
    third_->follow(player_);
    // The raised priority takes a frame to make the third-person camera live, and the state change
    // picks up the body of the live camera.
    Frames(1);
    ASSERT_TRUE(CameraManager::OnChangeState(0));
    CameraManager::SwitchToMapCam();
    ASSERT_EQ(manager_->_pActiveTransposer(), follow_);
    ASSERT_EQ(manager_->_pActiveFramingTransposer(), framing_);

    CameraManager::AdjustZoomByOverride(40);
    // Moves the damping off its target, which is the base value, as it would otherwise have
    // nothing to smooth. The value has to lie above the base for the lower bound in the loop to
    // hold.
    framing_->xDamping(3);
    CameraManager::ApplyOffsetToActiveVCAMFollow({4, -1, 2});
    // The target is the applied offset plus the body's own base offset: (4, -1, 2) + (0, 2, -10) =
    // (4, 1, -8).
    const Vector3 followTarget = Vector3(4, -1, 2) + Vector3(0, 2, -10);
    ASSERT_EQ(manager_->_pSmoothFollowTarget(), followTarget);
    CameraManager::AdjustScreenHorizontalBias(0.3f, true);
    CameraManager::AdjustScreenVerticalBias(0.8f, true);
    Transform* group = GameObject::Create("Group")->transform();
    group->position({5, 0, 5});
    // Setting the target places the secondary target on the group at once. Only the group's later
    // move, to (9, 0, 1), is smoothed.
    CameraManager::SetSecondaryCamTarget(group);
    EXPECT_EQ(secondary_->position(), Vector3(5, 0, 5));
    group->position({9, 0, 1});

    // The reference copies start from the live values with zero velocity and have to be read
    // before the first frame runs, or they would lag one step behind the manager.
    float distance = framing_->cameraDistance(), distanceVel = 0;
    float damping = framing_->xDamping(), dampingVel = 0;
    float x = framing_->screenX(), xVel = 0, y = framing_->screenY(), yVel = 0;
    Vector3 offset = follow_->followOffset(), offsetVel;
    Vector3 second = secondary_->position(), secondVel;
    // Three seconds at every rate: 90, 180 or 432 frames.
    const int frames = GetParam() * 3;
    for (int i = 0; i < frames; ++i) {
        Frames(1);
        // Each velocity is passed by reference and carries over to the next frame, so every value
        // needs its own. The infinite maximum speed leaves the steps unclamped.
        distance = Mathf::SmoothDamp(distance, 40, distanceVel, 0.5f, kInf, dt);
        damping = Mathf::SmoothDamp(damping, kBaseXDamping, dampingVel, 0.125f, kInf, dt);
        offset = Vector3::SmoothDamp(offset, followTarget, offsetVel, 0.25f, kInf, dt);
        x = Mathf::SmoothDamp(x, 0.3f, xVel, 0.375f, kInf, dt);
        y = Mathf::SmoothDamp(y, 0.8f, yVel, 0.375f, kInf, dt);
        // The group stands at y = 0 but the smoothing aims at y = 1, one unit above it.
        second = Vector3::SmoothDamp(second, Vector3(9, 1, 1), secondVel, 0.125f, kInf, dt);
        ASSERT_EQ(framing_->cameraDistance(), distance) << i;
        // The minimum distance has to move together with the distance in every frame, not only
        // once the target is reached.
        ASSERT_EQ(framing_->minimumDistance(), framing_->cameraDistance()) << i;
        ASSERT_EQ(framing_->xDamping(), damping) << i;
        ASSERT_EQ(follow_->followOffset(), offset) << i;
        ASSERT_EQ(framing_->screenX(), x) << i;
        ASSERT_EQ(framing_->screenY(), y) << i;
        ASSERT_EQ(secondary_->position(), second) << i;
        // The first three values come down to their targets and the vertical screen position
        // climbs to its own, hence the one reversed bound.
        ASSERT_GE(distance, 40) << i;
        ASSERT_GE(damping, kBaseXDamping) << i;
        ASSERT_GE(x, 0.3f) << i;
        ASSERT_LE(y, 0.8f) << i;
    }
    // The distance has the longest smooth time, 0.5 s, so three seconds are only six of them,
    // against eight for the screen position and twelve for the offset. It gets the wider
    // tolerance.
    EXPECT_NEAR(distance, 40, 0.05f);
    EXPECT_NEAR(x, 0.3f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(offset, followTarget), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CameraSmoothingTest, ::testing::Values(30, 60, 144),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so 60 becomes At60Hz.
                             return "At" + std::to_string(info.param) + "Hz";
                         });

// ---------------------------------------------------------------- state changes

TEST_F(CameraManagerTest, AFailedStateChangeIsRetriedByTheNextOffsetInsteadOfApplied) {
    // Each step starts from the state the one before it left behind, so their order is part of the
    // test.
    struct Step {
        const char* what;
        std::function<void()> call;
        bool invalid;
        Vector3 followTarget;
    };
    const Vector3 stored(0, 2, -10);  // the follow body's offset when state 2 is first seen
    third_->follow(player_);
    const Step steps[] = {
        // No live camera at all.
        {"no camera",
         [&] {
             map_->enabled(false);
             Frames(1);
             EXPECT_FALSE(CameraManager::OnChangeState(2));
         },
         true, Vector3::zero()},
        // A live camera of priority 0 does not count either.
        {"priority 0",
         [&] {
             third_->enabled(true);
             Frames(1);
             // The failed call with -1 does not replace the wanted state: the retry in the next
             // step ends up in state 2.
             EXPECT_FALSE(CameraManager::OnChangeState(-1));
         },
         true, Vector3::zero()},
        // The next offset retries the change, which now succeeds, and applies nothing.
        {"retry",
         [&] {
             third_->priority(1);
             Frames(1);
             // Set before the retry to show that a change which succeeds late keeps the dynamic
             // offset. The next step adds it: (1, 0, 0) + (0, 2, -10) + (0, 0, 1) = (1, 2, -9).
             CameraManager::SetDynamicOffset({0, 0, 1});
             CameraManager::ApplyOffsetToActiveVCAMFollow({1, 0, 0});
         },
         false, Vector3::zero()},
        {"apply",
         [] {
             CameraManager::ApplyOffsetToActiveVCAMFollow({1, 0, 0});
         },
         false, Vector3(1, 0, 0) + stored + Vector3(0, 0, 1)},
        // The state seen again clears the dynamic offset.
        {"same state",
         [] {
             // With the dynamic offset cleared, the same call now gives (1, 2, -10).
             EXPECT_TRUE(CameraManager::OnChangeState(2));
             CameraManager::ApplyOffsetToActiveVCAMFollow({1, 0, 0});
         },
         false, Vector3(1, 0, 0) + stored},
    };
    for (const Step& s : steps) {
        s.call();
        EXPECT_EQ(CameraManager::CAMERA_STATE_INVALID(), s.invalid) << s.what;
        EXPECT_EQ(manager_->_pSmoothFollowTarget(), s.followTarget) << s.what;
    }
    EXPECT_EQ(CameraManager::CAMERA_SCENE_STATE_ID(), 2);
    EXPECT_EQ(CameraManager::_activeVcam(), third_);
    // The stored base must stay as it was first seen. If applied offsets were written back into
    // it, they would add up from call to call.
    EXPECT_EQ(CameraManager::_baseCamFollowPositionForState().at(2), stored);
    EXPECT_EQ(CameraManager::_baseCamLookAtPositionForState().at(2), Vector3::zero());
    EXPECT_EQ(CameraManager::GetActiveVCAMFollowPosition(), follow_->effectiveOffset());
}

TEST_F(CameraManagerTest, SwitchesSetPrioritiesAndTargetsAndLogTheirLines) {
    Transform* look = GameObject::Create("Look")->transform();
    CameraManager::SwitchToThirdPersonCam(player_, look);
    EXPECT_EQ(third_->priority(), 1);
    EXPECT_EQ(map_->priority(), 0);
    EXPECT_EQ(third_->follow(), player_);
    EXPECT_EQ(third_->lookAt(), look);
    CameraManager::SwitchToZombieCam();
    EXPECT_EQ(intro_->priority(), 1);
    EXPECT_EQ(third_->priority(), 0);
    // This switch takes no arguments, so the look-at target has to come from the switch before it.
    EXPECT_EQ(intro_->lookAt(), look);
    CameraManager::SwitchToMapCam(look);
    EXPECT_EQ(map_->lookAt(), look);
    // Given a target to look at, the map camera follows nothing. The switch without one makes it
    // follow the player again.
    EXPECT_EQ(map_->follow(), nullptr);
    CameraManager::SwitchToMapCam();
    EXPECT_EQ(map_->follow(), player_);
    EXPECT_EQ(map_->priority(), 1);
    EXPECT_EQ(CameraManager::_activeVcam(), map_);
    for (const char* line :
         {"SwitchToThirdPersonCam", "SwitchToMapCam", "CAMERA MANAGER START activeVCam:MapCam",
          "CAMERA MANAGER _activeFramingTransposer:MapCam"})
        EXPECT_TRUE(log_.Contains(line)) << line;
    // These two work as a pair: allowing offsets pauses the game state updates, and saving them
    // lets the updates run again.
    CameraManager::AllowOffsetsForState();
    EXPECT_TRUE(CameraManager::PAUSE_GAMESTATE_UPDATES());
    CameraManager::SaveOffsetsForState();
    EXPECT_FALSE(CameraManager::PAUSE_GAMESTATE_UPDATES());
}

TEST_F(CameraManagerTest, PerStateOffsetsComeFromTheEdits) {
    auto* edits = manager_->gameObject()->AddComponent<CameraEdits>();
    edits->_camFollowOffsetForState = {{1, 0, 0}, {0, 1, 0}};
    // The edits are added after the manager already exists, so the reference is wired by hand.
    manager_->_edits = Ref(edits);
    CameraManager::OnChangeState(1);
    EXPECT_EQ(manager_->GetCurrentStateOffset(), Vector3(0, 1, 0));
    manager_->SetCurrentStateOffset({0, 0, 7});
    // The setter writes through to the list in the edits, so the getter by index sees the new
    // value at once.
    EXPECT_EQ(CameraManager::GetFollowOffsetForStateIndex(1), Vector3(0, 0, 7));
    EXPECT_EQ(CameraManager::GetFollowOffsetForStateIndex(0), Vector3(1, 0, 0));
    // The list holds two entries, so 2 is the first index past its end. An index outside on either
    // side answers zero.
    EXPECT_EQ(CameraManager::GetFollowOffsetForStateIndex(2), Vector3::zero());
    EXPECT_EQ(CameraManager::GetFollowOffsetForStateIndex(-1), Vector3::zero());
    // State 5 has no entry. Setting its offset is dropped and must not grow the list, which the
    // size check confirms.
    CameraManager::OnChangeState(5);
    manager_->SetCurrentStateOffset({9, 9, 9});
    EXPECT_EQ(manager_->GetCurrentStateOffset(), Vector3::zero());
    EXPECT_EQ(edits->_camFollowOffsetForState.size(), 2u);
}

}  // namespace
