// What the follow and framing bodies, the aim and the noise do to a live camera's pose.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraDamping.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraAim.h"
#include "platform/camera/VirtualCameraFollow.h"
#include "platform/camera/VirtualCameraFraming.h"
#include "platform/camera/VirtualCameraNoise.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// The step of one frame. The fixture sets no frame time of its own, so the damping and noise
// formulas below depend on this matching the engine's default.
constexpr float kDt = 1.0f / 60.0f;

// One real camera, one virtual camera and one target. The tests add the body, aim or noise they
// are about, run frames, and read the result from the real camera.
class VirtualCameraBodyTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = GameObject::Create("Main Camera");
        go->tag("MainCamera");
        camera_ = go->AddComponent<Camera>();
        // With a blend, a camera going live would reach the real one only gradually and the poses
        // below would be mixed.
        go->AddComponent<CameraBrain>()->_defaultBlendStyle = CameraBlendDefinition::Style::Cut;
        target_ = GameObject::Create("Target")->transform();
        vcam_ = GameObject::Create("Virtual")->AddComponent<VirtualCamera>();
        vcam_->follow(target_);
        vcam_->lookAt(target_);
    }

    // Viewport x and y run from 0 to 1 across the picture; z is the distance in front of the
    // camera.
    Vector3 Seen(const Vector3& world) const { return camera_->WorldToViewportPoint(world); }

    Camera* camera_ = nullptr;
    Transform* target_ = nullptr;
    VirtualCamera* vcam_ = nullptr;
};

TEST_F(VirtualCameraBodyTest, TheFollowBodyDampsEachAxisInItsBindingFrame) {
    auto* body = vcam_->gameObject()->AddComponent<VirtualCameraFollow>();
    body->followOffset({0, 2, -10});
    // Three different values, one per axis, so that a damping applied to the wrong axis would
    // show.
    body->damping({1, 0, 0.5f});
    body->bindingMode(VirtualCameraFollow::BindingMode::WorldSpace);
    Frames(1);
    // Placed afresh at the offset.
    EXPECT_EQ(camera_->transform()->position(), Vector3(0, 2, -10));

    // The camera should end at (10, 6, -4), so it has 10 to go on x, 2 on y and 6 on z.
    target_->position({10, 4, 6});
    Frames(1);
    const Vector3 p = camera_->transform()->position();
    // Each frame leaves exp(-kRate * dt / damping) of the remaining gap, here of the 10 units on
    // x.
    EXPECT_NEAR(p.x, 10 * (1 - std::exp(-CameraDamping::kRate * kDt / 1.0f)), 1e-4f);
    EXPECT_NEAR(p.y, 6, 1e-4f);  // no damping on y
    EXPECT_NEAR(p.z, -10 + 6 * (1 - std::exp(-CameraDamping::kRate * kDt / 0.5f)), 1e-4f);
    // 120 frames are two damping times on x, leaving about 0.001 of the 10 units, within the
    // tolerance.
    Frames(120);  // a damping time covers 99%, two all but 0.01%
    EXPECT_NEAR(camera_->transform()->position().x, 10, 2e-3f);

    // Bound to the target's heading, the offset turns with it.
    body->bindingMode(VirtualCameraFollow::BindingMode::LockToTargetWithWorldUp);
    body->damping({0, 0, 0});
    // Turned by 90 degrees, "10 behind" becomes 10 less on x: (10, 4, 6) gives (0, 6, 6). The
    // pitch of 30 must not count, or the height would change too.
    target_->rotation(Quaternion::Euler(30, 90, 0));
    Frames(1);
    const Vector3 q = camera_->transform()->position();
    EXPECT_NEAR(q.x, 0, 1e-3f);
    EXPECT_NEAR(q.y, 6, 1e-3f);
    EXPECT_NEAR(q.z, 6, 1e-3f);
    // The offset is kept in the target's frame, so turning the target leaves it as it was set.
    EXPECT_EQ(body->effectiveOffset(), body->followOffset());
}

TEST_F(VirtualCameraBodyTest, ATeleportedTargetTakesTheCameraAlongInsteadOfDamping) {
    auto* body = vcam_->gameObject()->AddComponent<VirtualCameraFollow>();
    body->followOffset({0, 0, -5});
    body->bindingMode(VirtualCameraFollow::BindingMode::WorldSpace);
    Frames(1);
    target_->position({100, 0, 0});
    // Called after the move and before the next frame, with the distance moved, so the body can
    // shift along by the same amount and has no gap left to damp.
    VirtualCamera::TargetObjectWarped(target_, {100, 0, 0});
    Frames(1);
    EXPECT_EQ(camera_->transform()->position(), Vector3(100, 0, -5));
    // Without the warp the camera lags behind.
    target_->position({200, 0, 0});
    Frames(1);
    // The same jump of 100 leaves most of the gap open after one frame of the default damping.
    EXPECT_LT(camera_->transform()->position().x, 120);
}

TEST_F(VirtualCameraBodyTest, AStandbyCameraGoingLiveIsPlacedAfresh) {
    auto* body = vcam_->gameObject()->AddComponent<VirtualCameraFollow>();
    body->followOffset({0, 0, -5});
    body->bindingMode(VirtualCameraFollow::BindingMode::WorldSpace);
    auto* other = GameObject::Create("Other")->AddComponent<VirtualCamera>();
    // Outranks vcam_, which is then not live while the target moves.
    other->priority(20);
    Frames(3);
    target_->position({50, 0, 0});
    Frames(3);  // vcam_ stands by: nothing moves it
    other->priority(0);
    Frames(1);
    // An exact match: damping from the old place would have covered just part of the 50 units in
    // one frame.
    EXPECT_EQ(camera_->transform()->position(), Vector3(50, 0, -5));
}

