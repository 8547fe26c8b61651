// The game's gains flying over the effects layer: credited on landing, at once when no icon
// is free, and at once (without visuals) when the cameras recall the icons in the air.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ScreenLayerEffects.h"
#include "app/UIFromToMover.h"
#include "foundation/TemplatePool.h"
#include "game/CurrencyManager.h"
#include "game/GameManager.h"
#include "game/ResourceManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/UiBuilder.h"
#include "tests/app/ScreenFixture.h"

namespace {

using Kind = ScreenLayerEffects::EMoverType;
using platform::Vector3;

// Sends coin and resource gains through an effects layer with two small icon pools and checks when
// the balances change. SetUp builds the pools, registers and shows the layer, then creates the
// managers. CoinFlight starts a flight and Frames lets it move, with the amount reaching the
// balance when the icon lands. The listener stores the credited deltas in coins_, so a test can
// tell one credit from several that add up to the same total.
class GameFlightsTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto* canvas = uitest::MakeCanvas("HUD");
        layer_ = MakeScreen<ScreenLayerEffects>("Effects", canvas->transform());
        platform::RectTransform::Ensure(layer_->gameObject());
        // Both pools are assigned before the layer is registered and shown, so it never runs
        // without them.
        layer_->_woodPool = platform::Ref(MakePool("Wood"));
        layer_->_coinPool = platform::Ref(MakePool("Coin"));
        layer_->RegisterScreen();
        layer_->ShowScreen(flow_, false, nullptr);

        auto* managers = platform::GameObject::Create("Managers");
        managers->SetActive(false);
        managers->AddComponent<ResourceManager>();
        managers->AddComponent<CurrencyManager>();
        managers->SetActive(true);
        Frames(2);
        // The listener is added last, after the start-up frames, so coins_ holds just the deltas
        // of the test's own flights.
        CurrencyManager::_OnCoinValueChanged().Add([this](int delta) { coins_.push_back(delta); });
    }

    // Two icons, so a third flight at once finds none free.
    TemplatePool* MakePool(const std::string& name) {
        auto* icon = platform::GameObject::Create(name + "Icon");
        icon->SetActive(false);
        platform::RectTransform::Ensure(icon)->sizeDelta({20, 20});
        auto* mover = icon->AddComponent<UIFromToMover>();
        mover->_image = platform::Ref(icon->AddComponent<platform::Image>());
        auto* go = platform::GameObject::Create(name + "Pool");
        go->transform()->SetParent(layer_->transform(), false);
        auto* pool = go->AddComponent<TemplatePool>();
        pool->_templates = {TemplatePool::TemplateInfo{platform::Ref(icon), 2}};
        return pool;
    }

    void CoinFlight(int value) { CurrencyManager::AddCoinUI({100, 100, 0}, value); }

    ScreenLayerEffects* layer_ = nullptr;
    std::vector<int> coins_;
};

TEST_F(GameFlightsTest, ACoinIsCreditedWhenItsIconLands) {
    CoinFlight(5);
    Frames(2);
    EXPECT_EQ(CurrencyManager::_pCoins(), 0) << "still in the air";
    Frames(60);
    EXPECT_EQ(CurrencyManager::_pCoins(), 5);
    // One entry of 5 shows that the gain arrived in a single credit, not in parts.
    EXPECT_EQ(coins_, (std::vector<int>{5}));
}

TEST_F(GameFlightsTest, AGainWithoutAFreeIconIsCreditedAtOnce) {
    CoinFlight(1);
    CoinFlight(2);
    Frames(2);
    CoinFlight(4);  // both icons are in the air
    Frames(1);
    // Just the third gain counts so far; the 1 and the 2 are still flying. When they land the
    // total is 4 + 1 + 2 = 7.
    EXPECT_EQ(CurrencyManager::_pCoins(), 4);
    Frames(60);
    EXPECT_EQ(CurrencyManager::_pCoins(), 7);
    EXPECT_EQ(coins_.size(), 3u);
}

TEST_F(GameFlightsTest, IconsRecalledByTheCamerasAreCreditedAtOnceAndOnlyOnce) {
    CoinFlight(1);
    CoinFlight(2);
    Frames(3);
    // If an icon had already landed, the recall below would prove nothing, so the test stops here
    // in that case.
    ASSERT_EQ(CurrencyManager::_pCoins(), 0);
    GameManager::SwitchCamera(GameManager::ECamera::FRONT);
    // No frame runs between the switch and this check, so the recall has to credit 1 + 2 = 3
    // inside the SwitchCamera call.
    EXPECT_EQ(CurrencyManager::_pCoins(), 3);
    EXPECT_EQ(layer_->PoolOf(Kind::COIN)->_pActiveCount(), 0) << "the icons went back";
    // This waits past the time the icons would have landed. A flight that still finished after its
    // recall would raise the total above 3.
    Frames(60);
    EXPECT_EQ(CurrencyManager::_pCoins(), 3);
    EXPECT_EQ(coins_, (std::vector<int>{1, 2}));
    // The follow camera recalls nothing.
    CoinFlight(4);
    Frames(3);
    GameManager::SwitchCamera(GameManager::ECamera::FOLLOW);
    // The 4 is still in the air after the switch, and it is credited by its normal landing: 3 + 4
    // = 7.
    EXPECT_EQ(CurrencyManager::_pCoins(), 3);
    Frames(60);
    EXPECT_EQ(CurrencyManager::_pCoins(), 7);
}

TEST_F(GameFlightsTest, AResourceFlightThatCannotStartIsCreditedAnyway) {
    // With false no flight is asked for, so the 3 is there as soon as the call returns.
    ResourceManager::AddResource(GlobalDefines::EResourceType::WOOD, 3, {0, 0, 0}, false);
    EXPECT_EQ(ResourceManager::GetResourceCount(GlobalDefines::EResourceType::WOOD), 3);
    // A world flight needs the game's camera; none here, so it is refused and credited.
    ResourceManager::AddResource(GlobalDefines::EResourceType::WOOD, 2, {0, 0, 0}, true);
    Frames(60);
    // The direct 3 and the refused 2 make 5. Reading it after sixty frames would also reveal a
    // late second credit, which would give 7.
    EXPECT_EQ(ResourceManager::GetResourceCount(GlobalDefines::EResourceType::WOOD), 5);
}

}  // namespace
