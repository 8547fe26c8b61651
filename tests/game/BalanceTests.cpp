// The resource counts ("sk_res") and the coin balance ("sk_c"): stored forms, payments,
// gains and their events.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/InitialisationFacade.h"
#include "game/CurrencyManager.h"
#include "game/ResourceManager.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using Facade = ZarvikEngine::SaveData::SaveDataFacade;
using EResourceType = GlobalDefines::EResourceType;
using Table = ResourceManager::Table;

// Both events are recorded in the order they are raised, so tests can compare whole sequences and
// notice an extra event as well as a missing one.
class BalanceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The handlers are in place before any job runs. Loading a table or granting start coins
        // would therefore show in the lists if it raised an event, and the exact comparisons below
        // rely on it raising none.
        ResourceManager::_OnResourceChanged().Add(
            [this](EResourceType type, int delta) { resourceEvents_.emplace_back(type, delta); });
        CurrencyManager::_OnCoinValueChanged().Add(
            [this](int delta) { coinEvents_.push_back(delta); });
    }

    // Runs both balance jobs through the start-up queue.
    void RunJobs(int startCoins = 0) {
        platform::GameObject* go = platform::GameObject::Create("Managers");
        // The object stays inactive while it is put together, so that _playerStartCoins is set
        // before the components wake. Activating it starts both jobs, and the frames that follow
        // let the start-up queue run them.
        go->SetActive(false);
        go->AddComponent<ResourceManager>();
        go->AddComponent<CurrencyManager>()->_playerStartCoins = startCoins;
        go->SetActive(true);
        Frames(2);
    }

    // The number is the signed change, not the new count: a payment of 3 is recorded as -3.
    std::vector<std::pair<EResourceType, int>> resourceEvents_;
    std::vector<int> coinEvents_;
};

// One round trip: the text put in the save, the table it must load as, and the text the next save
// must leave behind.
struct ParseCase {
    const char* name;
    const char* stored;
    Table table;
    const char* saved;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ParseCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ResourceTextTest : public BalanceTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ResourceTextTest, LoadsAndSavesBack) {
    const ParseCase& c = GetParam();
    // The key is written only when the case has a text, so "Absent" runs with no stored entry at
    // all.
    if (*c.stored) Facade::SetString(GlobalDefines::SK_RESOURCES, std::string(c.stored));
    RunJobs();
    EXPECT_EQ(ResourceManager::_pResources(), c.table);
    // Saving raises the event the jobs subscribe to, and that is when the table is turned back
    // into text.
    Facade::Save();
    EXPECT_EQ(Facade::GetString(GlobalDefines::SK_RESOURCES, std::nullopt).value_or("<none>"),
              c.saved);
}

// A player without a stored table starts with every type here at 0. The order matters, since it is
// also the order of the saved text "0-0|1-0|2-0|3-0|4-0".
const Table kFresh{{EResourceType::WOOD, 0},
                   {EResourceType::HAY, 0},
                   {EResourceType::MEAT, 0},
                   {EResourceType::COIN, 0},
                   {EResourceType::ROCK, 0}};

// Entries are type-count pairs split by "|". An unreadable entry is dropped alone: "0--3|1-2"
// still loads HAY 2, and the bad part is gone after the save. For a repeated type the first
// position and the last count win, so "0-3|4-1|0-5" becomes "0-5|4-1". If nothing can be read, the
// table is empty and the stored text is left as it was.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResourceTextTest,
    ::testing::Values(ParseCase{"Absent", "", kFresh, "0-0|1-0|2-0|3-0|4-0"},
                      ParseCase{"TableOrderKept",
                                "4-7|0-2",
                                {{EResourceType::ROCK, 7}, {EResourceType::WOOD, 2}},
                                "4-7|0-2"},
                      ParseCase{"MemberName", "WOOD-5", {{EResourceType::WOOD, 5}}, "0-5"},
                      ParseCase{"TwiceFirstPlaceLastCount",
                                "0-3|4-1|0-5",
                                {{EResourceType::WOOD, 5}, {EResourceType::ROCK, 1}},
                                "0-5|4-1"},
                      ParseCase{"UndefinedType", "7-3|1-2", {{EResourceType::HAY, 2}}, "1-2"},
                      ParseCase{"CountSentinel", "5-3|1-2", {{EResourceType::HAY, 2}}, "1-2"},
                      ParseCase{"NoCount", "0|1-2", {{EResourceType::HAY, 2}}, "1-2"},
                      ParseCase{"CountNotANumber", "0-x|1-2", {{EResourceType::HAY, 2}}, "1-2"},
                      ParseCase{"CountWithTwoDashes", "0--3|1-2", {{EResourceType::HAY, 2}}, "1-2"},
                      ParseCase{
                          "CountTooLarge", "0-99999999999|1-2", {{EResourceType::HAY, 2}}, "1-2"},
                      ParseCase{"NothingReadable", "x|y", {}, "x|y"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BalanceTest, APaymentTakesWhatIsHeldAndAnEmptyTypePaysNothing) {
    Facade::SetString(GlobalDefines::SK_RESOURCES, std::string("0-3"));
    RunJobs();
    // Asking for 5 with 3 held still succeeds: it takes the 3, leaves 0 and reports -3. A caller
    // cannot read true as "paid in full"; false means that nothing was held.
    EXPECT_TRUE(ResourceManager::TryGetResource(EResourceType::WOOD, 5));
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::WOOD), 0);
    EXPECT_FALSE(ResourceManager::TryGetResource(EResourceType::WOOD, 1));
    // A type the table does not hold reads 0 and is not added.
    EXPECT_FALSE(ResourceManager::TryGetResource(EResourceType::ROCK, 1));
    EXPECT_EQ(ResourceManager::_pResources().size(), 1u);
    // Neither refused payment raises an event, so the list holds just the first one.
    EXPECT_EQ(resourceEvents_,
              (std::vector<std::pair<EResourceType, int>>{{EResourceType::WOOD, -3}}));
}