TEST_F(VirtualCameraBodyTest, TheFramingBodyHoldsTheTargetAtItsScreenPointAndDistance) {
    auto* body = vcam_->gameObject()->AddComponent<VirtualCameraFraming>();
    // The target should appear right of the centre at x = 0.75, 10 in front of the camera.
    body->cameraDistance(10);
    body->screenX(0.75f);
    body->screenY(0.4f);
    body->_deadZoneWidth = 0.1f;
    body->_softZoneWidth = 0.5f;
    Frames(1);
    Vector3 seen = Seen(target_->position());
    EXPECT_NEAR(seen.x, 0.75f, 1e-4f);
    EXPECT_NEAR(seen.y, 0.4f, 1e-4f);
    EXPECT_NEAR(seen.z, 10, 1e-4f);
    EXPECT_EQ(camera_->transform()->rotation(), Quaternion::identity());

    // Inside the dead zone (0.05 either side) the camera stays.
    const float viewWidth = 2 * 10 * std::tan(30 * Mathf::Deg2Rad) * camera_->aspect();
    const Vector3 before = camera_->transform()->position();
    target_->position({0.04f * viewWidth, 0, 0});
    Frames(1);
    EXPECT_EQ(camera_->transform()->position(), before);
    // Far out, the target is held at the soft zone's edge (0.25 either side) at once.
    target_->position({1.0f * viewWidth, 0, 0});
    Frames(1);
    EXPECT_NEAR(Seen(target_->position()).x, 0.75f + 0.25f, 1e-3f);
    // Then the damping brings it back to the dead zone's edge.
    Frames(240);
    // Damping stops at the edge of the dead zone, x = 0.80, and does not go on to the screen point
    // itself.
    EXPECT_NEAR(Seen(target_->position()).x, 0.75f + 0.05f, 1e-3f);

    // The distance is damped, and never below the minimum.
    body->zDamping(0);
    body->cameraDistance(4);
    body->minimumDistance(6);
    Frames(1);
    EXPECT_NEAR(Seen(target_->position()).z, 6, 1e-3f);
}

TEST_F(VirtualCameraBodyTest, TheAimTurnsTheCameraToPutItsTargetAtTheScreenPoint) {
    // No body is added, so the position stays as set here and the aim can only turn the camera.
    vcam_->transform()->position({0, 3, -10});
    auto* aim = vcam_->gameObject()->AddComponent<VirtualCameraAim>();
    target_->position({6, 0, 4});
    Frames(1);
    Vector3 seen = Seen(target_->position());
    EXPECT_NEAR(seen.x, 0.5f, 1e-3f);
    EXPECT_NEAR(seen.y, 0.5f, 1e-3f);
    // Turning towards the target must not tilt the horizon.
    EXPECT_NEAR(camera_->transform()->eulerAngles().z, 0, 1e-3f);

    aim->screenX(0.3f);
    aim->screenY(0.6f);
    // The camera is already live, so with damping left on it would not reach the new screen point
    // in this one frame.
    aim->_horizontalDamping = 0;
    aim->_verticalDamping = 0;
    Frames(1);
    seen = Seen(target_->position());
    EXPECT_NEAR(seen.x, 0.3f, 1e-3f);
    EXPECT_NEAR(seen.y, 0.6f, 1e-3f);

    // Damped, it turns part of the way in a frame.
    aim->_horizontalDamping = 1;
    target_->position({-6, 0, 4});
    Frames(1);
    seen = Seen(target_->position());
    // The target jumped to the left and the camera has not caught up, so it appears left of its
    // screen point.
    EXPECT_LT(seen.x, 0.3f);
    Frames(120);
    EXPECT_NEAR(Seen(target_->position()).x, 0.3f, 1e-3f);
}

TEST_F(VirtualCameraBodyTest, NoiseShakesTheOutputButNeverTheCamerasOwnPose) {
    // Without targets the camera's pose is its own transform, so any difference in the output
    // comes from the noise.
    vcam_->follow(nullptr);
    vcam_->lookAt(nullptr);
    vcam_->transform()->position({1, 2, 3});
    VirtualCameraNoise* noise = vcam_->AddNoise();
    // A second call returns the existing component instead of stacking another shake on top.
    EXPECT_EQ(vcam_->AddNoise(), noise);
    // At zero amplitude the output has to equal the pose exactly, not just nearly.
    noise->amplitudeGain(0);
    Frames(1);
    EXPECT_EQ(camera_->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(camera_->transform()->rotation(), Quaternion::identity());

    noise->amplitudeGain(2);
    noise->frequencyGain(5);
    float moved = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        moved = Mathf::Max(moved, Vector3::Distance(camera_->transform()->position(), {1, 2, 3}));
        // Checked on each frame, because an offset written back to the transform would add up from
        // frame to frame.
        EXPECT_EQ(vcam_->transform()->position(), Vector3(1, 2, 3));
    }
    EXPECT_GT(moved, 0.01f);
    // The limit grows with the gain of 2 and comes to about 0.141.
    EXPECT_LE(moved, 2 * 0.05f * std::sqrt(2.0f) + 1e-4f);
    // The first step placed the camera afresh, which runs no time.
    EXPECT_NEAR(noise->noiseTime(), 30 * kDt * 5, 1e-3f);
}

}  // namespace
