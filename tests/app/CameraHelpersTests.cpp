// The small camera helpers: state and blend, the viewport ray onto a plane, the stand-alone
// shake and the camera stack.

#include <gtest/gtest.h>

#include <string>

#include "app/CameraBlend.h"
#include "app/CameraShake.h"
#include "app/CameraStackManager.h"
#include "app/CameraState.h"
#include "app/CameraUtils.h"
#include "platform/camera/VirtualCameraNoise.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "tests/app/CameraFixture.h"

using namespace platform;
using ZarvikEngine::CameraBlend;
using ZarvikEngine::CameraState;
using ZarvikEngine::CameraUtils;

namespace {

class CameraHelpersTest : public EngineTest {
protected:
    // The object is left untagged, so a camera made here is not taken for the main camera.
    Camera* MakeCamera(const char* name, Vector3 position, Quaternion rotation = {}) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPositionAndRotation(position, rotation);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraHelpersTest, ABlendRunsItsCompletionAtEveryUpdateFromItsEndOn) {
    Camera* camera = MakeCamera("Blended", {0, 0, 0});
    Camera* target = MakeCamera("Target", {10, 0, 0}, Quaternion::Euler(0, 90, 0));
    target->fieldOfView(30);
    // Copies the camera's state; only the field of view is then changed, so the blend starts from
    // the camera's own position.
    CameraState start(camera);
    start._pFieldOfView(50);
    int completions = 0;
    CameraBlend blend(camera, start, CameraState(target), 1.0f, Easing::EaseType::Linear,
                      [&completions] { ++completions; });
    EXPECT_EQ(camera->fieldOfView(), 50);  // the start is written at once
    struct Step {
        float dt;
        float x;
        int completions;
    };
    // On a one-second linear blend from x 0 to 10, 0.5 s gives 5 and 1.0 s gives 10. Later updates
    // hold the end and still run the completion, even with a step of zero, so a callback that must
    // act once has to guard itself.
    const Step steps[] = {{0.5f, 5, 0}, {0.5f, 10, 1}, {0.5f, 10, 2}, {0.0f, 10, 3}};
    for (const Step& s : steps) {
        blend.Update(s.dt);
        EXPECT_FLOAT_EQ(camera->transform()->position().x, s.x);
        EXPECT_EQ(completions, s.completions);
    }
    // 1.5 s were fed in, but the clock stops at the blend's length.
    EXPECT_FLOAT_EQ(blend._pClock(), 1.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 30);
    EXPECT_NEAR(camera->transform()->eulerAngles().y, 90, 1e-3f);
    // Chasing a camera that moved.
    target->transform()->position({20, 0, 0});
    // This overload takes the end state from the camera afresh. The blend is already over, so the
    // camera lands on the new position at once.
    blend.Update(target, 0.1f);
    EXPECT_FLOAT_EQ(camera->transform()->position().x, 20);
}

TEST_F(CameraHelpersTest, StatesLerpWithTheirFactorLimited) {
    CameraState a, b, mid;
    a._pPosition({0, 0, 0});
    b._pPosition({4, 0, 0});
    a._pNearClip(1);
    b._pNearClip(3);
    b._pRotation(Quaternion::Euler(0, 90, 0));
    // Factors are limited to 0..1: -1 gives the start's 0 and 2 gives the end's 4, with no
    // overshoot.
    for (auto [t, x] : {std::pair{0.5f, 2.0f}, std::pair{-1.0f, 0.0f}, std::pair{2.0f, 4.0f}}) {
        mid.Lerp(a, b, t);
        EXPECT_FLOAT_EQ(mid._pPosition().x, x) << t;
    }
    // The loop ended on a factor limited to 1, so the halfway state is made again: clip 1 to 3
    // gives 2, and a turn of 0 to 90 gives 45.
    mid.Lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(mid._pNearClip(), 2);
    EXPECT_NEAR(mid._pRotation().eulerAngles().y, 45, 1e-3f);
    Camera* camera = MakeCamera("Copy", {});
    mid.CopyTo(camera);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 2);
    // The cast names the camera constructor; a null camera yields a usable state with the default
    // field of view.
    CameraState none(static_cast<const Camera*>(nullptr));
    EXPECT_EQ(none._pFieldOfView(), 60);
}

