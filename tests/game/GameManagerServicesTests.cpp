// The game manager's play-time services: camera shake, field of view, the tile grid, the
// chest reward, the joystick fade and the navigation query.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManagerLink.h"
#include "app/JoystickFader.h"
#include "game/CurrencyManager.h"
#include "game/ResourceManager.h"
#include "tests/game/GameWorldFixture.h"

namespace {

using ECamera = GameManager::ECamera;

// Calls GameManager's static services in a started game and reads the results from the cameras,
// tiles, balances and log. Play starts the game and waits until the follow camera is live, which
// the shake, field of view and joystick tests build on. GridTest lays out its six tiles first and
// then starts the game without that wait, because start-up is when the manager collects the tiles.
// The rig from SetUp provides the follow, front and station cameras used here.
class GameManagerServicesTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        MakeRig();
    }

    // Starts the game and lets the follow camera take over.
    void Play() {
        StartGame();
        // Fifty frames of 1/60 s are about 0.83 s, which is past the 0.75 s wait that ends
        // start-up and hands priority to the follow camera.
        Frames(50);
    }
};

// The request is the same in both cases, ShakeCamera(3, 0.25, 5); duration and frequency are the
// values expected to come out of it. Low fidelity shortens 0.25 s to 0.1875 s and lowers the
// frequency from 5 to 1.91.
struct ShakeCase {
    const char* name;
    bool lowFidelity;
    float duration;
    float frequency;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShakeTest : public GameManagerServicesTest,
                  public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTest, ShakesTheLiveCameraOnceAndEndsByItsTime) {
    const ShakeCase& c = GetParam();
    fidelity_->_isForceLowFidelity = c.lowFidelity;
    Play();
    platform::VirtualCameraNoise* noise = follow_->noise();
    GameManager::ShakeCamera(3.0f, 0.25f, 5.0f);
    EXPECT_FLOAT_EQ(GameManager::_shakeDuration(), c.duration);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 3.0f);
    EXPECT_FLOAT_EQ(noise->frequencyGain(), c.frequency);

    Frames(6);  // 0.1 s in: a second request is dropped, not queued
    // At 0.1 s both cases are still shaking, since even the shorter one lasts 0.1875 s. The
    // amplitude therefore stays at 3 instead of going to 9.
    GameManager::ShakeCamera(9.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 3.0f);

    // Together with the first 6 frames this makes 18, or 0.3 s, which is beyond the longer
    // duration of 0.25 s.
    Frames(12);
    EXPECT_LE(GameManager::_shakeDuration(), 0.0f);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 0.0f);
    EXPECT_FLOAT_EQ(noise->frequencyGain(), c.frequency);  // left as it was
    // A request is dropped just while a shake is running; once the time is used up the next one
    // takes effect at once.
    GameManager::ShakeCamera(2.0f, 0.5f, 5.0f);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 2.0f);
}

