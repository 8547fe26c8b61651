/*
 * Checks the cheat settings through their static getters, which read the one current controller
 * and answer fixed defaults when there is none. A helper builds each controller on an inactive
 * object, sets its fields and then activates it. The first controller becomes the current one, and
 * another can take over only if it is made after the first has been destroyed. The getters read
 * the fields at each call, so a test may change a live controller and see the result at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/CheatController.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class CheatControllerTest : public EngineTest {
protected:
    // The object stays inactive while configure runs, so the fields are set before activation. The
    // check before the call matters because calling an empty std::function throws.
    CheatController* Make(const std::function<void(CheatController&)>& configure = {}) {
        GameObject* go = GameObject::Create("Cheats");
        go->SetActive(false);
        auto* c = go->AddComponent<CheatController>();
        if (configure) configure(*c);
        go->SetActive(true);
        return c;
    }
};

TEST_F(CheatControllerTest, WithoutAnInstanceTheGettersAnswerTheDefaults) {
    EXPECT_EQ(CheatController::_pInstance(), nullptr);
    EXPECT_TRUE(CheatController::IsFixedCamera());
    EXPECT_FALSE(CheatController::DoCircleCelebration());
    EXPECT_FALSE(CheatController::DoEnemyRoaming());
    EXPECT_EQ(CheatController::GetCelebrationRadiusScale(), 1);
    EXPECT_EQ(CheatController::GetCircleCelebrationSpeed(), 1);
    EXPECT_EQ(CheatController::GetEnemyRoamingFrac(), 0);
    EXPECT_EQ(CheatController::GetEnemyRoamIdleTime(), 2.5f);
    EXPECT_FALSE(CheatController::DoExperimentalChunkUnlock());
    EXPECT_FALSE(CheatController::DoBypassSaveChunkUnlocked());
    EXPECT_EQ(CheatController::GetChunkUnlockDelay(), 0);
    EXPECT_EQ(CheatController::GetChunkUnlockRiseAndFall(), 0);
    EXPECT_EQ(CheatController::GetChunkUnlockBounceAmount(), 1);
    EXPECT_EQ(CheatController::GetChunkUnlockTightness(), 0);
    EXPECT_EQ(CheatController::GetChunkUnlockTimeSpeed(), 1);
    EXPECT_EQ(CheatController::GetChunkParticleUnlockTime(), 1);
    EXPECT_EQ(CheatController::GetStartHeightOffset(), 0);
    EXPECT_EQ(CheatController::GetBounceCurve(0.5f), 0);
    EXPECT_EQ(CheatController::GetOvershootCurve(0.5f), 0);
}

TEST_F(CheatControllerTest, SwitchesAndDerivedValuesOfTheInstance) {
    CheatController* c = Make([](CheatController& c) {
        c.enableCelebrationModifier = true;
        c.circleMovementSpeed = 0;
        c.enableEnemyRoamingModifier = true;
        c.roamTerritoryFraction = 0.25f;
        c.enemyRoamIdleTime = 4;
    });
    EXPECT_EQ(CheatController::_pInstance(), c);
    EXPECT_FALSE(CheatController::DoCircleCelebration());  // on, but no speed
    c->circleMovementSpeed = 0.1f;
    EXPECT_TRUE(CheatController::DoCircleCelebration());
    EXPECT_TRUE(CheatController::DoEnemyRoaming());
    EXPECT_EQ(CheatController::GetEnemyRoamIdleTime(), 4);
    // Whatever the fields say.
    EXPECT_TRUE(CheatController::IsFixedCamera());
    // The speed is the reciprocal of the time, so 4 s gives 0.25. All the times are powers of two,
    // which keeps the exact comparison valid.
    for (auto [time, speed] :
         {std::pair{1.0f, 1.0f}, std::pair{0.5f, 2.0f}, std::pair{4.0f, 0.25f}}) {
        c->chunkUnlockTime = time;
        EXPECT_EQ(CheatController::GetChunkUnlockTimeSpeed(), speed) << time;
    }
    // A time of zero is not caught: the division gives infinity.
    c->chunkUnlockTime = 0;
    EXPECT_TRUE(std::isinf(CheatController::GetChunkUnlockTimeSpeed()));
}

TEST_F(CheatControllerTest, TheFirstInstanceWinsUntilItIsGone) {
    CheatController* first = Make([](CheatController& c) { c.groupRadiusScale = 2; });
    CheatController* second = Make([](CheatController& c) { c.groupRadiusScale = 3; });
    EXPECT_EQ(CheatController::GetCelebrationRadiusScale(), 2);
    // With the current controller gone the getter falls back to its default of 1, not to the 3 of
    // the one still alive.
    Object::DestroyImmediate(first->gameObject());
    // The second one was ignored and stays so; the next one made takes over.
    EXPECT_EQ(CheatController::GetCelebrationRadiusScale(), 1);
    EXPECT_NE(second->gameObject(), nullptr);
    Make([](CheatController& c) { c.groupRadiusScale = 5; });
    EXPECT_EQ(CheatController::GetCelebrationRadiusScale(), 5);
}

TEST_F(CheatControllerTest, CurvesAreHermiteSegmentsHeldAtTheirEnds) {
    // (time, value, in tangent, out tangent)
    Make([](CheatController& c) {
        c.bounceCurve = {{0, 0, 0, 1}, {1, 1, 1, 0}};  // a straight line
        // With flat tangents the segment is 3t^2 - 2t^3, so at 0.25 it gives 0.1875 - 0.03125 =
        // 0.15625.
        c.overshootCurve = {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}};
    });
    struct Case {
        float time, bounce, overshoot;
    };
    // The times -1 and 3 lie outside the keys and get the value of the nearest end. At 1.5 the
    // bounce curve has already ended at 1, while the overshoot is halfway down its second segment.
    const Case cases[] = {
        {-1, 0, 0},      {0, 0, 0}, {0.25f, 0.25f, 0.15625f}, {0.5f, 0.5f, 0.5f}, {1, 1, 1},
        {1.5f, 1, 0.5f}, {3, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CheatController::GetBounceCurve(c.time), c.bounce, 1e-6f) << c.time;
        EXPECT_NEAR(CheatController::GetOvershootCurve(c.time), c.overshoot, 1e-6f) << c.time;
    }
}

}  // namespace