TEST_F(CameraHelpersTest, AViewportPointMeetsAPlaneOrReportsItMisses) {
    // Looking straight down from 10 up.
    Camera* down = MakeCamera("Down", {2, 10, 3}, Quaternion::Euler(90, 0, 0));
    const Plane ground(Vector3::up(), Vector3::zero());
    // A value no case expects, so the zero checked after a miss shows that the output was
    // overwritten and not left alone.
    Vector3 at(9, 9, 9);
    EXPECT_TRUE(CameraUtils::ViewToWorldPositionOnPlane(down, {0.5f, 0.5f, 0}, ground, at));
    EXPECT_NEAR(at.x, 2, 1e-4f);
    EXPECT_NEAR(at.y, 0, 1e-4f);
    EXPECT_NEAR(at.z, 3, 1e-4f);
    // Level with the ground, the centre ray never meets it.
    Camera* level = MakeCamera("Level", {0, 1, 0});
    // Camera and plane are both at height 1, so the ray runs along the plane and counts as a miss.
    at = {9, 9, 9};
    EXPECT_FALSE(CameraUtils::ViewToWorldPositionOnPlane(
        level, {0.5f, 0.5f, 0}, Plane(Vector3::up(), Vector3(0, 1, 0)), at));
    EXPECT_EQ(at, Vector3::zero());
    // A plane behind the camera.
    at = {9, 9, 9};
    // The ray points down from height 10 and the plane lies at 20, so they would meet only at a
    // distance of -10, which is refused.
    EXPECT_FALSE(CameraUtils::ViewToWorldPositionOnPlane(
        down, {0.5f, 0.5f, 0}, Plane(Vector3::up(), Vector3(0, 20, 0)), at));
    EXPECT_EQ(at, Vector3::zero());
    at = {9, 9, 9};
    EXPECT_FALSE(CameraUtils::ViewToWorldPositionOnPlane(nullptr, {0.5f, 0.5f, 0}, ground, at));
    EXPECT_EQ(at, Vector3::zero());
}

// ---------------------------------------------------------------- stand-alone shake

class CameraShakeComponentTest : public CameraRigTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        // Long frames let a whole shake run out in four of them.
        o.frameSeconds = 0.1f;
        return o;
    }
};

TEST_F(CameraShakeComponentTest, AmplitudeFallsToZeroAndFrequencyToHalfOnScaledTime) {
    auto* shake = GameObject::Create("Shake")->AddComponent<CameraShake>();
    shake->_cameraShakeSize = 2;
    shake->_cameraShakeLength = 1;
    auto* second = GameObject::Create("Second")->AddComponent<CameraShake>();
    // The first component made stays the instance; the second does not take over.
    EXPECT_EQ(CameraShake::_instance(), shake);
    // The strength is scaled by the component's size: 2 x 0.5 gives an amplitude of 1. The rig
    // adds no noise to the map camera, yet it has one after this call.
    CameraShake::Shake(1.0f, 0.5f, 4.0f);
    VirtualCameraNoise* noise = map_->noise();
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(CameraShake::_channelPerlin(), noise);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 1);
    EXPECT_FLOAT_EQ(noise->frequencyGain(), 4);
    // 0.1 s x 2.618 a frame; the last frame leaves a small negative r.
    float remaining = 1.0f;
    // The remaining time goes 0.7382, 0.4764, 0.2146, -0.0472. Amplitude follows it directly;
    // frequency is (r + 1) x 2, so it falls from 4 to about 1.91, near half.
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        remaining -= 0.1f * 2.618f;
        const float r = remaining / 1.0f;
        EXPECT_NEAR(noise->amplitudeGain(), r * 1.0f, 1e-5f) << frame;
        EXPECT_NEAR(noise->frequencyGain(), (r + 1) * 4 * 0.5f, 1e-5f) << frame;
    }
    EXPECT_LT(noise->amplitudeGain(), 0);
    const float last = noise->amplitudeGain();
    Frames(2);
    // Once the time has run out the gains are no longer written, so the small negative amplitude
    // stays.
    EXPECT_EQ(noise->amplitudeGain(), last);
    EXPECT_EQ(second->_pShakeDuration(), 0);

    // Without a live camera the noise found before still shakes.
    map_->enabled(false);
    Frames(1);
    CameraShake::Shake(1.0f, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 2);
}

