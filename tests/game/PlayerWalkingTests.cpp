// The player's walking steps: paying into the faced tile, the tile under foot, the rays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "game/TileLocked.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using platform::Quaternion;
using platform::Vector3;

// Two purchasable neighbours of an open tile: B locked to the east, C open to the west.
class PlayerPurchaseTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        MakeRig();
        a_ = MakeBoxedTile("A", 0, 0, {});
        b_ = MakeBoxedTile("B", 7, 0, {{EResourceType::WOOD, 6}});
        c_ = MakeBoxedTile("C", -7, 0, {});
        MakeManager(false);
        StartGame();
        player_ = MakeLoosePlayer();
        Sign(1.0f);
    }

    void Sign(float alpha) { b_->GetComponentInChildren<TileLocked>()->_canvasGroup->alpha(alpha); }

    // One frame of the purchasing step with the player placed and turned.
    void Face(const Vector3& at, float yaw) {
        player_->transform()->SetPositionAndRotation(at, Quaternion::Euler({0, yaw, 0}));
        player_->UpdateTilePurchasing();
    }
    void FaceB() { Face({3.3f, 0, 0}, 90.0f); }
    void FaceC() { Face({-3.3f, 0, 0}, -90.0f); }
    void FaceNothing() { Face({0, 0, 0}, 180.0f); }

    Tile* a_ = nullptr;
    Tile* b_ = nullptr;
    Tile* c_ = nullptr;
    Player* player_ = nullptr;
};

TEST_F(PlayerPurchaseTest, PayingStartsOnTheSecondFacingFrame) {
    ASSERT_FALSE(b_->_pIsUnlocked());
    ASSERT_TRUE(c_->_pIsUnlocked());
    // Frames: B faces the locked tile, C the open one, N nothing.
    struct Case {
        const char* what;
        const char* frames;
        float sign;
        bool purchasing;
    } cases[] = {
        {"one frame facing a locked tile", "B", 1.0f, false},
        {"two frames", "BB", 1.0f, true},
        {"locked, unlocked, locked: resumes at once", "BCB", 1.0f, true},
        {"locked, then nothing hit: the mark is cleared", "BNB", 1.0f, false},
        {"lock sign at alpha 0", "BB", 0.0f, false},
        {"lock sign fading out at alpha 0.3", "BB", 0.3f, true},
    };
    for (const Case& c : cases) {
        b_->StopPurchasing();
        FaceNothing();
        Sign(c.sign);
        for (const char* f = c.frames; *f; ++f) {
            if (*f == 'B') FaceB();
            if (*f == 'C') FaceC();
            if (*f == 'N') FaceNothing();
        }
        EXPECT_EQ(b_->_pIsPurchasing(), c.purchasing) << c.what;
        EXPECT_EQ(player_->_pPurchasingTile() == b_, c.purchasing) << c.what;
        EXPECT_TRUE(player_->_pHasStartedPurchasing()) << c.what;
    }
}

TEST_F(PlayerPurchaseTest, TurningFiftyDegreesAwayStopsPaying) {
    FaceB();
    FaceB();
    ASSERT_TRUE(b_->_pIsPurchasing());
    // The ray still reaches B, but the tile's centre lies 50 degrees off the facing.
    Face({3.3f, 0, 0}, 90.0f - 50.0f);
    EXPECT_FALSE(b_->_pIsPurchasing());
    EXPECT_FALSE(player_->_pHasStartedPurchasing());
    EXPECT_EQ(player_->_pPurchasingTile(), nullptr);
}

TEST_F(PlayerPurchaseTest, AnUnlockedPaidTileEndsThePurchase) {
    FaceB();
    FaceB();
    ASSERT_TRUE(b_->_pIsPurchasing());
    b_->Unlock(false);
    FaceB();
    EXPECT_EQ(player_->_pPurchasingTile(), nullptr);
    EXPECT_FALSE(player_->_pHasStartedPurchasing());
}

TEST_F(PlayerPurchaseTest, RaysNeverReportTheTileTheyStartIn) {
    // The forward ray starts inside A's box and must reach B.
    platform::RaycastHit hit;
    ASSERT_TRUE(platform::Physics::Raycast({3.3f, 0.25f, 0}, Vector3::right(), hit,
                                           Player::TILE_RAY_FORWARD_DIST, Player::TILE_LAYER_MASK,
                                           platform::QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider()->GetComponent<Tile>(), b_);
    // Inside A with nothing else in reach: no hit at all.
    EXPECT_FALSE(platform::Physics::Raycast({0, 0.25f, 0}, Vector3::back(), hit,
                                            Player::TILE_RAY_FORWARD_DIST, Player::TILE_LAYER_MASK,
                                            platform::QueryTriggerInteraction::Collide));
}

TEST_F(PlayerPurchaseTest, TheTileUnderFootAndItsChangeEvent) {
    int changes = 0;
    Player::_OnTileChanged().Add([&changes] { ++changes; });
    const auto stepOn = [this](const Vector3& at) {
        player_->transform()->position(at);
        player_->UpdateTileUnderFoot();
    };
    stepOn({0, 0, 0});
    EXPECT_EQ(player_->_pTile(), a_);
    EXPECT_EQ(changes, 0);  // no tile walked before
    stepOn({0.5f, 0, 0});
    EXPECT_EQ(changes, 0);  // the same tile
    stepOn({7, 0, 0});
    EXPECT_EQ(player_->_pTile(), b_);
    EXPECT_EQ(changes, 1);
    // Off the grid nothing is hit: the old tile stays.
    stepOn({50, 0, 50});
    EXPECT_EQ(player_->_pTile(), b_);
    // Leaving a tile whose id is "RAFT_SOS" raises nothing; a tile of the same id neither.
    b_->_id = "RAFT_SOS";
    stepOn({0, 0, 0});
    EXPECT_EQ(changes, 1);
    c_->_id = "A";
    stepOn({-7, 0, 0});
    EXPECT_EQ(player_->_pTile(), c_);
    EXPECT_EQ(changes, 1);
}

}  // namespace
