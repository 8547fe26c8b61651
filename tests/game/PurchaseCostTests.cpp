// The cost record's text and the buy-button helper.

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/PurchaseCost.h"
#include "platform/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using EType = PurchaseCost::EType;

// Puts the same id into both the purchase and the ad field, so one argument serves either type;
// the type decides which field is used.
PurchaseCost Cost(EType type, int amount = 0, const char* id = "") {
    PurchaseCost c;
    c._type = type;
    c._hardSoftCurrencyAmount = amount;
    c._realCurrencyPurchaseId = id;
    c._rewardAdPlacementId = id;
    return c;
}

// The text is a short type prefix, a colon, then the amount for the two game currencies or the id
// for purchases and ads. The null cost has no value part, and a type outside the known ones
// throws.
TEST(PurchaseCost, ToStringForEachType) {
    EXPECT_EQ(PurchaseCost::NULL_.ToString(), "NULL");
    EXPECT_EQ(Cost(EType::SOFT_CURRENCY, 250).ToString(), "SOFT:250");
    EXPECT_EQ(Cost(EType::HARD_CURRENCY, 3).ToString(), "HARD:3");
    EXPECT_EQ(Cost(EType::REAL_CURRENCY, 0, "gems_1").ToString(), "REAL:gems_1");
    EXPECT_EQ(Cost(EType::REWARD_VIDEO_AD, 0, "rv").ToString(), "RVAD:rv");
    EXPECT_THROW(Cost(static_cast<EType>(9)).ToString(), std::invalid_argument);
}

class PurchaseButtonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine();
        // Three images, one more than the sprites the map test supplies.
        for (int i = 0; i < 3; ++i)
            images_.push_back(platform::Ref(
                platform::GameObject::Create("Img")->AddComponent<platform::Image>()));
        text_ = platform::GameObject::Create("Text")->AddComponent<platform::Text>();
        // Starting text that no case expects, so a helper that leaves it untouched fails.
        text_->text("old");
        sprite_ = platform::Sprite::Create(nullptr);
    }
    std::vector<platform::Ref<platform::Image>> images_;
    platform::Text* text_ = nullptr;
    platform::Sprite* sprite_ = nullptr;
};

// With no sprite map, only the text is checked. The calls share one text object, so each has to
// overwrite the result before it.
TEST_F(PurchaseButtonTest, TextsByTypeAndAnErrorForNull) {
    PurchaseCost::SetupPurchaseButtonHelper(images_, nullptr, text_,
                                            Cost(EType::SOFT_CURRENCY, 250), "Watch");
    EXPECT_EQ(text_->text(), "250");
    PurchaseCost::SetupPurchaseButtonHelper(images_, nullptr, text_, Cost(EType::REAL_CURRENCY),
                                            "Watch");
    // The cost's amount is 0 here, so the price shown does not come from it.
    EXPECT_EQ(text_->text(), "$2.99");
    PurchaseCost::SetupPurchaseButtonHelper(images_, nullptr, text_, Cost(EType::REWARD_VIDEO_AD),
                                            "Watch");
    EXPECT_EQ(text_->text(), "Watch");
    PurchaseCost::SetupPurchaseButtonHelper(images_, nullptr, text_, PurchaseCost::NULL_, "Watch");
    // The null cost clears the previous "Watch" as well as logging an error.
    EXPECT_EQ(text_->text(), "");
    EXPECT_TRUE(
        log_.Contains("[PurchaseCost] SetupPurchaseButtonHelper: Unexpected cost type: NULL"));
}

// Sprites are matched to images by index: two sprites fill images 0 and 1, and image 2 is disabled
// with its sprite cleared.
TEST_F(PurchaseButtonTest, SpritesByTypeAndAShortArrayDisablesTheRest) {
    PurchaseCost::SpriteMap map;
    map[EType::SOFT_CURRENCY] = {platform::Ref(sprite_), platform::Ref(sprite_)};
    PurchaseCost::SetupPurchaseButtonHelper(images_, &map, text_, Cost(EType::SOFT_CURRENCY, 1),
                                            "");
    EXPECT_TRUE(images_[0]->enabled());
    EXPECT_TRUE(images_[1]->enabled());
    EXPECT_FALSE(images_[2]->enabled());
    EXPECT_EQ(images_[2]->sprite(), nullptr);
    // The map has no entry for this type, so images 0 and 1, enabled by the call before, must be
    // switched off again.
    PurchaseCost::SetupPurchaseButtonHelper(images_, &map, text_, Cost(EType::HARD_CURRENCY, 1),
                                            "");
    for (auto& img : images_) EXPECT_FALSE(img->enabled()) << "a map without the type";
}

}  // namespace