TEST_F(CameraShakeComponentTest, WithoutAnInstanceOrAnyNoiseNothingShakes) {
    // No component exists yet, so the static call returns without giving the map camera a noise.
    CameraShake::Shake(1, 1, 1);
    EXPECT_EQ(map_->noise(), nullptr);
    // With all three disabled the brain has no live camera after the next frame. This component
    // has never found a noise to fall back on, so the call leaves its duration at 0.
    for (VirtualCamera* v : {map_, third_, intro_}) v->enabled(false);
    Frames(1);
    auto* shake = GameObject::Create("Shake")->AddComponent<CameraShake>();
    shake->_cameraShakeLength = 1;
    CameraShake::Shake(1, 1, 1);
    EXPECT_EQ(CameraShake::_channelPerlin(), nullptr);
    EXPECT_EQ(shake->_pShakeDuration(), 0);
}

// ---------------------------------------------------------------- camera stack

class CameraStackTest : public EngineTest {
protected:
    void TearDown() override {
        // The source is static and its lambda holds a raw camera pointer, so it must be dropped
        // before the world goes, or the next test would inherit it.
        CameraStackManager::SetUICameraSource(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(CameraStackTest, TheUICameraSitsOnTheGameCamerasStackWhileEnabled) {
    auto* gameObject = GameObject::Create("Main Camera");
    gameObject->tag("MainCamera");
    Camera* game = gameObject->AddComponent<Camera>();
    // Starts as Overlay so that the manager's change to Base can be seen.
    game->renderType(CameraRenderType::Overlay);
    Camera* ui = GameObject::Create("UI Camera")->AddComponent<Camera>();
    // Must be set before the manager is added, because the manager stacks the camera as soon as it
    // is enabled.
    CameraStackManager::SetUICameraSource([ui] { return ui; });
    auto* manager = GameObject::Create("Stack")->AddComponent<CameraStackManager>();
    EXPECT_EQ(ui->renderType(), CameraRenderType::Overlay);
    EXPECT_EQ(game->renderType(), CameraRenderType::Base);
    ASSERT_EQ(game->cameraStack().size(), 1u);
    EXPECT_EQ(game->cameraStack()[0].get(), ui);
    manager->enabled(false);
    EXPECT_EQ(ui->renderType(), CameraRenderType::Base);
    EXPECT_TRUE(game->cameraStack().empty());
    // Repeated toggling must leave one entry: each disable removes what the enable added.
    manager->enabled(true);
    manager->enabled(false);
    manager->enabled(true);
    EXPECT_EQ(game->cameraStack().size(), 1u);
}

TEST_F(CameraStackTest, WithoutAUICameraOrAMainCameraItDoesNothing) {
    auto* gameObject = GameObject::Create("Main Camera");
    gameObject->tag("MainCamera");
    Camera* game = gameObject->AddComponent<Camera>();
    auto* manager = GameObject::Create("Stack")->AddComponent<CameraStackManager>();
    EXPECT_EQ(manager->_pUICamera(), nullptr);
    EXPECT_TRUE(game->cameraStack().empty());
    // Disabled before the source is set, so that the later enable is the first to see a UI camera.
    manager->enabled(false);
    Camera* ui = GameObject::Create("UI Camera")->AddComponent<Camera>();
    CameraStackManager::SetUICameraSource([ui] { return ui; });
    // Takes away the main camera. The UI camera then stays Base, which shows that it is not
    // switched to Overlay when there is no stack to join.
    gameObject->tag("Untagged");
    manager->enabled(true);
    EXPECT_EQ(ui->renderType(), CameraRenderType::Base);
    EXPECT_TRUE(game->cameraStack().empty());
}

}  // namespace
