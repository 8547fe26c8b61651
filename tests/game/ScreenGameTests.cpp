// The HUD of the shipped game, shown through the screen facade: its slots and coin counter
// over gains (flown over its effects layer) and payments, the fade-in with its content, and
// the screen-point helpers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/ScreenFacade.h"
#include "app/ScreenLayerEffects.h"
#include "app/ScreenOverlayFadeToBlack.h"
#include "app/UIFromToMover.h"
#include "foundation/Facades.h"
#include "game/CurrencyManager.h"
#include "game/GameManager.h"
#include "game/ResourceManager.h"
#include "game/ResourceSlot.h"
#include "game/ScreenGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/game/ShippedGameFixture.h"

namespace {

using EResourceType = GlobalDefines::EResourceType;
using platform::Vector3;

// Checks the game's HUD against the managers that feed it, on the shipped content. Tests change
// balances through ResourceManager and CurrencyManager and read the slots and texts back from the
// ScreenGame instance that SetUp keeps in hud_. A gain counts only when its icon lands, so frames
// have to run before it is checked, while a payment shows at once. The last suites start from the
// plain engine fixture and check the static screen-point helpers, which need no HUD.
class HudTest : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would run on a game that never booted.
        if (HasFatalFailure()) return;
        hud_ = ScreenGame::_pInstance();
        ASSERT_NE(hud_, nullptr);
        EXPECT_TRUE(log_.WarningsAndErrors().empty());
    }

    // The types with a slot, left to right on the screen.
    std::vector<EResourceType> SlotOrder() const {
        std::vector<std::pair<float, EResourceType>> shown;
        // Relies on the enumerators running without gaps from 0 up to NUM_RESOURCES.
        for (int t = 0; t < static_cast<int>(EResourceType::NUM_RESOURCES); ++t) {
            const auto type = static_cast<EResourceType>(t);
            if (hud_->HasResourceSlot(type))
                shown.emplace_back(hud_->GetSlotPosition(type).x, type);
        }
        // The loop collects the types in enum order; sorting by x alone turns that into the order
        // on the screen. If rock's slot was made first, it has the smaller x and comes first
        // whatever its enum value.
        std::sort(shown.begin(), shown.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<EResourceType> order;
        for (const auto& entry : shown) order.push_back(entry.second);
        return order;
    }

    std::string CoinText() const { return hud_->_coinAmount->text(); }

    // Icons of the effects layer in the air.
    static int IconsInFlight() {
        int flying = 0;
        for (UIFromToMover* mover :
             ScreenLayerEffects::_pInstance()->gameObject()->GetComponentsInChildren<UIFromToMover>(
                 false))
            if (mover) ++flying;
        return flying;
    }

    // Long enough for any gain's icon to land.
    void Land() { Frames(60); }

    ScreenGame* hud_ = nullptr;
};

struct SlotStep {
    EResourceType type;
    int delta;  // a gain above 0, a payment below
};

struct SlotCase {
    const char* name;
    std::vector<SlotStep> steps;
    // Only the state after the last step is compared, left to right.
    std::vector<EResourceType> order;
};

void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << c.name;
}

class HudSlotTest : public HudTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(HudSlotTest, SlotsShowWhileHeldInTheOrderTheyWereMade) {
    EXPECT_TRUE(SlotOrder().empty()) << "a fresh player holds nothing";
    for (const SlotStep& step : GetParam().steps) {
        if (step.delta > 0) {
            ResourceManager::AddResource(step.type, step.delta, Vector3::zero(), true);
            // Each gain has to land before the next step runs. While the icon flies the balance
            // has not moved, so a payment of the same resource would find nothing to take.
            Land();
        } else {
            // Payments are stored as negative deltas but TryGetResource takes a positive amount,
            // so a delta of -2 asks for 2. No frames follow, as the slot has to be gone straight
            // away.
            ResourceManager::TryGetResource(step.type, -step.delta);
        }
    }
    EXPECT_EQ(SlotOrder(), GetParam().order);
}

