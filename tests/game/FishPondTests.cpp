// Fish roaming, stopping and diving in a pond's box on a seeded random source, and the
// pond's opening splash.

#include <gtest/gtest.h>

#include "game/Fish.h"
#include "game/FishArea.h"
#include "platform/core/Random.h"
#include "tests/game/GameWorldFixture.h"

namespace {

using platform::Vector3;

// A single fish is driven through a pond's box, either by calling Move directly or by letting
// frames run. MakePond builds the pond with its collider and one child fish and keeps that fish in
// fish_. The movement tests call SetupFishInArea for a fresh target and then overwrite the timer
// and position, which forces the branch they want to see. Every movement test seeds the random
// source first, so its rates and targets repeat from run to run.
class FishPondTest : public GameWorldTest {
protected:
    // A pond at height 5 whose box is flat: every random point lies on its top.
    FishArea* MakePond(const Vector3& size = {40, 0.0002f, 40}, bool active = true) {
        auto* go = platform::GameObject::Create("Pond");
        // Built inactive so that the collider's size and the fish are in place when the pond
        // wakes.
        go->SetActive(false);
        go->transform()->position({0, 5, 0});
        go->AddComponent<platform::BoxCollider>()->size(size);
        auto* pond = go->AddComponent<FishArea>();
        auto* fishGo = platform::GameObject::Create("Fish");
        // False keeps the local pose, so the fish sits at the pond's own position instead of
        // staying at the world origin.
        fishGo->transform()->SetParent(go->transform(), false);
        fish_ = fishGo->AddComponent<Fish>();
        // A pond left inactive lets the test choose the moment of its first enabling.
        if (active) go->SetActive(true);
        return pond;
    }
    // The fish of the pond made last; a second MakePond replaces it.
    Fish* fish_ = nullptr;
};

TEST_F(FishPondTest, ATargetWithinThreeFramesIsReplacedAndOneInFiveStops) {
    platform::Random::InitState(1234);
    FishArea* pond = MakePond({40, 4, 40});
    Frames(1);
    ASSERT_EQ(pond->_pFishes().size(), 1u);
    const int trials = 4000;
    int stops = 0;
    for (int i = 0; i < trials; ++i) {
        fish_->SetupFishInArea(pond);
        // Outside the range of 2 to 10 checked below, so a timer inside that range proves the fish
        // was given a new one. It also rules out expiry as the cause.
        fish_->timer = 100.0f;
        const Vector3 target = fish_->_pTarget();
        // Standing exactly on the target puts the distance at 0, within reach at any speed.
        fish_->transform()->position(target);
        fish_->Move();
        EXPECT_NE(fish_->_pTarget(), target);
        EXPECT_GE(fish_->timer, 2.0f);
        EXPECT_LE(fish_->timer, 10.0f);
        if (fish_->_pState() == Fish::FishState::Stop) ++stops;
    }
    // For a chance of 0.2 the standard deviation over 4000 trials is about 0.0063, so a tolerance
    // of 0.02 allows roughly three of them.
    EXPECT_NEAR(static_cast<float>(stops) / trials, Fish::STOP_CHANCE, 0.02f);
}

TEST_F(FishPondTest, AStoppedFishDriftsAndResumesOnlyAfterItsTimer) {
    platform::Random::InitState(99);
    FishArea* pond = MakePond({40, 4, 40});
    Frames(1);
    const float dt = platform::Time::deltaTime();
    int resumed = 0;
    const int trials = 4000;
    for (int i = 0; i < trials; ++i) {
        fish_->SetupFishInArea(pond);
        fish_->timer = 100.0f;
        fish_->transform()->position(fish_->_pTarget());
        // Stopping is a matter of chance, so the fish is put on each new target until a Move
        // leaves it stopped.
        while (fish_->_pState() != Fish::FishState::Stop) {
            fish_->transform()->position(fish_->_pTarget());
            fish_->Move();
        }
        // Still running, so this Move may only drift, at one eighteenth of the pond's speed.
        fish_->timer = 1.0f;
        const Vector3 before = fish_->transform()->position();
        fish_->Move();
        EXPECT_EQ(fish_->_pState(), Fish::FishState::Stop) << "the timer has not run out";
        EXPECT_NEAR(Vector3::Distance(fish_->transform()->position(), before),
                    dt * pond->_speed / 18.0f, 1e-4f);
        // Run out, so this Move may resume. A timer above zero would leave the fish stopped
        // whatever the chance.
        fish_->timer = -0.5f;
        fish_->Move();
        if (fish_->_pState() == Fish::FishState::Roam) ++resumed;
    }
    EXPECT_NEAR(static_cast<float>(resumed) / trials, Fish::RESUME_CHANCE, 0.025f);
}

// The box top is taken in the pond's space: the pond stands at height 5.
TEST_F(FishPondTest, AFishNearTheTopNosesDownButMovesAlongItsOldForward) {
    platform::Random::InitState(7);
    FishArea* pond = MakePond();
    Frames(1);
    const float dt = platform::Time::deltaTime();
    struct Case {
        float worldY;
        bool dives;
    };
    // The flat box has its top at about 5. At 5.0 the fish is right under it and must dive; at 4.5
    // it is clear of the top and turns up towards a target at about 5.
    for (const Case& c : {Case{5.0f, true}, Case{4.5f, false}}) {
        fish_->SetupFishInArea(pond);
        fish_->timer = 100.0f;
        const Vector3 target = fish_->_pTarget();
        // The target is 20 units straight ahead along x, too far to count as reached.
        const Vector3 start{target.x - 20.0f, c.worldY, target.z};
        fish_->transform()->position(start);
        fish_->transform()->rotation(platform::Quaternion::identity());
        fish_->transform()->LookAt(start + Vector3::right());
        fish_->Move();
        // The step follows the forward from before the turn: the fish moves purely along x
        // although its nose has already tilted.
        EXPECT_NEAR(Vector3::Distance(fish_->transform()->position(),
                                      start + Vector3::right() * (dt * pond->_speed)),
                    0.0f, 1e-4f)
            << c.worldY;
        if (c.dives)
            EXPECT_LT(fish_->transform()->forward().y, 0.0f) << c.worldY;
        else
            EXPECT_GT(fish_->transform()->forward().y, 0.0f) << c.worldY;
    }
}

TEST_F(FishPondTest, ARayStartingInsideThePondsBoxIsNoObstacle) {
    platform::Random::InitState(3);
    FishArea* pond = MakePond({40, 4, 40});
    Frames(1);
    fish_->SetupFishInArea(pond);
    fish_->timer = 50.0f;
    Frames(1);
    // One frame takes only a little off 50, whereas an obstacle would have reset the timer to 6 or
    // less.
    EXPECT_GT(fish_->timer, 40.0f) << "no obstacle re-target";
    // A wall ahead does re-target, with a timer of 4 to 6 s.
    auto* wall = platform::GameObject::Create("Wall");
    wall->AddComponent<platform::BoxCollider>()->size({2, 2, 2});
    wall->transform()->position(fish_->transform()->position() +
                                fish_->transform()->forward() * 5.0f);
    Frames(1);
    EXPECT_GE(fish_->timer, 4.0f);
    EXPECT_LE(fish_->timer, 6.0f);
}

TEST_F(FishPondTest, ThePondSplashesOncePerRecordAndOnlyAfterStartUp) {
    MakeRig();
    // Made before StartGame, so it is enabled while the game is still starting up.
    FishArea* early = MakePond({10, 2, 10});
    StartGame();
    // A reference into the live save data, so the later checks see changes without fetching it
    // again.
    SaveData::Data& record = *GameManager::_pSaveData()->_data;
    EXPECT_FALSE(record._pondUnlocked) << "a pond active from the start never splashes";

    // Built inactive, so that its first enabling falls after start-up.
    FishArea* pond = MakePond({10, 2, 10}, false);
    pond->gameObject()->SetActive(true);
    EXPECT_TRUE(record._pondUnlocked);
    // A later enabling is silent and changes nothing.
    record._pondUnlocked = true;
    early->gameObject()->SetActive(false);
    early->gameObject()->SetActive(true);
    EXPECT_TRUE(record._pondUnlocked);
}

}  // namespace
