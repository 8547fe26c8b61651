/*
 * Runs the first-launch decision against a real preference store on disk, with app restarts
 * simulated inside one test. Each test builds a checker through MakeChecker, which decides as it
 * is created and keeps that answer in static state, so a new decision needs NextRun to reset the
 * statics. The flag FLC_HDFL is inspected twice: through KeyValueStore for the value in memory and
 * through OnDisk for what has been flushed. Log output is part of the contract too, with the
 * clock's own messages filtered out.
 */
#include "app/FirstLaunchChecker.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "app/InitialisationProxy.h"
#include "online/InternetTime.h"
#include "online/TimeSourceFakes.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/io/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::KeyValueStore;

class FirstLaunchCheckerTest : public EngineTest {
protected:
    // Set in the constructor because GoogleTest calls SetUp afterwards, and the engine is started
    // there.
    FirstLaunchCheckerTest() { openStore_ = true; }

    // The internet clock's failures to reach the closed port are its own business.
    std::vector<std::string> OwnWarningsAndErrors() const {
        return log_.WarningsAndErrorsExcept("[InternetTime] ");
    }

    // A checker run as a start-up job through a proxy, as the first scene holds it.
    FirstLaunchChecker* MakeChecker(const std::string& altKey = "") {
        GameObject* go = GameObject::Create("FirstLaunch");
        // The object stays inactive until the key and the proxy's target are filled in. The
        // checker decides when it comes alive, so activating it earlier would make it decide with
        // an empty alternate key.
        go->SetActive(false);
        auto* checker = go->AddComponent<FirstLaunchChecker>();
        checker->_altCheckLocalStoreKey = altKey;
        proxy_ = go->AddComponent<InitialisationProxy>();
        proxy_->_targetScript = platform::Ref(checker);
        go->SetActive(true);
        return checker;
    }

    void SetUp() override {
        EngineTest::SetUp();
        Hook();
    }

    // A second run's open asks the internet clock; nothing answers here.
    void Hook() {
        ZarvikEngine::InternetTime::_pTimeSourceUrl(
            "http://127.0.0.1:" + std::to_string(TimeSourceServer::ClosedPort()) + "/");
    }

    void NextRun() {
        // The order matters: the old engine goes down while its statics still exist, then the
        // statics are reset, and only then does a new engine start. The data directory is kept, so
        // flushed values carry over to the next run. The clock's URL is set again last.
        engine_.reset();
        StaticResets::ResetAll();
        StartEngine();
        Hook();
    }

    // The value in the store's file, not in memory.
    std::optional<std::string> OnDisk(const std::string& key) {
        // Stays empty when the file cannot be opened or the key has no row, so a test can tell an
        // absent flag from a stored one.
        std::optional<std::string> value;
        sqlite3* db = nullptr;
        const std::string file = (dir_ / "data" / "prefs.sqlite3").string();
        // A second, read-only connection sees just what the store has committed, and it cannot
        // create a missing file and so disturb the test.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &query, nullptr);
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The text belongs to the statement and dies with sqlite3_finalize, so it is copied
            // into the string first.
            if (sqlite3_step(query) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
            sqlite3_finalize(query);
        }
        // SQLite may hand back a handle even when opening fails, so the close stands outside the
        // success branch.
        sqlite3_close(db);
        return value;
    }

    InitialisationProxy* proxy_ = nullptr;
};

