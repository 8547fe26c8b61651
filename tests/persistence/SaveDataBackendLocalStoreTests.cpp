/*
 * Tests a back-end that puts values straight into the device key-value store and uses Save to
 * flush them to the file. The fixture works on a real file, so a value can be checked in three
 * places: through the back-end, in the open store through Store(), and in the file through a
 * second connection. Callbacks are expected to run before Load or Save returns, so results are
 * compared straight after the call.
 */
#include "persistence/SaveDataBackend_LocalStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/SaveDataBackendExtensions.h"
#include "platform/core/Application.h"
#include "platform/io/KeyValueStore.h"
#include "support/EngineFixture.h"

using platform::DateTime;
using platform::KeyValueStore;
using ZarvikEngine::DOnLoadSaveResult;
using ZarvikEngine::ISaveDataBackend;
using ZarvikEngine::SaveDataBackendExtensions;
using ZarvikEngine::SaveData::SaveDataBackend_LocalStore;

namespace {

// Reading here goes past the back-end, which shows how a value is encoded and not only that it
// reads back.
KeyValueStore& Store() {
    return KeyValueStore::Device();
}

}  // namespace

// On a real store file, so that a flush has somewhere to go.
class SaveDataBackendLocalStoreTest : public EngineTest {
protected:
    // gtest runs the constructor before SetUp, so the flag is in place for any preparation done
    // there.
    SaveDataBackendLocalStoreTest() { openStore_ = true; }

    std::filesystem::path StoreFile() const {
        // Has to name the file the device store is using, because the tests open it a second time
        // to read or lock it.
        return std::filesystem::path(platform::Application::persistentDataPath()) / "prefs.sqlite3";
    }

    SaveDataBackend_LocalStore backend_;
    std::vector<bool> results_;
    // Appends to `results_` through `this`. gtest builds a new fixture for each test, so the list
    // starts empty.
    DOnLoadSaveResult record_ = [this](bool ok) { results_.push_back(ok); };
};

