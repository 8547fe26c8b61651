/*
 * Tests numbered save slots, each kept as a save data group named slot plus its index. The store
 * holds the current index under SDF_CSI and the known indices under SDF_SIL, joined by a bar.
 * Switching slots takes the back-end away from the former slot's group, which parks it, while its
 * keys stay in the store. Deletion must therefore reach the keys of a current slot, of a parked
 * one and of one that has no group yet, and the index may go only once the data has. Resetting the
 * statics while keeping the store plays the part of a later run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/StaticResets.h"
#include "persistence/MemorySaveBackend.h"
#include "persistence/SaveDataFacade.h"
#include "persistence/SaveDataTestSupport.h"
#include "persistence/SaveSlotFacade.h"

namespace {

using ZarvikEngine::SaveData::SaveDataFacade;
using ZarvikEngine::SaveData::SaveSlotFacade;

class SaveSlotFacadeTest : public SaveDataTest {
protected:
    void SetUp() override {
        SaveDataTest::SetUp();
        SaveSlotFacade::_OnCurrentSlotLoaded().Add([this] { ++loadedEvents_; });
    }

    std::vector<std::string> Errors() const { return log_.Messages(platform::LogType::Error); }

    // Runs on through a whole test, so the tests compare totals and not the events of a single
    // call.
    int loadedEvents_ = 0;
};

TEST_F(SaveSlotFacadeTest, AFreshStoreHasNoCurrentSlot) {
    // An index of -1 stands for no current slot.
    EXPECT_EQ(SaveSlotFacade::_pCurrentSlot(), -1);
    EXPECT_FALSE(SaveSlotFacade::HasSlotData(0));
    EXPECT_EQ(SaveSlotFacade::GetInt("coins", 7), 7);
    // With no current slot the value goes nowhere: no group is made and no index is stored.
    SaveSlotFacade::SetInt("coins", 1);
    EXPECT_EQ(SaveSlotFacade::_pCurrSlotData(), nullptr);
    EXPECT_FALSE(SaveSlotFacade::_pHasCurrentSlotLoaded());
    std::vector<bool> results;
    // The callback still runs, with false, so a caller waiting for an answer gets one.
    SaveSlotFacade::SaveCurrentSlot([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(Store().HasKey("SDF_CSI"));
}

TEST_F(SaveSlotFacadeTest, SlotsSwitchBetweenTheStoreAndNoBackend) {
    SaveSlotFacade::SetCurrentSlot(2);
    EXPECT_EQ(Store().GetInt("SDF_CSI"), 2);
    EXPECT_EQ(StoredText("SDF_SIL"), "2");
    EXPECT_EQ(Store().PendingChanges(), 0u);  // flushed on set
    EXPECT_EQ(loadedEvents_, 1);
    // Held across the switches below, so the group can be looked at while it is parked.
    auto slot2 = SaveDataFacade::FindSaveDataGroup("slot2");
    ASSERT_NE(slot2, nullptr);
    EXPECT_EQ(slot2->_pBackend(), SaveDataFacade::_pDefaultBackend());

    SaveSlotFacade::SetInt("coins", 10);
    EXPECT_EQ(Store().GetInt("slot2_coins"), 10);

    SaveSlotFacade::SetCurrentSlot(5);
    EXPECT_EQ(slot2->_pBackend(), nullptr);  // parked; its data stays in the store
    EXPECT_EQ(Store().GetInt("slot2_coins"), 10);
    // Slot 5 has keys of its own, so coins gives the default here and not the 10 of slot 2.
    EXPECT_EQ(SaveSlotFacade::GetInt("coins", 0), 0);
    EXPECT_EQ(StoredText("SDF_SIL"), "2|5");
    EXPECT_EQ(loadedEvents_, 2);

    // Slot 2 gets its back-end again and is loaded from the store, which brings the 10 back.
    SaveSlotFacade::SetCurrentSlot(2);
    EXPECT_EQ(SaveSlotFacade::GetInt("coins", 0), 10);
    EXPECT_EQ(loadedEvents_, 3);

    // Choosing the slot that is already current does nothing and raises no event. The flag in the
    // next call forces a reload, which takes the count from 3 to 4.
    SaveSlotFacade::SetCurrentSlot(2);
    EXPECT_EQ(loadedEvents_, 3);
    SaveSlotFacade::SetCurrentSlot(2, true);
    EXPECT_EQ(loadedEvents_, 4);
}

TEST_F(SaveSlotFacadeTest, OnlyTheCurrentSlotRelaysItsEvents) {
    int saves = 0;
    std::vector<bool> results;
    SaveSlotFacade::_OnSaveCurrentSlot().Add([&] { ++saves; });
    SaveSlotFacade::_OnSaveCurrentSlotResult().Add([&](bool ok) { results.push_back(ok); });
    SaveSlotFacade::SetCurrentSlot(2);
    SaveSlotFacade::SetCurrentSlot(5);

    // The parked slot 2 cannot save, so the whole facade save reports false.
    std::vector<bool> facadeResults;
    SaveDataFacade::Save([&](bool ok) { facadeResults.push_back(ok); });
    EXPECT_EQ(facadeResults, std::vector<bool>{false});
    // Slot 2 is part of the facade save too, but neither its save event nor its false result is
    // passed on; the one event and the true are from slot 5.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(results, std::vector<bool>{true});

    SaveSlotFacade::SaveCurrentSlot();
    EXPECT_EQ(saves, 2);
}

TEST_F(SaveSlotFacadeTest, DeletingTheCurrentSlotRemovesItsKeys) {
    SaveSlotFacade::SetCurrentSlot(2);
    SaveSlotFacade::SetCurrentSlot(5);
    SaveSlotFacade::SetInt("coins", 3);
    SaveSlotFacade::DeleteSlotData(5);
    EXPECT_FALSE(Store().HasKey("slot5_coins"));
    EXPECT_FALSE(Store().HasKey("slot5_SDGKLK"));
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("slot5"), nullptr);
    // Only the deleted index leaves the list; slot 2 remains.
    EXPECT_EQ(StoredText("SDF_SIL"), "2");
    EXPECT_FALSE(SaveSlotFacade::HasSlotData(5));
}

TEST_F(SaveSlotFacadeTest, DeletingAParkedSlotRemovesItsKeysToo) {
    SaveSlotFacade::SetCurrentSlot(2);
    SaveSlotFacade::SetInt("coins", 10);
    SaveSlotFacade::SetCurrentSlot(5);
    // The parked group has no back-end to delete from, so it must be given one again before its
    // keys can be removed.
    SaveSlotFacade::DeleteSlotData(2);
    EXPECT_FALSE(Store().HasKey("slot2_coins"));
    EXPECT_FALSE(Store().HasKey("slot2_SDGKLK"));
    EXPECT_EQ(StoredText("SDF_SIL"), "5");
    // Made again, the slot does not bring the deleted data back.
    SaveSlotFacade::SetCurrentSlot(2);
    EXPECT_EQ(SaveSlotFacade::GetInt("coins", 0), 0);
}

// In a later run a slot's group exists only once the slot is used, but its keys are in the
// store: deleting it must take them, or making the slot again brings them back.
TEST_F(SaveSlotFacadeTest, ASlotWithoutAGroupInThisRunIsDeletedFromTheStore) {
    struct Case {
        const char* name;
        int deleted;
    };
    for (const Case& c : {Case{"not current", 2}, Case{"current", 5}}) {
        SCOPED_TRACE(c.name);
        // Both cases run in one test, so the slots and the statics of the first must be gone
        // before the second.
        Store().DeleteAll();
        StaticResets::ResetAll();
        SaveSlotFacade::SetCurrentSlot(2);
        SaveSlotFacade::SetInt("coins", 10);
        SaveSlotFacade::SetCurrentSlot(5);
        SaveSlotFacade::SetInt("coins", 50);
        StaticResets::ResetAll();  // the next run
        // Nothing but the store survived the reset, so the current index was read back from it.
        ASSERT_EQ(SaveSlotFacade::_pCurrentSlot(), 5);
        // Makes sure the case is the intended one: with a group present, slot 2 would be deleted
        // as a parked slot.
        ASSERT_EQ(SaveDataFacade::FindSaveDataGroup("slot2"), nullptr);

        const std::string prefix = "slot" + std::to_string(c.deleted) + "_";
        SaveSlotFacade::DeleteSlotData(c.deleted);
        EXPECT_FALSE(Store().HasKey(prefix + "coins"));
        EXPECT_FALSE(Store().HasKey(prefix + "SDGKLK"));
        EXPECT_FALSE(SaveSlotFacade::HasSlotData(c.deleted));
        // Reaching the keys takes a group for the slot, and that group must not stay registered
        // once they are deleted.
        EXPECT_EQ(SaveDataFacade::FindSaveDataGroup(SaveSlotFacade::SlotGroupId(c.deleted)),
                  nullptr);
        // The flag makes the slot load even if its index already counts as current. Leftover keys
        // would show as 10 or 50 instead of 0.
        SaveSlotFacade::SetCurrentSlot(c.deleted, true);
        EXPECT_EQ(SaveSlotFacade::GetInt("coins", 0), 0);
    }
}

TEST_F(SaveSlotFacadeTest, ASlotWithoutAGroupKeepsItsIndexWhileTheFacadeIsLocked) {
    SaveSlotFacade::SetCurrentSlot(2);
    SaveSlotFacade::SetInt("coins", 10);
    SaveSlotFacade::SetCurrentSlot(5);
    StaticResets::ResetAll();  // the next run
    int holder = 0;
    // The address of the local serves as the holder's identity, so the same address has to release
    // the lock.
    ASSERT_TRUE(SaveDataFacade::RequestExclusiveAccess(&holder));
    log_.Clear();
    // Slot 2 has no group in this run, and the locked facade refuses to make one. Nothing is
    // deleted, so the index stays and the slot can still be found and deleted later.
    SaveSlotFacade::DeleteSlotData(2);
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "[SaveDataFacade] CreateSaveDataGroup: Save data is locked!"});
    EXPECT_TRUE(SaveSlotFacade::HasSlotData(2));
    EXPECT_EQ(Store().GetInt("slot2_coins"), 10);
    SaveDataFacade::ReleaseExclusiveAccess(&holder);
}

TEST_F(SaveSlotFacadeTest, AParkedSlotOnALateBackendIsDeletedOnceItsListIsBack) {
    auto memory = std::make_shared<MemorySaveBackend>("M");
    // Loads now stay open until CompleteLoads, so a group does not know its keys as soon as it
    // gets the back-end.
    memory->asyncLoad = true;
    SaveSlotFacade::SetBackend(Params::NonDefaultBackend(memory, true));
    SaveSlotFacade::SetCurrentSlot(2);
    memory->CompleteLoads(true);
    SaveSlotFacade::SetInt("coins", 10);
    SaveSlotFacade::SetCurrentSlot(5);
    // Finishes the load of slot 5, so the one completed further down belongs to the deletion.
    memory->CompleteLoads(true);
    ASSERT_TRUE(memory->HasKey("slot2_coins"));

    SaveSlotFacade::DeleteSlotData(2);
    EXPECT_TRUE(SaveSlotFacade::HasSlotData(2));  // waits for the list
    // The list that names the keys arrives here, and the deletion finishes within this call: keys,
    // list, index and group are all gone when it returns.
    memory->CompleteLoads(true);
    EXPECT_FALSE(memory->HasKey("slot2_coins"));
    EXPECT_FALSE(memory->HasKey("slot2_SDGKLK"));
    EXPECT_FALSE(SaveSlotFacade::HasSlotData(2));
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("slot2"), nullptr);
}

TEST_F(SaveSlotFacadeTest, ASlotTheLockedFacadeKeepsKeepsItsIndex) {
    SaveSlotFacade::SetCurrentSlot(2);
    SaveSlotFacade::SetInt("coins", 10);
    SaveSlotFacade::SetCurrentSlot(5);
    int holder = 0;
    ASSERT_TRUE(SaveDataFacade::RequestExclusiveAccess(&holder));
    SaveSlotFacade::SetInt("gems", 1);  // the slot's own operations pass the lock
    EXPECT_EQ(Store().GetInt("slot5_gems"), 1);
    log_.Clear();
    // Here slot 2 has a group, so the lock is met when the facade is asked to delete it, with
    // another message than when a group cannot be created.
    SaveSlotFacade::DeleteSlotData(2);
    EXPECT_EQ(Errors(), std::vector<std::string>{"[SaveDataFacade] Save data is locked!"});
    EXPECT_TRUE(SaveSlotFacade::HasSlotData(2));
    EXPECT_EQ(Store().GetInt("slot2_coins"), 10);
    // The deletion had to lend the group a back-end; after the refusal it is taken away again, so
    // the group is left as it was.
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("slot2")->_pBackend(), nullptr);  // parked again
    SaveDataFacade::ReleaseExclusiveAccess(&holder);
}

TEST_F(SaveSlotFacadeTest, TheStoredSlotListIsReadLeniently) {
    Store().SetString("SDF_SIL", "1|x|-3");
    // Reading the list logs the errors, so this comes before they are compared. Of 1|x|-3, the x
    // is no number and -3 is negative; each is reported and skipped, and 1 is kept.
    EXPECT_EQ(SaveSlotFacade::_pSlotIdxList(), std::vector<int>{1});
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"[SaveSlotFacade] get__pSlotIdxList: Unexpected idxStr: x",
                                        "[SaveSlotFacade] get__pSlotIdxList: Unexpected idx: -3"}));
    EXPECT_EQ(SaveSlotFacade::SlotGroupId(3), "slot3");

    log_.Clear();
    // A negative index gets no back-end parameters, so both calls log an error and return null
    // instead of making a group.
    EXPECT_EQ(SaveSlotFacade::FindOrCreateSlotData(-1), nullptr);
    EXPECT_EQ(SaveSlotFacade::CreateSlotData(-2), nullptr);
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{
            "[SaveSlotFacade] FindOrCreateSlotData: Failed to get backend params for slot: -1",
            "[SaveSlotFacade] CreateSlotData: Failed to get backend params for slot: -2"}));
}

}  // namespace