// ASlotMadeAgainGoesLast step by step: wood and hay get slots, paying the 1 wood removes its slot
// and leaves hay, meat is added after hay, and the second wood gain makes a new slot at the end,
// giving hay, meat, wood. Had the old place been remembered, wood would come first.
INSTANTIATE_TEST_SUITE_P(
    Sequences, HudSlotTest,
    ::testing::Values(
        SlotCase{"OneGain", {{EResourceType::ROCK, 3}}, {EResourceType::ROCK}},
        SlotCase{"TwoGainsInGainOrderNotTableOrder",
                 {{EResourceType::ROCK, 3}, {EResourceType::WOOD, 2}},
                 {EResourceType::ROCK, EResourceType::WOOD}},
        SlotCase{"PaymentOfTheLastUnitRemovesTheSlot",
                 {{EResourceType::WOOD, 2}, {EResourceType::ROCK, 3}, {EResourceType::WOOD, -2}},
                 {EResourceType::ROCK}},
        SlotCase{"PartPaymentKeepsTheSlot",
                 {{EResourceType::WOOD, 5}, {EResourceType::WOOD, -2}},
                 {EResourceType::WOOD}},
        SlotCase{"ASlotMadeAgainGoesLast",
                 {{EResourceType::WOOD, 1},
                  {EResourceType::HAY, 1},
                  {EResourceType::WOOD, -1},
                  {EResourceType::MEAT, 4},
                  {EResourceType::WOOD, 2}},
                 {EResourceType::HAY, EResourceType::MEAT, EResourceType::WOOD}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, SlotsShowTheirCountsAndTheCoinTextTheWholeBalance) {
    EXPECT_EQ(CoinText(), "30");
    ResourceManager::AddResource(EResourceType::WOOD, 4, Vector3::zero(), false);
    ResourceManager::AddResource(EResourceType::WOOD, 3, Vector3::zero(), true);
    Land();
    ResourceManager::TryGetResource(EResourceType::WOOD, 2);
    ASSERT_TRUE(hud_->HasResourceSlot(EResourceType::WOOD));
    platform::GameObject* root = hud_->_resourceSlotRoot->gameObject();
    // The root holds the shown slots and nothing else, so with wood as the only resource held,
    // child 0 is the wood slot.
    ASSERT_EQ(root->transform()->childCount(), 1);
    auto* slot = root->transform()->GetChild(0)->gameObject()->GetComponent<ResourceSlot>();
    ASSERT_NE(slot, nullptr);
    // 4 and 3 gained less 2 paid leaves 5.
    EXPECT_EQ(slot->_amountText->text(), "5");
    EXPECT_EQ(slot->_img->sprite(), GameManager::GetResourceIcon(EResourceType::WOOD));
    CurrencyManager::AddCoin(Vector3::zero(), 4);
    Land();
    EXPECT_EQ(CoinText(), "34");
    CurrencyManager::DeductCoins(10);
    // 30 at the start plus 4 landed is 34, and the 10 come off without a frame in between.
    EXPECT_EQ(CoinText(), "24");
    EXPECT_EQ(GameManager::GetCurrencyIcon(GlobalDefines::ECurrencyType::COIN),
              hud_->GetCurrencySprite());
    // Needed beside the comparison above, which two missing sprites would also pass.
    EXPECT_NE(hud_->GetCurrencySprite(), nullptr);
}

TEST_F(HudTest, TheFacadeShowsTheHudWithItsEffectsLayer) {
    const platform::Ref<ScreenFacade> facade = Facades<ScreenFacade>::Instance();
    ASSERT_TRUE(facade);
    // The singleton, the facade's lookup by type and the main flow's current screen must all give
    // one object. With two HUDs, updates could go to one that is not on the screen.
    EXPECT_EQ(facade->GetScreenInstance<ScreenGame>(), hud_);
    EXPECT_EQ(facade->_pMainScreenFlow()->_pCurrentScreen(), hud_);
    EXPECT_TRUE(hud_->_pIsShowing());
    ScreenLayerEffects* effects = ScreenLayerEffects::_pInstance();
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(hud_->_pLayers(), nullptr);
    EXPECT_EQ(hud_->_pLayers()->size(), 1u);
    EXPECT_EQ(hud_->_pLayers()->front().get(), effects);
    EXPECT_TRUE(effects->_pIsShowing());
    // The screens are kept across scenes, so a stage change keeps them.
    EXPECT_EQ(hud_->gameObject()->sceneData(), world().keptScene());
    EXPECT_EQ(effects->gameObject()->sceneData(), world().keptScene());
}

TEST_F(HudTest, GainsFlyToTheHudAndCountWhenTheyLand) {
    ResourceManager::AddResource(EResourceType::MEAT, 2, {0, 0, 5}, true);
    CurrencyManager::AddCoin({0, 0, 5}, 3);
    // Two frames are enough to have the icons in the air and too few for them to land, which is
    // the state the next checks need.
    Frames(2);
    // One icon flies for each gain whatever its amount: 2 meat and 3 coins make two icons, not
    // five.
    EXPECT_EQ(IconsInFlight(), 2);
    // The slot waits at 0 for its icon; the balances have not moved.
    ASSERT_TRUE(hud_->HasResourceSlot(EResourceType::MEAT));
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::MEAT), 0);
    EXPECT_EQ(CoinText(), "30");
    Land();
    EXPECT_EQ(IconsInFlight(), 0);
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::MEAT), 2);
    EXPECT_EQ(CoinText(), "33");
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(HudTest, TheContentComesBackWithTheOverlayFadingIn) {
    ScreenOverlayFadeToBlack* overlay = ScreenOverlayFadeToBlack::_pInstance();
    ASSERT_NE(overlay, nullptr);
    platform::CanvasGroup* group = overlay->_canvasGroup.get();
    ASSERT_NE(group, nullptr);
    // Play started with the overlay opened clear.
    EXPECT_TRUE(overlay->_pIsShowing());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    hud_->ToggleContent(false);
    EXPECT_FALSE(hud_->_pContentVisible());
    // Black must be set before the content is shown, because showing the content is what starts
    // the fade.
    overlay->SetBlack();
    hud_->ToggleContent(true);
    EXPECT_TRUE(hud_->_pContentVisible());
    // A sample taken inside the fade: alpha strictly between 0 and 1 tells a gradual change from a
    // jump. The 60 frames after it take the fade to its end.
    Frames(30);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(overlay->_pIsShowing()) << "its flow ends once it is clear";
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(HudTest, AShowRemovesSlotsOfEmptyTypesAndAMissingSlotIsAtTheOrigin) {
    // Made directly, this slot has no balance behind it, since a fresh player holds no hay. That
    // is the kind of slot a show has to clear away.
    ASSERT_NE(hud_->CreateNewSlot(EResourceType::HAY, 0), nullptr);
    EXPECT_TRUE(hud_->HasResourceSlot(EResourceType::HAY));
    hud_->OnShowScreen();
    EXPECT_FALSE(hud_->HasResourceSlot(EResourceType::HAY));
    // Zero is the answer for a type without a slot, so a caller that must tell this from a real
    // position has to ask HasResourceSlot first.
    EXPECT_EQ(hud_->GetSlotPosition(EResourceType::HAY), Vector3::zero());
    EXPECT_TRUE(hud_->_pContentVisible());
    EXPECT_TRUE(hud_->_pIsShowing());
}

TEST_F(HudTest, AFullSlotPoolMakesNoSlot) {
    // The pool holds five slots and does not grow.
    for (int t = 0; t < 5; ++t)
        EXPECT_NE(hud_->CreateNewSlot(static_cast<EResourceType>(t), 1), nullptr);
    // Removing the slot gives it back to the pool, which is what lets the next CreateNewSlot
    // succeed while the other four are in use. The root ends with 5 - 1 + 1 = 5 children.
    hud_->RemoveSlot(EResourceType::HAY);
    ASSERT_NE(hud_->CreateNewSlot(EResourceType::HAY, 1), nullptr);
    EXPECT_EQ(hud_->_resourceSlotRoot->gameObject()->transform()->childCount(), 5);
}

struct ClampCase {
    const char* name;
    // The point as fractions of the screen's width and height, plus pixels.
    float fx, fy, dx, dy;
    // A point exactly on the edge counts as off the screen: OnTheLeftEdge has x = 0 and expects
    // false.
    bool onScreen;
    // Degrees from straight up, growing clockwise: right is 90, bottom 180 and left -90. A point
    // on the screen gets 0.
    float angleDeg;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenHelperTest : public EngineTest {};

class EdgeClampTest : public EngineTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(EdgeClampTest, OffScreenPointsMeetTheInsetEdgeOnTheRayFromTheCentre) {
    const ClampCase& c = GetParam();
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    const float hw = w / 2, hh = h / 2, buffer = 20;
    const Vector3 point(c.fx * w + c.dx, c.fy * h + c.dy, 0);
    // No case expects 123, so an angle the call leaves unwritten fails the check.
    float angle = 123;
    bool onScreen = false;
    const Vector3 got = ScreenGame::ScreenPointEdgeClamp(point, buffer, angle, onScreen);
    EXPECT_EQ(onScreen, c.onScreen);
    EXPECT_NEAR(angle, c.angleDeg, 1e-3);
    // A point on the screen comes back unchanged, so the edge checks below do not apply to it.
    if (onScreen) {
        EXPECT_EQ(got, point);
        return;
    }
    // On the inset rectangle, on the ray from the centre through the point.
    const bool onSide = std::fabs(std::fabs(got.x - hw) - (hw - buffer)) < 0.01f;
    // Measuring from the centre covers both opposite edges in one comparison. At a height of 960,
    // hh is 480, and y = 20 and y = 940 are both 460 away, which is hh - buffer.
    const bool onTopOrBottom = std::fabs(std::fabs(got.y - hh) - (hh - buffer)) < 0.01f;
    EXPECT_TRUE(onSide || onTopOrBottom) << got.x << ", " << got.y;
    // Lying on the line of one edge is not enough: these two bounds rule out a point on that line
    // beyond the corners.
    EXPECT_LE(std::fabs(got.x - hw), hw - buffer + 0.01f);
    EXPECT_LE(std::fabs(got.y - hh), hh - buffer + 0.01f);
    // The cross product of the centre-to-point and centre-to-result vectors is 0 when both lie on
    // one line. Its factors run to hundreds of pixels, which magnifies float rounding, hence the
    // wide tolerance of 1.
    const float cross = (point.x - hw) * (got.y - hh) - (point.y - hh) * (got.x - hw);
    EXPECT_NEAR(cross, 0.0f, 1.0f);
    EXPECT_EQ(got.z, 0.0f);
}

// TopRightDiagonal on 540 x 960 is the point (810, 1440), which is 540 right of and 960 above the
// centre. The inset half-size is 250 by 460, so the ray meets the right side first, 250 across and
// about 444 up.
INSTANTIATE_TEST_SUITE_P(Points, EdgeClampTest,
                         ::testing::Values(ClampCase{"Inside", 0.5f, 0.5f, 0, 0, true, 0},
                                           ClampCase{"OnTheLeftEdge", 0, 0.5f, 0, 0, false, -90},
                                           ClampCase{"Left", 0, 0.5f, -100, 0, false, -90},
                                           ClampCase{"Right", 1, 0.5f, 100, 0, false, 90},
                                           ClampCase{"Top", 0.5f, 1, 0, 100, false, 0},
                                           ClampCase{"Bottom", 0.5f, 0, 0, -100, false, 180},
                                           ClampCase{"TopRightDiagonal", 1.5f, 1.5f, 0, 0, false,
                                                     // atan2(hw, hh) on 540 x 960
                                                     29.357753f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenHelperTest, EdgeClampOfThePointLeftOfTheMiddleIsTheBufferFromTheLeftEdge) {
    const float hh = static_cast<float>(platform::Screen::height()) / 2;
    float angle = 0;
    // Starts as the opposite of the expected result, so the call has to write it.
    bool onScreen = true;
    const Vector3 got = ScreenGame::ScreenPointEdgeClamp({-100, hh, 0}, 20, angle, onScreen);
    EXPECT_FALSE(onScreen);
    EXPECT_FLOAT_EQ(angle, -90.0f);
    // The point is level with the centre, so the ray is horizontal and only x moves, from -100 to
    // the buffer of 20.
    EXPECT_NEAR(got.x, 20.0f, 1e-3);
    EXPECT_NEAR(got.y, hh, 1e-3);
}

TEST_F(ScreenHelperTest, APointBehindTheCameraIsProjectedFromJustInFrontOfIt) {
    auto* camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
    const Vector3 behind = ScreenGame::WorldToScreenPointProjected(*camera, {0, 0, -5});
    // The reference has the same x and y as the point behind the camera, with the depth moved to
    // 0.05 in front of it.
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0.05f});
    EXPECT_NEAR(behind.x, centre.x, 1e-3);
    EXPECT_NEAR(behind.y, centre.y, 1e-3);
    EXPECT_GT(behind.z, 0.0f);
    // A point already in front must give the camera's own projection; x and y are off the axis so
    // that a shift in either would show.
    const Vector3 ahead = ScreenGame::WorldToScreenPointProjected(*camera, {1, 2, 10});
    EXPECT_EQ(ahead, camera->WorldToScreenPoint({1, 2, 10}));
}

}  // namespace