TEST_F(SaveDataBackendLocalStoreTest, IsAlwaysAccessibleAndRefusesAccessibilityHandlers) {
    EXPECT_EQ(backend_._pSaveDataBackendId(), "LocalStore");
    EXPECT_TRUE(backend_._pIsAccessible());
    int calls = 0;
    const ISaveDataBackend::DOnAccessibleStateChanged handler = [&] { ++calls; };
    ISaveDataBackend& contract = backend_;
    // Adding and removing must fail with the same message, so one body checks both.
    for (bool add : {true, false}) {
        try {
            if (add) {
                contract.Add_pOnAccessibleStateChanged(handler);
            } else {
                contract.Remove_pOnAccessibleStateChanged(handler);
            }
            // ADD_FAILURE lets the loop go on to the second call, where FAIL would leave the test.
            ADD_FAILURE() << "no exception";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "LocalStore is always accessible");
        }
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(SaveDataBackendLocalStoreTest, SaveFlushesTheStoreOnceAndReportsAtOnce) {
    backend_.SetInt("i", 3);
    backend_.SetDouble("d", 0.1);
    backend_.SetString("s", std::string("text"));
    // Quotes and SQL in a key or value must be stored as plain data and come back unchanged, both
    // from the store and from the file.
    backend_.SetString("it's; DROP TABLE prefs;--", std::string("\"quoted\" 'text'"));
    backend_.DeleteKey("never-written");
    // Makes sure there is something to flush; without it the zero after the save would prove
    // nothing.
    ASSERT_GT(Store().PendingChanges(), 0u);

    // Written values are readable before any save.
    EXPECT_EQ(backend_.GetInt("i", 0), 3);
    EXPECT_EQ(backend_.GetDouble("d", 0), 0.1);

    backend_.Load(record_);
    EXPECT_EQ(results_, std::vector<bool>{true});
    EXPECT_GT(Store().PendingChanges(), 0u) << "a load does not flush";

    backend_.Save(record_);
    EXPECT_EQ(results_, (std::vector<bool>{true, true}));
    EXPECT_EQ(Store().PendingChanges(), 0u);

    // What reached the file, through a second connection to it.
    KeyValueStore reader;
    ASSERT_TRUE(reader.Open(StoreFile()));
    EXPECT_EQ(reader.GetInt("i", 0), 3);
    // The double is held as the text "0.1", so it is read as a string here and not as a number.
    EXPECT_EQ(reader.GetString("d"), "0.1");
    EXPECT_EQ(reader.GetString("s"), "text");
    EXPECT_EQ(reader.GetString("it's; DROP TABLE prefs;--"), "\"quoted\" 'text'");

    // Without callbacks both still complete; the save still flushes.
    backend_.SetInt("i", 4);
    backend_.Load(nullptr);
    // An empty callback must be skipped, not called. The size of 2 below confirms that neither
    // call recorded a result.
    backend_.Save(DOnLoadSaveResult());
    EXPECT_EQ(Store().PendingChanges(), 0u);
    EXPECT_EQ(results_.size(), 2u);
}

TEST_F(SaveDataBackendLocalStoreTest, TypedOperationsUseTheStoreEncodings) {
    backend_.SetBool("b", true);
    backend_.SetInt("i", -5);
    backend_.SetLong("l", -42);
    backend_.SetULong("u", 18446744073709551615ULL);
    backend_.SetFloat("f", 0.25f);
    backend_.SetDouble("d", 1e20);

    // Bool and int are kept as an int and float as a float, while long, ulong and double are kept
    // as text. That way 18446744073709551615, the largest 64-bit unsigned value, loses nothing.
    EXPECT_EQ(Store().GetInt("b", -1), 1);
    EXPECT_EQ(Store().GetInt("i", 0), -5);
    EXPECT_EQ(Store().GetString("l"), "-42");
    EXPECT_EQ(Store().GetString("u"), "18446744073709551615");
    EXPECT_EQ(Store().GetFloat("f", 0), 0.25f);
    EXPECT_EQ(Store().GetString("d"), "1E+20");

    EXPECT_TRUE(backend_.GetBool("b", false));
    EXPECT_EQ(backend_.GetLong("l", 0), -42);
    EXPECT_EQ(backend_.GetULong("u", 0), 18446744073709551615ULL);
    EXPECT_EQ(backend_.GetFloat("f", 0), 0.25f);
    EXPECT_EQ(backend_.GetDouble("d", 0), 1e20);

    // One kind per key: reads of another kind give the default.
    EXPECT_EQ(backend_.GetLong("i", 9), 9);
    EXPECT_EQ(backend_.GetFloat("i", 9.5f), 9.5f);
    // The entry holds the text "-42", but an int read does not try to parse it and gives the
    // default 9.
    EXPECT_EQ(backend_.GetInt("l", 9), 9);
    EXPECT_EQ(backend_.GetString("i", std::string("dflt")), "dflt");

    EXPECT_TRUE(backend_.HasKey("l"));
    backend_.DeleteKey("l");
    EXPECT_FALSE(backend_.HasKey("l"));
    EXPECT_EQ(backend_.GetLong("l", 9), 9);
}

TEST_F(SaveDataBackendLocalStoreTest, StringsTellNoneFromEmpty) {
    struct Case {
        const char* name;
        std::optional<std::string> defaultValue;
        std::optional<std::string> expected;
    };
    // A missing key, an int entry, a stored empty text and a text that looks like a sentinel.
    Store().SetInt("int", 1);
    backend_.SetString("empty", std::string());
    // Storing no value writes an empty text. The "none" case therefore reads back as "" even when
    // the default is nullopt, and the key exists.
    backend_.SetString("none", std::nullopt);
    backend_.SetString("odd", std::string("\x01LocalStore\x02"));
    const std::vector<Case> cases = {
        {"missing", std::nullopt, std::nullopt},
        {"missing", std::string("d"), std::string("d")},
        {"int", std::nullopt, std::nullopt},
        {"int", std::string("d"), std::string("d")},
        {"empty", std::nullopt, std::string()},
        {"empty", std::string("d"), std::string()},
        {"none", std::nullopt, std::string()},
        {"odd", std::nullopt, std::string("\x01LocalStore\x02")},
    };
    for (const Case& c : cases) {
        // The inner parentheses build a std::string first; without them two C strings would be
        // added, which does not compile.
        SCOPED_TRACE(c.name + (" default " + c.defaultValue.value_or("<none>")));
        EXPECT_EQ(backend_.GetString(c.name, c.defaultValue), c.expected);
    }
    EXPECT_TRUE(backend_.HasKey("none"));
}

TEST_F(SaveDataBackendLocalStoreTest, ExtensionsKeepDateTimesAsText) {
    const DateTime fallback(2000, 1, 1);
    // With a day of 5 and a month of 3, the expected "03/05/2024" shows that the month comes
    // first.
    const DateTime value(2024, 3, 5, 14, 7, 9);
    ISaveDataBackend& contract = backend_;

    SaveDataBackendExtensions::SetDateTime(contract, "t", value);
    EXPECT_EQ(Store().GetString("t"), "03/05/2024 14:07:09");
    EXPECT_EQ(SaveDataBackendExtensions::GetDateTime(contract, "t", fallback), value);

    // Overwrites the same key with the date alone, so 14:07:09 is lost and the value reads back as
    // midnight.
    SaveDataBackendExtensions::SetDate(contract, "t", value);
    EXPECT_EQ(Store().GetString("t"), "03/05/2024");
    EXPECT_EQ(SaveDataBackendExtensions::GetDateTime(contract, "t", fallback),
              DateTime(2024, 3, 5));

    // None of these is a date: "13/13/2024" has no valid month whichever part is read as the
    // month.
    for (const char* text : {"", "garbage", "13/13/2024"}) {
        contract.SetString("t", std::string(text));
        EXPECT_EQ(SaveDataBackendExtensions::GetDateTime(contract, "t", fallback), fallback)
            << text;
    }
    // Replaces the text with an int entry, which a string read does not see, so the fallback is
    // returned.
    Store().SetInt("t", 5);
    EXPECT_EQ(SaveDataBackendExtensions::GetDateTime(contract, "t", fallback), fallback);
    EXPECT_EQ(SaveDataBackendExtensions::GetDateTime(contract, "missing", fallback), fallback);
}

// A flush that cannot reach the file is not reported as saved; the changes wait for the
// next save.
TEST_F(SaveDataBackendLocalStoreTest, SaveReportsAFlushThatFailed) {
    backend_.SetInt("a", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection locks the database file, so the flush in the
    // next Save cannot write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    backend_.Save(record_);
    EXPECT_EQ(results_, std::vector<bool>{false});
    // The change has to stay pending, because the second save below must write it without "a"
    // being set again.
    EXPECT_GT(Store().PendingChanges(), 0u);
    EXPECT_TRUE(log_.Contains("could not flush"));

    // Releases the lock before the retry. Nothing was written in this transaction, so rolling it
    // back leaves the file as it was.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    backend_.Save(record_);
    EXPECT_EQ(results_, (std::vector<bool>{false, true}));
    EXPECT_EQ(Store().PendingChanges(), 0u);
}