// The lambda turns the case name into the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Devices, ShakeTest,
                         ::testing::Values(ShakeCase{"Normal", false, 0.25f, 5.0f},
                                           ShakeCase{"LowFidelity", true, 0.1875f, 1.91f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerServicesTest, ALiveCameraWithoutNoiseDoesNotShake) {
    Play();
    GameManager::SwitchCamera(ECamera::STATION);
    Frames(1);
    GameManager::ShakeCamera(3.0f, 0.25f, 5.0f);
    // The request is turned down before the duration is stored, so no shake counts as running on a
    // camera that cannot show one.
    EXPECT_FLOAT_EQ(GameManager::_shakeDuration(), 0.0f);
    EXPECT_EQ(station_->noise(), nullptr);
}

TEST_F(GameManagerServicesTest, FieldOfViewAtOnceOrEasedShortOfTheTarget) {
    Play();
    front_->_fieldOfView = 40.0f;
    GameManager::SetCameraFOV(ECamera::FRONT, 50.0f, false);
    // No frame has run since the call, so the unsmoothed change is written directly to the camera.
    EXPECT_FLOAT_EQ(front_->_fieldOfView, 50.0f);

    GameManager::SetCameraFOV(ECamera::FRONT, 70.0f, true);
    // The ease starts from the camera's current value, the 50 set above, and not from the 40
    // before it.
    EXPECT_TRUE(log_.Contains("_adjustVCamStartFOV:50"));
    Frames(1);
    EXPECT_FLOAT_EQ(front_->_fieldOfView, 50.0f);  // the first frame applies the start
    Frames(80);
    // The ease ends just under its target, between 69.9 and 70, so code that waits for exact
    // equality with the target would not see it.
    EXPECT_LT(front_->_fieldOfView, 70.0f);
    EXPECT_GT(front_->_fieldOfView, 69.9f);
    EXPECT_TRUE(log_.Contains("UpdateVCamAdjust: Ease 0 _adjustVCamStartFOV 50 _adjustVCamFOV 70"));
}

TEST_F(GameManagerServicesTest, TheJoystickFadesOutWhenMovementStopsAndBackInWhenItResumes) {
    auto* go = platform::GameObject::Create("JoystickFader");
    // The fader is kept inactive until its canvas group is assigned, so it does not start without
    // one.
    go->SetActive(false);
    auto* fader = go->AddComponent<JoystickFader>();
    auto* group = go->AddComponent<platform::CanvasGroup>();
    fader->_canvasGroup = platform::Ref(group);
    go->SetActive(true);
    Play();
    // Shown at once by the start-up, and no fade while the movement input stays on.
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    GameManager::inputMoveFrac() = 0.0f;
    Frames(2);  // the manager's step notices, then the 0.0625 s fade runs
    EXPECT_GT(group->alpha(), 0.0f);
    // The fade of 0.0625 s takes just under four frames. Two frames after the input stops some
    // alpha is left, and after six it is over.
    Frames(4);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // Faded out does not mean switched off: the group stays interactable at alpha 0.
    EXPECT_TRUE(group->interactable());

    GameManager::inputMoveFrac() = 1.0f;
    Frames(16);  // about a quarter second into the 0.5 s fade-in
    // Sixteen frames are 0.27 s, roughly half of the fade; the wide bounds leave room for the
    // one-frame delay and the shape of the curve. After 36 frames, or 0.6 s, it is complete.
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.9f);
    Frames(20);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(GameManagerServicesTest, TheScreensReadTheManagersCameraAndMovementInput) {
    Play();
    ASSERT_NE(GameManager::_pMainCamera(), nullptr);
    EXPECT_EQ(GameManagerLink::_mainCamera(), GameManager::_pMainCamera());
    GameManagerLink::inputMoveFrac(0.25f);
    // The value was written through the link and is read on both sides, which shows that they
    // share one value.
    EXPECT_FLOAT_EQ(GameManager::inputMoveFrac(), 0.25f);
    EXPECT_FLOAT_EQ(GameManagerLink::inputMoveFrac(), 0.25f);
}

TEST_F(GameManagerServicesTest, UnknownCameraHasTheDefaultFieldOfView) {
    Play();
    EXPECT_FLOAT_EQ(GameManager::GetCameraFOV(ECamera::RESCUE_CUT_SCENE_4), 60.0f);
    follow_->_fieldOfView = 40.0f;
    EXPECT_FLOAT_EQ(GameManager::GetCameraFOV(ECamera::FOLLOW), 40.0f);
}

// A 3 x 2 grid, north row at z 7:
//   A(-7,7) B(0,7) C(7,7)
//   D(-7,0) E(0,0) F(7,0)
class GridTest : public GameManagerServicesTest {
protected:
    void SetUp() override {
        GameManagerServicesTest::SetUp();
        a_ = MakeTile("A", -7, 7, {{EResourceType::COIN, 4}});
        b_ = MakeTile("B", 0, 7, {{EResourceType::ROCK, 1}});
        c_ = MakeTile("C", 7, 7, {{EResourceType::WOOD, 2}});
        // A tile with an empty cost list is open from the start, so D and F are the two unlocked
        // tiles of the grid.
        d_ = MakeTile("D", -7, 0, {});
        e_ = MakeTile("E", 0, 0, {{EResourceType::WOOD, 3}});
        f_ = MakeTile("F", 7, 0, {});
        // The tiles must exist before this call, because start-up gathers them into the manager's
        // list.
        StartGame();
    }
    Tile *a_, *b_, *c_, *d_, *e_, *f_;
};

TEST_F(GridTest, NeighboursOfACornerAreUpRightDownLeft) {
    const auto n = GameManager::GetTileNeighbours(a_);
    ASSERT_EQ(n.size(), 4u);
    // A missing neighbour keeps its slot as null, so the index tells the direction: 0 up, 1 right,
    // 2 down, 3 left. A is the north-west corner and has nothing at 0 and 3.
    EXPECT_EQ(n[0], nullptr);
    EXPECT_EQ(n[1].get(), b_);
    EXPECT_EQ(n[2].get(), d_);
    EXPECT_EQ(n[3], nullptr);
    const auto middle = GameManager::GetTileNeighbours(e_);
    EXPECT_EQ(middle[0].get(), b_);
    EXPECT_EQ(middle[1].get(), f_);
    EXPECT_EQ(middle[3].get(), d_);
}

// E lies exactly on the first point but is locked, so it is passed over for D and F, which are
// both 7 away.
TEST_F(GridTest, NearestUnlockedTileTakesTheFirstOnATie) {
    // D and F are open; the point between them is as near to both, and D comes first.
    EXPECT_EQ(GameManager::GetNearestUnlockedTile({0, 0, 0}), d_);
    EXPECT_EQ(GameManager::GetNearestUnlockedTile({6, 0, 1}), f_);
    EXPECT_EQ(GameManager::NumTilesUnlocked(), 2);
}

TEST_F(GridTest, RowAndColumnCountFromTheNorthWest) {
    int row = -1, column = -1;
    ASSERT_TRUE(GameManager::GetTileRowColumn(a_, row, column));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 0);
    ASSERT_TRUE(GameManager::GetTileRowColumn(f_, row, column));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 2);
    EXPECT_FALSE(GameManager::GetTileRowColumn(nullptr, row, column));
    // The row was 1 from the call before. A failed lookup overwrites it with 0, so a caller has to
    // check the result and not the numbers.
    EXPECT_EQ(row, 0);
}

