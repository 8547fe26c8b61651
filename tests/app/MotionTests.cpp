/*
 * Checks components that move, turn or scale an object by stepping the engine a fixed number of
 * frames and comparing the transform with values worked out by hand. The tests build their
 * components through a shared helper that activates them only after configuration, then advance
 * time. Tests whose numbers depend on the step length start the engine with their own step before
 * making any object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "app/FaceCamera.h"
#include "app/LookAtCamera.h"
#include "app/RotateAroundCenterOrigin.h"
#include "app/RotateUIElement.h"
#include "app/RotateYaw.h"
#include "app/Rotator.h"
#include "app/Scaler.h"
#include "app/SlideInFromLeft.h"
#include "app/SmoothedTransform.h"
#include "app/WorldSpaceUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "support/EngineFixture.h"

using namespace platform;
using Smoothing = SmoothedTransform::SmoothingSpec;
using Type = SmoothedTransform::ESmoothingType;

namespace {

class MotionTest : public EngineTest {
protected:
    void StartWithFrames(float seconds) {
        EngineOptions options;
        options.frameSeconds = seconds;
        StartEngine(options);
    }

    // Made inactive, configured, then activated, as a scene does.
    template <typename T, typename F>
    T* Make(const char* name, F configure) {
        GameObject* go = GameObject::Create(name);
        // Activation comes last so that a component starts from configured values: the circler
        // below takes the position set in configure as its centre.
        go->SetActive(false);
        T* t = go->AddComponent<T>();
        configure(*t);
        go->SetActive(true);
        return t;
    }

    static bool SameRotation(const Quaternion& a, const Quaternion& b) {
        return Quaternion::Angle(a, b) < 0.5f;
    }
};

struct AngularCase {
    const char* what;
    Smoothing smoothing;
    float own, target, result;
};

// The own angle counts as the equal angle within half a turn of the target. From 350 to 10 it is
// -10, and half way is 0; from 10 to 350 it is 370, and half way is 360. LAMBDA's 0.1 is a
// half-life in seconds, so the 0.1 s step also covers half.
TEST_F(MotionTest, AnglesAreSmoothedTheShortWayRound) {
    const AngularCase cases[] = {
        {"no smoothing copies", {Type::NO_SMOOTH, 0}, 350, 10, 10},
        {"half way the short way", {Type::EXP, 0.5f}, 350, 10, 0},
        {"half way back", {Type::EXP, 0.5f}, 10, 350, 360},
        {"EXP 1 copies", {Type::EXP, 1}, 350, 10, 10},
        // Its own angle, as the same turn the other way round.
        {"EXP 0 keeps", {Type::EXP, 0}, 350, 10, -10},
        {"ignored", {Type::IGNORE, 0.5f}, 350, 10, -10},
        {"one half-life of a step", {Type::LAMBDA, 0.1f}, 350, 10, 0},
    };
    for (const AngularCase& c : cases)
        EXPECT_NEAR(SmoothedTransform::SmoothAngular(c.own, c.target, c.smoothing, 0.1f), c.result,
                    1e-3f)
            << c.what;
    // A share of 1 equals copying and a share of 0 equals ignoring, even with a delta of 0, since
    // EXP takes its share per call.
    EXPECT_NEAR(SmoothedTransform::SmoothLinear(2, 4, {Type::EXP, 1}, 0),
                SmoothedTransform::SmoothLinear(2, 4, {Type::NO_SMOOTH, 0}, 0), 1e-6f);
    EXPECT_EQ(SmoothedTransform::SmoothLinear(2, 4, {Type::EXP, 0}, 0),
              SmoothedTransform::SmoothLinear(2, 4, {Type::IGNORE, 0}, 0));
}

TEST_F(MotionTest, ASmoothedTransformFollowsItsTargetAxisByAxisAtItsUpdate) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->position(Vector3(10, 20, 30));
    target->transform()->eulerAngles(Vector3(0, 10, 0));
    auto setUp = [&](EUpdateType type) {
        return [&, type](SmoothedTransform& s) {
            s._targetTransform = Ref(target->transform());
            s._updateType = type;
            s._smoothingSpecPosX = {Type::NO_SMOOTH, 0};
            s._smoothingSpecPosY = {Type::EXP, 0.5f};
            s._smoothingSpecRotY = {Type::EXP, 0.5f};
            s.transform()->eulerAngles(Vector3(0, 350, 0));
        };
    };
    auto* perFrame = Make<SmoothedTransform>("PerFrame", setUp(EUpdateType::LATE_UPDATE));
    auto* manual = Make<SmoothedTransform>("Manual", setUp(EUpdateType::MANUAL));
    Frames(1);
    const Vector3 p = perFrame->transform()->position();
    // X is copied (10), Y goes half of 0 to 20 (10), and Z, whose spec is left at its default,
    // stays at 0 although the target is at 30.
    EXPECT_EQ(p, Vector3(10, 10, 0));
    EXPECT_NEAR(std::fmod(perFrame->transform()->eulerAngles().y + 360.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_EQ(manual->transform()->position(), Vector3::zero()) << "manual never moves by itself";
    manual->Smooth(0.1f);
    EXPECT_EQ(manual->transform()->position(), Vector3(10, 10, 0));

    // Y is only half way at 10, so one more step towards the target would show as 15.
    perFrame->_targetTransform.reset();
    Frames(1);
    EXPECT_EQ(perFrame->transform()->position(), p) << "no target: nothing moves";
}

TEST_F(MotionTest, CirclingFromTheTopReachesTheRightAfterAQuarterTurn) {
    StartWithFrames(std::numbers::pi_v<float> / 100.0f);
    auto* circler = Make<RotateAroundCenterOrigin>(
        "Circler", [](RotateAroundCenterOrigin& c) { c.transform()->position(Vector3(1, 2, 3)); });
    Frames(10);  // pi / 10 seconds at 5 radians a second
    const Vector3 p = circler->transform()->position();
    // The path starts at the top of the circle, so after a quarter turn the offset is all in x: 1
    // plus the radius of 0.1875. The centre stays the configured position.
    EXPECT_NEAR(p.x, 1.1875f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-6f);
    EXPECT_EQ(circler->_pCentre(), Vector3(1, 2, 3));
}

TEST_F(MotionTest, AScalerSwitchesWhenItsTimeIsPassedAndWraps) {
    StartWithFrames(0.25f);
    auto* scaler = Make<Scaler>("Scaler", [](Scaler& s) {
        s._scales = {Vector3(1, 1, 1), Vector3(2, 2, 2)};
    });
    std::vector<int> indices;
    std::vector<float> scales;
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        indices.push_back(scaler->_index);
        scales.push_back(scaler->transform()->localScale().x);
    }
    // A switch comes every second frame (0.5 s) from the third on, and the index wraps from 1 back
    // to 0. The scale follows one frame later: the index becomes 1 in frame 3, the scale first
    // reads 2 in frame 4.
    EXPECT_EQ(indices, (std::vector<int>{0, 0, 1, 1, 0, 0, 1}));
    // Frame time x power reaches 1: each frame lands on the scale it aims at.
    EXPECT_EQ(scales, (std::vector<float>{1, 1, 1, 2, 2, 1, 1}));

    auto* empty =
        Make<Scaler>("Empty", [](Scaler& s) { s.transform()->localScale(Vector3(3, 3, 3)); });
    Frames(3);
    EXPECT_EQ(empty->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(log_.Count("[Scaler] Update: No scales"), 1u);
}

TEST_F(MotionTest, ASlideWaitsForItsStartAndEndsAFractionShortOfHome) {
    StartWithFrames(0.1f);
    auto* slide = Make<SlideInFromLeft>(
        "Slide", [](SlideInFromLeft& s) { s.transform()->position(Vector3(5, 1, 2)); });
    Frames(3);
    // Before StartSlide it waits 2 units left of home, however many frames pass.
    EXPECT_EQ(slide->transform()->position(), Vector3(3, 1, 2));
    slide->StartSlide();
    Frames(5);
    // An exponential ease-out leaves 2^-10 of the 2-unit distance at its end, about 0.00195. The
    // tolerance of 1e-5 is far below that, so a snap to exactly 5 would fail.
    const float shortBy = std::pow(2.0f, -10.0f) * 2.0f;
    EXPECT_NEAR(slide->transform()->position().x, 5.0f - shortBy, 1e-5f);
    Frames(2);
    EXPECT_NEAR(slide->transform()->position().x, 5.0f - shortBy, 1e-5f);
    EXPECT_EQ(slide->transform()->position().y, 1.0f);
}

TEST_F(MotionTest, RotatorsTurnOnTheRightAndOnThePhysicsStep) {
    StartWithFrames(0.25f);
    // Tipped by 90 degrees, the object's own up axis differs from the world's, so the expected
    // product means a turn about its own axis. 0.25 turns a second over 4 frames of 0.25 s make
    // the quarter turn.
    const Quaternion start = Quaternion::Euler(90, 0, 0);
    auto* local = Make<Rotator>("Local", [&](Rotator& r) {
        r.Setup(Vector3::up(), 0.25f, true);
        r.transform()->localRotation(start);
    });
    auto* world = Make<Rotator>("World", [&](Rotator& r) {
        r.Setup(Vector3::up(), 0.25f, false);
        r.transform()->rotation(start);
    });
    auto* yaw = Make<RotateYaw>("Yaw", [](RotateYaw&) {});
    auto* ui = Make<RotateUIElement>("UI", [](RotateUIElement& r) { r.speed = 0.5f; });
    Frames(4);  // a quarter turn
    const Quaternion expected = start * Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_TRUE(SameRotation(local->transform()->localRotation(), expected));
    EXPECT_TRUE(SameRotation(world->transform()->rotation(), expected));

    // These two advance with the physics clock, which need not equal the one second of frames, so
    // the expected angle is taken from fixedTime: 360 degrees a second, halved for the UI
    // element's speed of 0.5.
    const float stepped = Time::fixedTime() * 360.0f;
    EXPECT_TRUE(SameRotation(yaw->transform()->rotation(), Quaternion::Euler(0, stepped, 0)));
    EXPECT_TRUE(SameRotation(ui->transform()->rotation(), Quaternion::Euler(0, 0, stepped * 0.5f)));
}

TEST_F(MotionTest, BillboardsLieParallelToTheMainCamerasViewPlane) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->tag("MainCamera");
    camObject->AddComponent<Camera>();
    camObject->transform()->rotation(Quaternion::Euler(30, 45, 0));
    auto* look = Make<LookAtCamera>("Look", [](LookAtCamera&) {});
    // Face stands 4 units to the side of the camera, so a rotation aimed at the camera's position
    // would differ from the camera's own, which is the one expected.
    auto* face =
        Make<FaceCamera>("Face", [](FaceCamera& f) { f.transform()->position(Vector3(4, 0, 0)); });
    Frames(1);
    for (Transform* t : {look->transform(), face->transform()}) {
        EXPECT_TRUE(SameRotation(t->rotation(), camObject->transform()->rotation()))
            << t->gameObject()->name();
    }
    EXPECT_EQ(look->_cameraTrans.get(), camObject->transform());

    Canvas* canvas = GameObject::Create("World Canvas")->AddComponent<Canvas>();
    canvas->renderMode(RenderMode::WorldSpace);
    Make<WorldSpaceUI>("Binder", [&](WorldSpaceUI& w) { w._canvas = Ref(canvas); });
    // No frame runs in between: the canvas gets its camera as the binder is activated.
    EXPECT_EQ(canvas->worldCamera(), camObject->GetComponent<Camera>());
}

TEST_F(MotionTest, BillboardsWithoutACameraStayAsTheyAre) {
    auto* look = Make<LookAtCamera>(
        "Look", [](LookAtCamera& l) { l.transform()->rotation(Quaternion::Euler(0, 10, 0)); });
    auto* face = Make<FaceCamera>("Face", [](FaceCamera&) {});
    Make<WorldSpaceUI>("Binder", [](WorldSpaceUI&) {});
    Frames(2);
    EXPECT_TRUE(SameRotation(look->transform()->rotation(), Quaternion::Euler(0, 10, 0)));
    EXPECT_TRUE(SameRotation(face->transform()->rotation(), Quaternion::identity()));
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

}  // namespace
