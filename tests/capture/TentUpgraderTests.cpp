// The tent upgrader: portions, completion, labels and the stored remainder.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TentFixture.h"
#include "game/ResourceManager.h"
#include "platform/physics/BoxCollider.h"

namespace {

using EResourceType = GlobalDefines::EResourceType;

// Adds control of the wood balance to the tent tests, so that the cost of one physics step can be
// read as the drop in wood across a single call.
class UpgraderTest : public TentTest {
protected:
    int Wood() { return ResourceManager::GetResourceCount(EResourceType::WOOD); }
    void SetWood(int n) {
        // Spends the old balance before adding the new one, so the result is n whatever came
        // before. Zero amounts are skipped on both sides.
        if (Wood() > 0) ResourceManager::TryGetResource(EResourceType::WOOD, Wood());
        if (n > 0) ResourceManager::AddResource(EResourceType::WOOD, n, {}, false);
    }
    // Portions taken by successive physics steps in the circle.
    std::vector<int> Portions(TentUpgrader* upgrader, int steps) {
        std::vector<int> out;
        for (int i = 0; i < steps; ++i) {
            // A step that takes nothing is recorded as 0, so the list has one entry per step.
            const int before = Wood();
            upgrader->TrySpendResourceToUpgradeTent();
            out.push_back(before - Wood());
        }
        return out;
    }
};

TEST_F(UpgraderTest, PortionsGrowWithEveryAttemptEvenOnAnEmptyBalance) {
    // The level 2 price of 1000 is far above the 73 taken in sixteen steps, so no completion cuts
    // the sequence short.
    Tent* tent = BuildTent("Tent_1", {0, 0, 21}, 1, {.captured = true, .prices = {5, 1000, 1000}});
    StartAndSetUp();
    TentUpgrader* upgrader = UpgraderOf(tent);
    ASSERT_TRUE(upgrader->_pInitialised());
    SetWood(500);
    EXPECT_EQ(Portions(upgrader, 16),
              (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 6, 8, 9, 11, 11}));

    // Leaving the circle puts the speed back to its start value, so the next visit begins again
    // with portions of 1.
    upgrader->OnTriggerExit(PlayerCollider());
    EXPECT_FLOAT_EQ(upgrader->_purchaseSpeed, 0.618f);
    SetWood(5);
    // 1 + 1 + 1 + 2 uses up the 5 wood, and the next three attempts take nothing.
    EXPECT_EQ(Portions(upgrader, 7), (std::vector<int>{1, 1, 1, 2, 0, 0, 0}));
    // The attempts on an empty balance grew the portion: 2, 2, 3 were skipped.
    SetWood(100);
    EXPECT_EQ(Portions(upgrader, 1), (std::vector<int>{3}));
}

TEST_F(UpgraderTest, AnOverpaymentCompletesAndTheLabelShowsTheNextPayment) {
    Tent* tent = BuildTent("Tent_0", {0, 0, 2}, 0, {.prices = {0, 7, 15}});
    StartAndSetUp();
    TentUpgrader* upgrader = UpgraderOf(tent);
    // Prices are indexed by the current level, so level 1 asks for entry 1, which is 7, to reach
    // level 2. Entry 0 plays no part here.
    EXPECT_EQ(upgrader->_resourceRequirements, 7);
    EXPECT_EQ(upgrader->_lvlTitleText->text(), "Lvl");
    EXPECT_EQ(upgrader->_lvlValueText->text(), "2");
    const std::string levelOneKey = upgrader->_pSaveKey();
    EXPECT_EQ(levelOneKey, "T-3_-1_Tenttentupg");
    SetWood(50);
    upgrader->_resourceRequirements = 1;
    upgrader->_purchaseSpeed = 3.5f;  // a portion of 4
    // Completion has to delete this remainder under the old key, although the upgrader moves and
    // its key changes. The level 2 place is 5.0604 and 2 - 5.0604 = -3.0604, cut to 5 and -3.
    Facade::SetInt(levelOneKey, 1);
    upgrader->TrySpendResourceToUpgradeTent();
    EXPECT_EQ(tent->_lvl, 2);
    EXPECT_FALSE(Facade::HasKey(levelOneKey));
    EXPECT_EQ(upgrader->_pSaveKey(), "T-5_-3_Tenttentupg");
    // The portion of 4 exceeds the remainder of 1 by 3, and that surplus is not taken off the next
    // price, which starts at the full 15.
    EXPECT_EQ(upgrader->_resourceRequirements, 15);
    EXPECT_EQ(upgrader->_progressText->text(), "0/15");
    EXPECT_EQ(upgrader->_lvlValueText->text(), "3");
    Facade::Save();
    EXPECT_EQ(Facade::GetInt("T-5_-3_Tenttentupg", 0), 15);

    // Paying the last level hides the circle for good.
    upgrader->_resourceRequirements = 1;
    upgrader->TrySpendResourceToUpgradeTent();
    EXPECT_EQ(tent->_lvl, 3);
    // With no price left after level 3 the remainder becomes -1, and a further attempt takes no
    // wood and leaves the level alone.
    EXPECT_EQ(upgrader->_resourceRequirements, -1);
    EXPECT_FALSE(upgrader->_circle->activeSelf());
    const int wood = Wood();
    upgrader->TrySpendResourceToUpgradeTent();
    EXPECT_EQ(Wood(), wood);
    EXPECT_EQ(tent->_lvl, 3);
}