// Cells are 7 wide. Rounding halves upwards would turn 3.5 / 7 = 0.5 into 1 and return F instead
// of E.
TEST_F(GridTest, TileAtAPositionRoundsHalvesToEven) {
    EXPECT_EQ(GameManager::GetTileAtPos({3.5f, 0, 0}), e_);        // 0.5 cells goes to 0
    EXPECT_EQ(GameManager::GetTileAtPos({10.5f, 0, 0}), nullptr);  // 1.5 goes to 2
    // The log gives the centre of the rounded cell, 2 * 7 = 14, where the grid has no tile.
    EXPECT_TRUE(log_.Contains("FindTile: (14, 0)"));
    EXPECT_EQ(GameManager::GetTileAtPos({-7, 0, 7.2f}), a_);
}

TEST_F(GridTest, AdjacencyIsASharedRowOrColumn) {
    // A and C have B between them and still count as adjacent, so true does not mean that the
    // tiles touch. The diagonal A to E and a tile paired with itself are false.
    EXPECT_TRUE(GameManager::IsAdjacentTile(a_, c_));
    EXPECT_TRUE(GameManager::IsAdjacentTile(a_, d_));
    EXPECT_FALSE(GameManager::IsAdjacentTile(a_, e_));
    EXPECT_FALSE(GameManager::IsAdjacentTile(a_, a_));
    EXPECT_FALSE(GameManager::IsAdjacentTile(a_, nullptr));
    EXPECT_TRUE(
        log_.Contains("[GameManager]  IsAdjacentTile null fromTile:[Tile_A] toTile:[null]"));
}

