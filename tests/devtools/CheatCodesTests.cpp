// The developer actions: coins given, the balance emptied, every saved key deleted.

#include <gtest/gtest.h>

#include <vector>

#include "devtools/CheatCodes.h"
#include "game/CurrencyManager.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using Facade = ZarvikEngine::SaveData::SaveDataFacade;

class CheatCodesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Records each change the manager reports, so that the sequence of events can be checked
        // as well as the balance.
        CurrencyManager::_OnCoinValueChanged().Add([this](int delta) { events_.push_back(delta); });
    }

    void StartBalance(int startCoins) {
        platform::GameObject* go = platform::GameObject::Create("Managers");
        // Held inactive while the component is added, so the start coins are in place before the
        // object is activated.
        go->SetActive(false);
        go->AddComponent<CurrencyManager>()->_playerStartCoins = startCoins;
        go->SetActive(true);
        Frames(2);
        // Drops whatever the start balance reported, leaving the events of the cheats alone.
        events_.clear();
        cheats_ = platform::GameObject::Create("Cheats")->AddComponent<CheatCodes>();
    }

    CheatCodes* cheats_ = nullptr;
    std::vector<int> events_;
};

TEST_F(CheatCodesTest, ClearCurrencyTakesTheWholeBalanceAndReportsItNegated) {
    struct Case {
        int start;
        std::vector<int> events;
    };
    for (const Case& c : {Case{30, {-30}}, Case{0, {0}}}) {
        SCOPED_TRACE(c.start);
        StartBalance(c.start);
        // The argument of 5 does not limit the amount: the whole 30 goes and -30 is reported. On
        // an empty balance an event of 0 is still sent.
        cheats_->ClearCurrency(5);
        EXPECT_EQ(CurrencyManager::_pCoins(), 0);
        EXPECT_EQ(events_, c.events);
        CurrencyManager::DeductCoins(CurrencyManager::_pCoins());
    }
}

TEST_F(CheatCodesTest, GiveMoneyTwiceCreditsEachGift) {
    // No effects layer here, so each gift is credited as its flight is refused.
    StartBalance(0);
    cheats_->GiveMoney(3);
    cheats_->GiveMoney(4);
    EXPECT_EQ(CurrencyManager::_pCoins(), 7);
    EXPECT_EQ(events_, (std::vector<int>{3, 4}));
}

TEST_F(CheatCodesTest, ClearSaveDataDeletesEveryGroupUnlessTheSaveIsLocked) {
    StartBalance(0);
    Facade::SetInt("global", 1);
    auto group = Facade::CreateSaveDataGroup("Named");
    group->SetInt("named", 2);

    int holder = 0;
    // The address of a local serves as the holder's identity, and the same address is passed to
    // release the lock.
    ASSERT_TRUE(Facade::RequestExclusiveAccess(&holder));
    log_.Clear();
    // Refused as a whole while locked: neither the global key nor the one in the named group may
    // go.
    cheats_->ClearSaveData();
    EXPECT_TRUE(log_.Contains("[SaveDataFacade] DeleteAll: Save data is locked!"));
    EXPECT_TRUE(Facade::HasKey("global"));
    EXPECT_TRUE(group->HasKey("named"));
    ASSERT_TRUE(Facade::ReleaseExclusiveAccess(&holder));

    // After the release the same call reaches both, so the named group needs no deletion of its
    // own.
    cheats_->ClearSaveData();
    EXPECT_FALSE(Facade::HasKey("global"));
    EXPECT_FALSE(group->HasKey("named"));
}

}  // namespace
