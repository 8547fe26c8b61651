/*
 * Tests wrappers that hold a typed list or dictionary in memory and keep it as one text entry of
 * the save data. Parse functions given to the constructor turn stored pieces into items, and a
 * facade save turns the items back into text. A wrapper joins the facade's events when it is first
 * used and leaves them when it is destroyed. The order therefore matters: the facade's load
 * replaces what a wrapper held before it, and changes not yet saved when the wrapper goes are
 * lost.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/SaveDataDictionary.h"
#include "persistence/SaveDataFacade.h"
#include "persistence/SaveDataList.h"
#include "persistence/SaveDataTestSupport.h"
#include "platform/text/InvariantText.h"

namespace {

using ZarvikEngine::SaveData::SaveDataDictionary;
using ZarvikEngine::SaveData::SaveDataFacade;
using ZarvikEngine::SaveData::SaveDataList;

// Accepts whatever it is given, so tests built on it cannot meet a parse error.
bool ParseText(const std::string& str, std::string& out) {
    out = str;
    return true;
}
bool ParseInt(const std::string& str, int& out) {
    return platform::InvariantText::TryParseInt(str, out);
}
// Never yields nullopt: the text null would come out as a four-letter string. The one test that
// uses it only saves.
bool ParseOptionalText(const std::string& str, std::optional<std::string>& out) {
    out = str;
    return true;
}

using TextList = SaveDataList<std::string>;
using IntList = SaveDataList<int>;
using IntDictionary = SaveDataDictionary<int, int>;
using TextDictionary = SaveDataDictionary<std::string, std::string>;

class SaveDataListTest : public SaveDataTest {
protected:
    // What the first app-open does.
    static void FacadeLoad() { SaveDataFacade::Load(); }

    std::vector<std::string> Errors() const { return log_.Messages(platform::LogType::Error); }
};

TEST_F(SaveDataListTest, ItemTextsAsSaved) {
    SaveDataFacade::SetString("emptied", std::string("a;"));
    FacadeLoad();
    TextList emptied("emptied", &ParseText);
    // The loaded text a; gave one item. Removing it makes the text differ from the loaded one, so
    // the save writes it and the key stays in the store, unlike the next list's.
    emptied.Clear();
    // A list that never held anything keeps its key absent: the text equals the cached
    // default, so nothing is written.
    TextList empty("empty", &ParseText);
    EXPECT_EQ(empty.Count(), 0);
    TextList text("text", &ParseText);
    text.Add("a");
    text.Add("b");
    SaveDataList<std::optional<std::string>> nullable("nullable", &ParseOptionalText);
    nullable.Add(std::string("x"));
    // An item without a value is written as the word null, followed by the separator like any
    // other item.
    nullable.Add(std::nullopt);
    IntDictionary counts("counts", &ParseInt, &ParseInt);
    counts.Add(3, 2);
    counts.Add(5, 1);
    // This list ends its items with # and lives in a group of its own, so 1 and -2 are saved as
    // 1#-2# under the group's prefix.
    SaveDataList<int> hashed("hashed", &ParseInt, nullptr, u'#', "null",
                             SaveDataFacade::CreateSaveDataGroup("AnSyPeSu"));
    hashed.Add(1);
    hashed.Add(-2);

    SaveDataFacade::Save();
    EXPECT_EQ(StoredText("emptied"), "");
    EXPECT_FALSE(Store().HasKey("empty"));
    EXPECT_EQ(StoredText("text"), "a;b;");
    EXPECT_EQ(StoredText("nullable"), "x;null;");
    EXPECT_EQ(StoredText("counts"), "3:2;5:1;");
    EXPECT_EQ(StoredText("AnSyPeSu_hashed"), "1#-2#");
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(SaveDataListTest, StoredTextsAsLoaded) {
    struct Case {
        const char* text;
        std::vector<int> items;
        std::vector<std::string> errors;
    };
    // The pieces of 1;;x; are 1, an empty one and x. The empty piece is skipped without an error
    // but keeps its number, so x is reported as item 2. A piece that fails to parse still adds the
    // default 0, which gives 1, 0.
    const std::vector<Case> cases = {
        {"", {}, {}},
        {"1;2", {1, 2}, {}},  // no separator behind the last item
        {"1;;x;", {1, 0}, {"[SaveDataList] LoadList: Failed to parse item 2: x"}},
        {"null;4;", {0, 4}, {"[SaveDataList] LoadList: Failed to parse item 0: null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Restart();
        SaveDataFacade::SetString("list", std::string(c.text));
        FacadeLoad();
        log_.Clear();
        IntList list("list", &ParseInt);
        // Iterating is the wrapper's first use, so the errors of loading are compared only after
        // it.
        EXPECT_EQ(std::vector<int>(list.begin(), list.end()), c.items);
        EXPECT_EQ(Errors(), c.errors);
    }
}

TEST_F(SaveDataListTest, ItemsAddedBeforeTheFirstLoadAreReplacedByIt) {
    SaveDataFacade::SetString("list", std::string("a;b;"));
    TextList list("list", &ParseText);
    // The item is held in memory only, but this use ties the wrapper to the facade, so the load
    // below reaches it and swaps in the stored items.
    list.Add("early");
    EXPECT_EQ(list.Count(), 1);
    FacadeLoad();
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{"a", "b"}));
}

TEST_F(SaveDataListTest, AnUnusedWrapperDoesNothing) {
    FacadeLoad();
    // Others may already listen to the facade, so the tests compare with this count and not with
    // zero.
    const std::size_t saveHandlers = SaveDataFacade::_pOnSave().Count();
    {
        TextList unused("unused", &ParseText);
        EXPECT_EQ(SaveDataFacade::_pOnSave().Count(), saveHandlers);
        // The save runs while the wrapper is still alive; as it was never used, it has nothing
        // registered and writes nothing.
        SaveDataFacade::Save();
    }
    EXPECT_FALSE(Store().HasKey("unused"));
}

TEST_F(SaveDataListTest, ADestroyedWrapperLeavesTheFacadeEvents) {
    FacadeLoad();
    const std::size_t saveHandlers = SaveDataFacade::_pOnSave().Count();
    const std::size_t loadedHandlers = SaveDataFacade::_pOnLoaded().Count();
    {
        IntDictionary dictionary("d", &ParseInt, &ParseInt);
        dictionary.Add(1, 1);
        TextList list("l", &ParseText);
        list.Add("x");
        // One save handler for each of the two wrappers, both used by now.
        EXPECT_EQ(SaveDataFacade::_pOnSave().Count(), saveHandlers + 2);
    }
    EXPECT_EQ(SaveDataFacade::_pOnSave().Count(), saveHandlers);
    EXPECT_EQ(SaveDataFacade::_pOnLoaded().Count(), loadedHandlers);
    // Raises both events after the wrappers are gone. A handler left behind would run on a
    // destroyed object.
    SaveDataFacade::Save();
    FacadeLoad();
    // Destroying a wrapper does not write it: the pair added above was never saved.
    EXPECT_FALSE(Store().HasKey("d"));
}

TEST_F(SaveDataListTest, DictionaryChangesReachTheStoredText) {
    FacadeLoad();
    {
        IntDictionary counts("LeLo", std::string("AnSyPeSu"), &ParseInt, &ParseInt);
        counts.Add(3, 2);
        counts.Set(5, 1);
        counts.Set(3, 9);  // replaced in its place
        SaveDataFacade::Save();
        EXPECT_EQ(StoredText("AnSyPeSu_LeLo"), "3:9;5:1;");
        // Add refuses a key that is present, where Set replaces its value. Neither this failure
        // nor the lookup of a missing key changes the pairs.
        EXPECT_THROW(counts.Add(5, 0), std::invalid_argument);
        EXPECT_THROW(counts.At(4), std::out_of_range);
        EXPECT_EQ(counts.Count(), 2);
    }
    // A new wrapper reads the stored text, as after a restart.
    IntDictionary counts("LeLo", std::string("AnSyPeSu"), &ParseInt, &ParseInt);
    EXPECT_EQ(counts.At(3), 9);
    EXPECT_EQ(counts.Keys(), (std::vector<int>{3, 5}));
    EXPECT_FALSE(counts.Remove(std::make_pair(3, 8)));  // the value must match too
    EXPECT_TRUE(counts.Remove(3));
    int value = 0;
    // Reports a missing key by its result, where At throws.
    EXPECT_FALSE(counts.TryGetValue(3, value));
    SaveDataFacade::Save();
    EXPECT_EQ(StoredText("AnSyPeSu_LeLo"), "5:1;");
}

TEST_F(SaveDataListTest, StoredDictionaryTextsAsLoaded) {
    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> pairs;
        std::vector<std::string> errors;
    };
    // Items are numbered from 0 in the messages. One bad piece can log twice: x:1 fails to parse,
    // and its default key 0 then meets the 0 from 0:5.
    const std::vector<Case> cases = {
        // A failed item still adds the default pair.
        {"7;3:1;", {{0, 0}, {3, 1}}, {"[SaveDataList] LoadList: Failed to parse item 0: 7"}},
        // A repeated key keeps the first pair, and loading goes on.
        {"3:1;3:2;4:4;",
         {{3, 1}, {4, 4}},
         {"[SaveDataList] LoadList: Failed to add item 1: 3:2: An item with the same key has "
          "already been added. Key: 3"}},
        // The default pair of a failed item can collide too.
        {"0:5;x:1;",
         {{0, 5}},
         {"[SaveDataList] LoadList: Failed to parse item 1: x:1",
          "[SaveDataList] LoadList: Failed to add item 1: x:1: An item "
          "with the same key has already been added. Key: 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Restart();
        SaveDataFacade::SetString("d", std::string(c.text));
        FacadeLoad();
        log_.Clear();
        IntDictionary dictionary("d", &ParseInt, &ParseInt);
        // Copied in iteration order, so the comparison also checks that pairs keep the order of
        // the text.
        const std::vector<std::pair<int, int>> pairs(dictionary.begin(), dictionary.end());
        EXPECT_EQ(pairs, c.pairs);
        EXPECT_EQ(dictionary.Count(), static_cast<int>(c.pairs.size()));
        EXPECT_EQ(Errors(), c.errors);
    }
}

TEST_F(SaveDataListTest, AValueTextMayHoldTheKeyValueSeparator) {
    SaveDataFacade::SetString("t", std::string("k:a:b;"));
    FacadeLoad();
    TextDictionary dictionary("t", &ParseText, &ParseText);
    // Only the first colon splits, so k:a:b gives the key k and the value a:b. The key list of a
    // save data group is stricter and drops an entry with a second colon.
    EXPECT_EQ(dictionary.At("k"), "a:b");
    dictionary.Set("k", "c:d");
    SaveDataFacade::Save();
    EXPECT_EQ(StoredText("t"), "k:c:d;");
}

TEST_F(SaveDataListTest, DeleteEmptiesTheWrapperAndTheStore) {
    SaveDataFacade::SetString("l", std::string("a;b;"));
    FacadeLoad();
    TextList list("l", &ParseText);
    EXPECT_EQ(list.Count(), 2);
    // Takes effect in the store at once, with no save in between.
    list.Delete();
    EXPECT_FALSE(Store().HasKey("l"));
    EXPECT_EQ(list.Count(), 0);
    // With the entry gone, a load has nothing to bring back and the list stays empty.
    FacadeLoad();
    EXPECT_EQ(list.Count(), 0);

    IntDictionary dictionary("d", &ParseInt, &ParseInt);
    dictionary.Add(1, 2);
    SaveDataFacade::Save();
    dictionary.Delete();
    EXPECT_FALSE(dictionary.ContainsKey(1));
    EXPECT_FALSE(Store().HasKey("d"));
}

TEST_F(SaveDataListTest, ListOperations) {
    FacadeLoad();
    IntList list("l", &ParseInt);
    list.Add(1);
    list.Add(3);
    // The items run 1, 2, 3 after this insert, then 0, 2, 3 after the write through the index, 0,
    // 3 after Remove takes the value 2, and just 3 after RemoveAt takes position 0.
    list.Insert(1, 2);
    EXPECT_EQ(list.IndexOf(3), 2);
    EXPECT_TRUE(list.Contains(2));
    list[0] = 0;
    EXPECT_TRUE(list.Remove(2));
    list.RemoveAt(0);
    EXPECT_THROW(list.RemoveAt(5), std::out_of_range);
    // The target already has room for the offset plus the items. Position 0 keeps its -1, which
    // shows that copying starts at the offset.
    std::vector<int> copy(2, -1);
    list.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::vector<int>{-1, 3}));
    SaveDataFacade::Save();
    EXPECT_EQ(StoredText("l"), "3;");
}

}  // namespace