TEST_F(GridTest, ATileThatIsGoneReadsAsNone) {
    // The tile is destroyed within the call, with no frame for the manager to notice, so the
    // lookups have to check for dead entries themselves.
    platform::Object::DestroyImmediate(b_->gameObject());
    const auto n = GameManager::GetTileNeighbours(a_);
    EXPECT_EQ(n[1], nullptr);
    EXPECT_EQ(GameManager::GetTileById("B"), nullptr);
    Facade::Save();  // the rebuilt list skips it
    const std::string record = Facade::GetString(SaveData::SAVE_KEY, std::string()).value_or("");
    // Save keys are built from the position, not the id: B at (0, 7) gives T-0_7_, and A at (-7,
    // 7) gives T--7_7_, where the second dash is the minus sign.
    EXPECT_EQ(record.find("T-0_7_"), std::string::npos);
    EXPECT_NE(record.find("T--7_7_TileWorld"), std::string::npos);
}

TEST_F(GridTest, AverageCentreOfOpenTilesAndTheOriginWithoutAny) {
    // D at -7 and F at 7 average to the origin, which is also the answer when no tile is open. The
    // step with D alone tells the two apart.
    EXPECT_EQ(GameManager::GetTilesAverageCenter(), platform::Vector3(0, 0, 0));
    platform::Object::DestroyImmediate(f_->gameObject());
    EXPECT_EQ(GameManager::GetTilesAverageCenter(), platform::Vector3(-7, 0, 0));
    platform::Object::DestroyImmediate(d_->gameObject());
    EXPECT_EQ(GameManager::GetTilesAverageCenter(), platform::Vector3(0, 0, 0));
}

TEST_F(GridTest, ChestRewardComparesCoinsWithTheCoinBalance) {
    // Shown signs: A (coin 4), C (wood 2), E (wood 3); B has no open neighbour.
    ASSERT_TRUE(a_->GetLockedVisible());
    ASSERT_FALSE(b_->GetLockedVisible());
    // Deducting a negative amount adds to the balance, here 10 coins.
    CurrencyManager::DeductCoins(-10);  // a balance of 10 coins covers A
    ResourceManager::AddResource(EResourceType::WOOD, 4, {}, false);
    const auto reward = manager_->GetChestReward({}, false);
    EXPECT_EQ(reward.rewardType, GlobalDefines::ERewardType::RESOURCE);
    // A needs 4 coins and 10 are held, so coins are not short. C and E need 2 + 3 = 5 wood and 4
    // are held, so wood is chosen. B's rock does not count because its sign is hidden.
    EXPECT_EQ(reward.resourceType, EResourceType::WOOD);  // 4 held of 5 still to pay
    const auto beacon = manager_->GetChestReward({}, true);
    EXPECT_EQ(beacon.rewardType, GlobalDefines::ERewardType::SOS_BEACON_COINS);
    EXPECT_EQ(beacon.currencyType, GlobalDefines::ECurrencyType::COIN);
}

TEST_F(GameManagerServicesTest, NavigationQueryWithoutASurfaceWarnsAndGivesTheOrigin) {
    Play();
    // The start value is not zero, so the check below shows that a failed query writes the origin
    // into the output.
    platform::Vector3 at{5, 5, 5};
    EXPECT_FALSE(GameManager::TryGetValidPositionOnNavMesh({1, 0, 1}, 5.0f, -1, at));
    EXPECT_EQ(at, platform::Vector3::zero());
    EXPECT_TRUE(log_.Contains(
        "[GameManager]  GetValidPositionOnNavMesh - Unable to find a valid position on NavMesh"));
}

}  // namespace