TEST_F(BalanceTest, AGainOfAMissingTypeIsAppendedAndCountedBeforeTheCallReturns) {
    Facade::SetString(GlobalDefines::SK_RESOURCES, std::string("4-7"));
    RunJobs();
    ResourceManager::AddResource(EResourceType::MEAT, 2, {}, false);
    // The new type goes to the end, after ROCK, although its number is lower: the table is not
    // sorted. No frame runs between the call and these checks.
    EXPECT_EQ(ResourceManager::_pResources(),
              (Table{{EResourceType::ROCK, 7}, {EResourceType::MEAT, 2}}));
    EXPECT_EQ(resourceEvents_,
              (std::vector<std::pair<EResourceType, int>>{{EResourceType::MEAT, 2}}));
}

TEST_F(BalanceTest, AGainWhoseIconCannotFlyIsCreditedAtOnce) {
    // No screen-effects layer exists, so no icon can fly: the gains still count.
    RunJobs();
    ResourceManager::AddResource(EResourceType::WOOD, 4, {1, 0, 1}, true);
    CurrencyManager::AddCoin({1, 0, 1}, 1);
    CurrencyManager::AddCoin({1, 0, 1}, 1);
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::WOOD), 4);
    EXPECT_EQ(CurrencyManager::_pCoins(), 2);
    // Each coin raises its own event; the two gains are not merged into a single 2.
    EXPECT_EQ(coinEvents_, (std::vector<int>{1, 1}));
}

TEST_F(BalanceTest, StartCoinsOnlyForAPlayerWithoutAStoredBalance) {
    RunJobs(30);
    EXPECT_EQ(CurrencyManager::_pCoins(), 30);
    CurrencyManager::DeductCoins(30);
    // Only the deduction is listed, so the 30 start coins were set without an event.
    EXPECT_EQ(coinEvents_, (std::vector<int>{-30}));
    Facade::Save();
    // The fallback of -1 tells a stored 0 from a missing entry. That difference decides whether
    // the next job grants start coins again.
    EXPECT_EQ(Facade::GetInt(GlobalDefines::SK_COINS, -1), 0);
    // The next scene's job reads the stored 0, not the start coins.
    RunJobs(30);
    EXPECT_EQ(CurrencyManager::_pCoins(), 0);
}

TEST_F(BalanceTest, EachJobSubscribesOnceAndItsSubscriptionEndsWithIt) {
    // Other code may subscribe too, so the test compares with this count. Two runs of two jobs add
    // 4.
    const std::size_t before = Facade::_pOnSave().Count();
    RunJobs();
    RunJobs();
    EXPECT_EQ(Facade::_pOnSave().Count(), before + 4);
    // Both runs made an object of this name and Find returns one at a time. Immediate destruction
    // is needed, as a deferred one would let Find return the same object forever.
    while (platform::GameObject* go = platform::GameObject::Find("Managers"))
        platform::Object::DestroyImmediate(go);
    EXPECT_EQ(Facade::_pOnSave().Count(), before);
    Facade::Save();  // nothing calls into the freed jobs
}

}  // namespace