TEST_F(FirstLaunchCheckerTest, TheDecisionFollowsTheFlagAndTheOtherKey) {
    struct Case {
        const char* label;
        bool flagStored;
        const char* storedKey;  // written before the checker is made, or none
        const char* altKey;
        bool isFirstLaunch;
    };
    // The flag or a present alternate key each rule out a first launch. In the third case old_save
    // is both stored and named, so the answer is false and FLC_HDFL stays 0: the flag is written
    // when the launch counts as first, not whenever a decision is made.
    const Case cases[] = {
        {"nothing stored", false, nullptr, "", true},
        {"FLC_HDFL stored", true, nullptr, "", false},
        {"the other key stored", false, "old_save", "old_save", false},
        {"the other key named but absent", false, "unrelated", "old_save", true},
        {"a stored key but no other key named", false, "old_save", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without a fresh run the previous case's decision would be returned again. The store is
        // emptied after the restart, because the flag from an earlier case may have survived it.
        NextRun();
        KeyValueStore::Device().DeleteAll();
        if (c.flagStored) KeyValueStore::Device().SetInt("FLC_HDFL", 1);
        if (c.storedKey) KeyValueStore::Device().SetString(c.storedKey, "x");
        MakeChecker(c.altKey);
        EXPECT_EQ(FirstLaunchChecker::_pIsFirstLaunch(), c.isFirstLaunch);
        // A first launch marks the device; a later read in the same run still says first.
        EXPECT_EQ(KeyValueStore::Device().GetInt("FLC_HDFL", 0), c.isFirstLaunch || c.flagStored);
        EXPECT_EQ(FirstLaunchChecker::_pIsFirstLaunch(), c.isFirstLaunch);
        EXPECT_EQ(OwnWarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST_F(FirstLaunchCheckerTest, AFirstLaunchIsAFirstLaunchOnlyInTheFirstRun) {
    // Decided at the checker's creation: set, but not flushed.
    FirstLaunchChecker* checker = MakeChecker();
    EXPECT_EQ(KeyValueStore::Device().GetInt("FLC_HDFL", 0), 1);
    EXPECT_EQ(OnDisk("FLC_HDFL"), std::nullopt);
    ZarvikEngine::SaveData::SaveDataFacade::Save();
    EXPECT_EQ(OnDisk("FLC_HDFL"), "1");
    Frames(2);
    EXPECT_EQ(proxy_->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_EQ(checker->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());

    // The flag reached the disk through Save above, so this run finds it and answers false.
    NextRun();
    MakeChecker();
    Frames(2);
    EXPECT_FALSE(FirstLaunchChecker::_pIsFirstLaunch());
    EXPECT_EQ(OwnWarningsAndErrors(), std::vector<std::string>{});
}

TEST_F(FirstLaunchCheckerTest, TheCheckersDestructionFlushesTheFlag) {
    FirstLaunchChecker* checker = MakeChecker();
    EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());
    EXPECT_EQ(OnDisk("FLC_HDFL"), std::nullopt);
    // DestroyImmediate finishes before it returns, so the flush can be checked without running a
    // frame.
    platform::Object::DestroyImmediate(checker->gameObject());
    EXPECT_EQ(OnDisk("FLC_HDFL"), "1");
}

TEST_F(FirstLaunchCheckerTest, WithoutACheckerTheReadLogsAndDecidesWithoutTheOtherKey) {
    // The stored old_save would make this a later launch if its name were known. With no checker
    // to supply the name, the read decides true, and that answer outlives the checker made below.
    KeyValueStore::Device().SetString("old_save", "x");
    EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());
    EXPECT_EQ(log_.Messages(platform::LogType::Error),
              std::vector<std::string>{"[FirstLaunchChecker] Missing singleton instance.  Please "
                                       "ensure placement in Main scene."});
    // The decision stands once a checker arrives.
    MakeChecker("old_save");
    EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());
}

TEST_F(FirstLaunchCheckerTest, ASecondCheckerIsRefusedAndRemoved) {
    MakeChecker();
    GameObject* other = GameObject::Create("Other");
    // This object is active, so the duplicate is detected during AddComponent itself; its removal
    // is checked after a frame has run.
    other->AddComponent<FirstLaunchChecker>();
    EXPECT_TRUE(log_.Contains("[FirstLaunchChecker] Instance already exists"));
    Frames(1);
    EXPECT_EQ(other->GetComponent<FirstLaunchChecker>(), nullptr);
}

}  // namespace
