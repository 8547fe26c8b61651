/*
 * Runs save data groups against a key-value store and compares their answers with the text kept
 * under SDGKLK, where a group records its keys and their value types. Most tests use the global
 * group, whose keys are stored without a prefix; the others build a named group, a group on a
 * back-end of its own or none, or call static helpers. A write that changes the list stores it
 * again, so an expected text depends on the calls before it. Tests that compare logged errors
 * clear the log just before the calls they are about.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "persistence/MemorySaveBackend.h"
#include "persistence/SaveDataGroup.h"
#include "persistence/SaveDataGroupKeyList.h"
#include "persistence/SaveDataTestSupport.h"

namespace {

using ZarvikEngine::SaveData::SaveDataGroup;
using EValueType = SaveDataGroup::EValueType;

class SaveDataGroupTest : public SaveDataTest {};

TEST_F(SaveDataGroupTest, FirstListOfANewGroupLacksItsOwnEntry) {
    // The first write records "SDGKLK" inside its own rewrite: the nested call stores the
    // longer list, then the outer one stores the text made before it.
    Global().SetInt("a", 1);
    EXPECT_EQ(StoredText("SDGKLK"), "a:INT");
    Global().SetString("b", "x");
    // SDGKLK is already in the list by now, so this rewrite is not nested and stores the full
    // text. Entries stand in the order they were added: a, then the list's own entry, then b.
    EXPECT_EQ(StoredText("SDGKLK"), "a:INT;SDGKLK:STRING;b:STRING");
    int count = -1;
    Global().CountKeys(count);
    // Three entries are listed, but the list's own is not counted. The Count of _pKeyList does
    // include it.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Store().GetInt("a"), 1);
    EXPECT_EQ(Global().ToString(), "SaveDataGroup:global");
}

TEST_F(SaveDataGroupTest, NamedGroupPrefixesKeysButNotTheListText) {
    auto tec = Facade::CreateSaveDataGroup("TEC");
    tec->SetInt("D", 4);
    tec->SetBool("E", true);
    // The stored name is the group id, an underscore and the key, so D of group TEC is found under
    // TEC_D.
    EXPECT_EQ(Store().GetInt("TEC_D"), 4);
    // A bool is kept as an int, true as 1; only the list records that E is a BOOL.
    EXPECT_EQ(Store().GetInt("TEC_E"), 1);
    EXPECT_FALSE(Store().HasKey("D"));
    EXPECT_EQ(StoredText("TEC_SDGKLK"), "D:INT;SDGKLK:STRING;E:BOOL");
    EXPECT_FALSE(Store().HasKey("SDGKLK"));
}

TEST_F(SaveDataGroupTest, ReloadDropsKeysGoneFromTheStoreAndRewritesTheList) {
    Global().SetInt("a", 1);
    Global().SetString("b", "x");
    // Deleted behind the group's back, so its list still names b until the next load compares it
    // with the store.
    Store().DeleteKey("b");
    Global().Load();
    EXPECT_EQ(StoredText("SDGKLK"), "a:INT;SDGKLK:STRING");
    // The two are a and SDGKLK. An assertion that ends the test guards the index access below.
    ASSERT_EQ(Global()._pKeyList().Count(), 2);
    EXPECT_EQ(Global()._pKeyList()[0]._valueType, EValueType::INT);

    // A list written back unchanged by a load is the same text.
    Global().Load();
    EXPECT_EQ(StoredText("SDGKLK"), "a:INT;SDGKLK:STRING");
}

TEST_F(SaveDataGroupTest, UnlistedKeysAreAdoptedAsUnknownAndRetypedSilently) {
    Global().SetInt("a", 1);
    Store().SetInt("c", 5);  // written by other means
    // The read finds c in the store though the list does not name it, and adds an entry. A plain
    // read can therefore rewrite the stored list.
    EXPECT_EQ(Global().GetInt("c", 0), 5);
    EXPECT_EQ(StoredText("SDGKLK"), "a:INT;SDGKLK:STRING;c:UNKNOWN");
    // UNKNOWN to a real type is no change of the list.
    Global().SetInt("c", 6);
    EXPECT_EQ(StoredText("SDGKLK"), "a:INT;SDGKLK:STRING;c:UNKNOWN");
    // From here the entry in memory says INT while the stored text still says UNKNOWN. They agree
    // again once another change makes the group write the list.
    EXPECT_EQ(Global()._pKeyList().Entries().back()->_valueType, EValueType::INT);

    // HasKey and DeleteKey adopt too; that change also writes c's new type.
    Store().SetString("d", "v");
    EXPECT_TRUE(Global().HasKey("d"));
    EXPECT_EQ(StoredText("SDGKLK"), "a:INT;SDGKLK:STRING;c:INT;d:UNKNOWN");
    Store().SetFloat("e", 1.0f);
    // The key is adopted and then removed, so the list ends with the text it had before. Without
    // adoption the stored value would be out of the group's reach.
    Global().DeleteKey("e");
    EXPECT_FALSE(Store().HasKey("e"));
    EXPECT_EQ(StoredText("SDGKLK"), "a:INT;SDGKLK:STRING;c:INT;d:UNKNOWN");
}

TEST_F(SaveDataGroupTest, TypeMismatchLogsAndMovesTheKeyToTheEnd) {
    Global().SetInt("a", 1);
    Global().SetInt("b", 2);
    log_.Clear();
    // The list holds a, SDGKLK, b here. The INT entry for a is taken out and a STRING entry is
    // appended, which gives SDGKLK, b, a.
    Global().SetString("a", "text");
    EXPECT_EQ(log_.Messages(platform::LogType::Error),
              std::vector<std::string>{
                  "[SaveDataGroup(global)] EnsureKeyData: Value type mismatch for key: a(INT != "
                  "STRING)"});
    EXPECT_EQ(StoredText("SDGKLK"), "SDGKLK:STRING;b:INT;a:STRING");
    // A mismatch is logged as an error but does not stop the write.
    EXPECT_EQ(StoredText("a"), "text");
}

TEST_F(SaveDataGroupTest, ReadsDoNotCheckTheRecordedType) {
    Global().SetInt("a", 7);
    // The stored 7 is read as a bool and any type check would have failed it; being nonzero, it
    // gives true over the default false.
    EXPECT_TRUE(Global().GetBool("a", false));
    EXPECT_EQ(Global().GetString("a", "d"), "d");  // the store has no text for an int entry
    EXPECT_EQ(Global().GetInt("missing", 3), 3);
    EXPECT_EQ(Global().GetString("missing", std::nullopt), std::nullopt);
}

TEST_F(SaveDataGroupTest, KeysTheListTextCannotCarryStayOutOfIt) {
    struct Case {
        const char* key;
    };
    // The colon parts a key from its type and the semicolon parts entries, so a key holding either
    // would break the text when it is read back.
    for (const Case& c : {Case{"a:b"}, Case{"a;b"}}) {
        SCOPED_TRACE(c.key);
        // The text expected below is that of a new group's first list, so neither the store nor
        // the group may carry anything over from the previous case.
        Restart();
        log_.Clear();
        Global().SetInt("k", 1);
        Global().SetInt(c.key, 9);
        EXPECT_TRUE(
            log_.Contains(std::string("[SaveDataGroup(global)] Invalid save data key: ") + c.key));
        // The value is stored although the key is reported as invalid; only the list entry is
        // withheld.
        EXPECT_EQ(Store().GetInt(c.key), 9);
        EXPECT_EQ(StoredText("SDGKLK"), "k:INT");
        // Readable by adoption while it lives and after a reload; the list stays parseable.
        EXPECT_EQ(Global().GetInt(c.key, 0), 9);
        Global().Load();
        EXPECT_EQ(Global().GetInt(c.key, 0), 9);
        EXPECT_EQ(Global().GetInt("k", 0), 1);
        EXPECT_EQ(StoredText("SDGKLK"), "k:INT");
        // Deleting works without a list entry, because the key is looked up in the store itself.
        Global().DeleteKey(c.key);
        EXPECT_FALSE(Store().HasKey(c.key));
    }
    EXPECT_FALSE(SaveDataGroup::ValidateKey("a:b"));
    EXPECT_TRUE(SaveDataGroup::ValidateKey("a_b"));
}

TEST_F(SaveDataGroupTest, CallersCannotWriteTheKeyListKey) {
    Global().SetInt("a", 1);
    log_.Clear();
    Global().SetString("SDGKLK", "junk");
    Global().SetInt("SDGKLK", 3);
    // Both calls are refused by the key's name, whichever type they write, even the STRING that
    // the list itself has.
    EXPECT_EQ(log_.Count("[SaveDataGroup(global)] Invalid save data key: SDGKLK"), 2u);
    EXPECT_EQ(StoredText("SDGKLK"), "a:INT");
    // Had either write gone through, this load would have read a broken list and lost a.
    Global().Load();
    EXPECT_EQ(Global().GetInt("a", 0), 1);
}

TEST_F(SaveDataGroupTest, DeleteAllRemovesEveryListedKeyAndTheList) {
    Global().SetInt("a", 1);
    Global().SetString("b", "x");
    Global().DeleteAll();
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_FALSE(Store().HasKey("b"));
    EXPECT_FALSE(Store().HasKey("SDGKLK"));
    int count = -1;
    Global().CountKeys(count);
    EXPECT_EQ(count, 0);
    // Loading with no stored list must not create one, so the key is still absent afterwards.
    Global().Load();
    EXPECT_EQ(Global()._pKeyList().Count(), 0);
    EXPECT_FALSE(Store().HasKey("SDGKLK"));
}

TEST_F(SaveDataGroupTest, AGroupOnNoBackend) {
    SaveDataGroup group("none", Params::NO_BACKEND);
    EXPECT_FALSE(group._pHasLoaded());
    log_.Clear();
    // A read falls back to its default without logging, which is why the errors compared below
    // come from the three writes alone.
    EXPECT_EQ(group.GetInt("k", 4), 4);
    group.SetInt("k", 1);
    group.SetString("s", "x");
    group.SetDateTime("t", platform::DateTime(2024, 3, 5));
    EXPECT_EQ(log_.Messages(platform::LogType::Error),
              (std::vector<std::string>{"[SaveDataGroup(none)] SetInt( k ): No backend",
                                        "[SaveDataGroup(none)] SetString( s ): No backend",
                                        "[SaveDataGroup(none)] SetDateTime( t ): No backend"}));
    EXPECT_FALSE(group.HasKey("k"));
    std::vector<bool> results;
    int saveResultEvents = 0;
    // A true result adds 100 and a false one adds 1, so a final sum of 1 proves one event, and
    // that it carried false.
    group._OnSaveResult().Add([&](bool ok) { saveResultEvents += ok ? 100 : 1; });
    group.Save([&](bool ok) { results.push_back(ok); });
    group.Load([&](bool ok) { results.push_back(ok); });
    // Without a back-end a save reports false but a load reports true, and both answer before the
    // call returns. The true does not mean data was loaded: the group still says it has not.
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(saveResultEvents, 1);
    EXPECT_EQ(group._pKeyList().Count(), 0);
    EXPECT_FALSE(group._pHasLoaded());
}

TEST_F(SaveDataGroupTest, SaveRaisesItsEventBeforeTheBackendSaves) {
    auto backend = std::make_shared<MemorySaveBackend>();
    SaveDataGroup group("G", Params::NonDefaultBackend(backend, true));
    EXPECT_TRUE(group._pHasLoaded());  // a back-end that answers at once loads in the ctor
    bool writtenAtSave = false;
    // The handler writes into the group while the save is starting; the value has to reach the
    // back-end before that save completes.
    group._OnSave().Add([&] { group.SetInt("late", 3); });
    // Set only after the constructor; from now on the save stays open until CompleteSaves, which
    // lets the test look at the state in between.
    backend->asyncSave = true;
    group.Save([&](bool) { writtenAtSave = backend->HasKey("G_late"); });
    EXPECT_TRUE(group._pIsSaving());
    EXPECT_TRUE(backend->HasKey("G_late"));
    backend->CompleteSaves(true);
    EXPECT_TRUE(writtenAtSave);
    EXPECT_FALSE(group._pIsSaving());
}

TEST_F(SaveDataGroupTest, StoredListsAreReadLeniently) {
    struct Case {
        const char* list;
        const char* expectedList;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        // Listed twice with different types: one mismatch, the later type wins.
        // The rewrite that closes the load adopts "SDGKLK" in a nested call, so it stores the
        // text made before that, without the entry.
        {"a:INT;a:STRING",
         "a:STRING",
         {"[SaveDataGroup(global)] EnsureKeyData: Value type mismatch for key: a(INT != STRING)"}},
        // An unknown type name is dropped.
        {"a:INT;x:WEIRD",
         "a:INT",
         {"[SaveDataGroup(global)] DeserializeKeyList: Failed to find value type data for "
          "deserialized value type: WEIRD"}},
        // A pair that does not split in two is dropped by the serializer.
        {"a:INT;b:c:INT",
         "a:INT",
         {"[SimpleDataSerializer] DeserializeKeyValue: Failed to split key-value: b:c:INT, "
          "sep=:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Store().DeleteAll();
        // Both a and x exist in the store, so a load cannot drop them as missing keys. When x
        // disappears, its type name is the reason.
        Store().SetInt("a", 1);
        Store().SetInt("x", 1);
        Store().SetString("SDGKLK", c.list);
        log_.Clear();
        // Global is the same group in each round. Its list is rebuilt from the stored text, since
        // nothing from an earlier round shows up in the result.
        Global().Load();
        EXPECT_EQ(log_.Messages(platform::LogType::Error), c.errors);
        EXPECT_EQ(StoredText("SDGKLK"), c.expectedList);
    }
}

TEST_F(SaveDataGroupTest, BackendParamsCompareResolvedBackends) {
    auto memory = std::make_shared<MemorySaveBackend>("Mem");
    const auto& store = Facade::_pDefaultBackend();
    // The default is resolved to the store before comparing, so naming that same store outright
    // gives equal parameters.
    EXPECT_TRUE(Params::Equals(Params::DEFAULT_GROUP, Params::NonDefaultBackend(store, true)));
    EXPECT_FALSE(Params::Equals(Params::DEFAULT_GROUP, Params::DEFAULT_GLOBAL));
    EXPECT_TRUE(Params::Equals(Params::NO_BACKEND, Params::NULL_));
    EXPECT_FALSE(Params::Equals(Params::NonDefaultBackend(memory, true), Params::DEFAULT_GROUP));
    EXPECT_EQ(Params::DEFAULT_GROUP.ToString(), "default");
    EXPECT_EQ(Params::NonDefaultBackend(memory, false).ToString(), "Mem");
    EXPECT_EQ(Params::NULL_.ToString(), "null");

    Params params = Params::DefaultBackend(true);
    // Setting a back-end also switches the default off. Switching the default on again below makes
    // the getter return the default store instead of the one set here.
    params._pBackend(memory);
    EXPECT_FALSE(params._pUseDefaultBackend());
    params._pUseDefaultBackend(true);
    EXPECT_EQ(params._pBackend(), store);
}

TEST_F(SaveDataGroupTest, ValueTypeNamesRoundTrip) {
    for (EValueType type :
         {EValueType::UNKNOWN, EValueType::NULL_, EValueType::INT, EValueType::FLOAT,
          EValueType::STRING, EValueType::BOOL, EValueType::LONG, EValueType::ULONG,
          EValueType::DOUBLE, EValueType::DATE_TIME}) {
        EValueType parsed{};
        ASSERT_TRUE(SaveDataGroup::TryParseEValueType(SaveDataGroup::EValueTypeName(type), parsed));
        EXPECT_EQ(parsed, type);
    }
    EXPECT_EQ(SaveDataGroup::EValueTypeName(EValueType::NULL_), "NULL");
    // NULL has a name that can be parsed, yet no value type data, so a caller looking it up must
    // expect a null pointer.
    EXPECT_EQ(SaveDataGroup::GetValueTypeData(EValueType::NULL_), nullptr);
    EXPECT_EQ(SaveDataGroup::GetValueTypeData(std::string("int")), nullptr);  // case matters
    ASSERT_NE(SaveDataGroup::GetValueTypeData(std::string("DATE_TIME")), nullptr);
    EXPECT_EQ(static_cast<int>(EValueType::DATE_TIME), 8);
    EXPECT_EQ(static_cast<int>(EValueType::UNKNOWN), -1);
}

}  // namespace