TEST_F(UpgraderTest, ACaptureStartsTheLevelTwoPaymentFromTheFullEntry) {
    // A capture left unfinished in the last session.
    Facade::SetInt("T-3_17_Tenttentupg", 2);
    Facade::SetBool("T-0_21_Camptent1_isNeutral", true);
    Tent* tent = BuildTent("Tent_1", {0, 0, 21}, 1, {});
    StartAndSetUp();
    TentUpgrader* upgrader = UpgraderOf(tent);
    EXPECT_EQ(upgrader->_resourceRequirements, 2);
    EXPECT_EQ(upgrader->_lvlTitleText->text(), "Capture");
    EXPECT_EQ(upgrader->_lvlValueText->text(), "");
    EXPECT_EQ(upgrader->_progressText->text(), "3/5");
    SetWood(10);
    // Two portions of 1 pay the remaining 2 and complete the capture.
    Portions(upgrader, 2);
    EXPECT_TRUE(tent->_pCapturedByPlayer());
    EXPECT_EQ(tent->_lvl, 1);
    EXPECT_EQ(upgrader->_pSaveKey(), "T-3_17_Tenttentupg");
    // The capture leaves the level at 1, so the upgrader stays in place and keeps its key. The 2
    // stored there must not be read as the remainder for level 2, hence the full 12.
    EXPECT_EQ(upgrader->_resourceRequirements, 12);
    EXPECT_EQ(upgrader->_progressText->text(), "0/12");
    EXPECT_EQ(upgrader->_lvlTitleText->text(), "Lvl");
}

TEST_F(UpgraderTest, ARemainderSurvivesARestartAtItsLevel) {
    Tent* tent = BuildTent("Tent_1", {0, 0, 21}, 1, {.lvl = 2, .captured = true});
    StartAndSetUp();
    SetWood(3);
    Portions(UpgraderOf(tent), 4);  // 1 + 1 + 1
    Facade::Save();
    EXPECT_EQ(Facade::GetInt("T-5_15_Tenttentupg", 0), 16);
    platform::Object::Destroy(tent->gameObject());
    Frames(1);
    // Built at the same place with the same ID, so the keys match. No level is given, since level
    // 2 and the remainder have to come from the store.
    Tent* again = BuildTent("Tent_1", {0, 0, 21}, 1, {});
    // Three seconds give the new tent time to be set up by the running scene, without a second
    // StartAndSetUp.
    Frames(8 * 3);
    EXPECT_EQ(again->_lvl, 2);
    EXPECT_EQ(UpgraderOf(again)->_resourceRequirements, 16);
    EXPECT_EQ(UpgraderOf(again)->_progressText->text(), "3/19");
}

TEST_F(UpgraderTest, AnUpgraderSubscribesOnceAndStopsWithItsObject) {
    Tent* tent = BuildTent("Tent_1", {0, 0, 21}, 1, {.captured = true});
    StartAndSetUp();
    TentUpgrader* upgrader = UpgraderOf(tent);
    for (int i = 0; i < 3; ++i) tent->SetupTent();
    // Shared, since the listener outlives the test: the app's close saves once more.
    auto writes = std::make_shared<int>(0);
    Facade::_pOnSave().Add([writes] { ++*writes; });
    // Counted with the listener above included. A drop of exactly one shows that the three extra
    // set-ups added no further subscription and that the upgrader's own one went with it.
    const std::size_t before = Facade::_pOnSave().Count();
    platform::Object::Destroy(upgrader->gameObject());
    Frames(1);
    EXPECT_EQ(Facade::_pOnSave().Count(), before - 1);
    Facade::Save();
    EXPECT_EQ(*writes, 1);
}

}  // namespace
