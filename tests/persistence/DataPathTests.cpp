/*
 * Covers paths such as a.b[2].c from text to use. The first tests parse, join, cut and shorten
 * paths, and compare the canonical text with the element and index lists behind it. The later ones
 * walk a small registered object graph through the extension functions, which read a value, write
 * one or find a type by following a path step by step. A step that cannot be taken gives an empty
 * result or leaves the graph unchanged.
 */
#include "persistence/DataPath.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/DataPathExtensions.h"
#include "platform/core/Boxed.h"

using platform::Boxed;
using platform::TypeOf;
using ZarvikEngine::DataPath;
using ZarvikEngine::DataPathExtensions;

namespace {

struct DpItem {
    std::string name;
};
struct DpRoot {
    std::vector<std::shared_ptr<DpItem>> items;
    int count = 0;
};

}  // namespace

// The walk tests address members by the names registered here, so a renamed string breaks paths
// such as items[1].name.
VEMLAK_REGISTER_TYPE(DpItem, "DpItem", "Tests.DpItem") {
    type.Member("name", &DpItem::name);
}
VEMLAK_REGISTER_TYPE(DpRoot, "DpRoot", "Tests.DpRoot") {
    type.Member("items", &DpRoot::items).Member("count", &DpRoot::count);
}

namespace {

using Indices = std::vector<std::optional<int>>;
using Names = std::vector<std::string>;

TEST(DataPathTest, ParsingGivesNamesIndicesAndTheCanonicalText) {
    struct Case {
        std::string text;
        Names elements;
        Indices indices;
        std::string canonical;
    };
    const auto none = std::nullopt;
    // A numeric element is an index whether it is bracketed or follows a dot, so a.2 becomes a[2]
    // and a.03 becomes a[3]. The number 99999999999 does not fit an int and remains a name. Blanks
    // around parts and empty parts between dots disappear.
    for (const Case& c : std::vector<Case>{
             {"a.b[2].c", {"a", "b", "2", "c"}, {none, none, 2, none}, "a.b[2].c"},
             {"a . b [ 3 ]", {"a", "b", "3"}, {none, none, 3}, "a.b[3]"},
             {"a..b", {"a", "b"}, {none, none}, "a.b"},
             {"[0][1]", {"0", "1"}, {0, 1}, "[0][1]"},
             {"a.2", {"a", "2"}, {none, 2}, "a[2]"},
             {"a[-1]", {"a", "-1"}, {none, -1}, "a[-1]"},
             {"a.03", {"a", "3"}, {none, 3}, "a[3]"},
             {"a.99999999999", {"a", "99999999999"}, {none, none}, "a.99999999999"},
             {"", {}, {}, ""},
         }) {
        const DataPath path(c.text);
        EXPECT_EQ(path._pElements(), c.elements) << c.text;
        EXPECT_EQ(path._pIndices(), c.indices) << c.text;
        EXPECT_EQ(path._pFullPath(), c.canonical) << c.text;
        EXPECT_EQ(path.ToString(), c.canonical);
    }
}

TEST(DataPathTest, RemoveLastMakesTheTextFromTheElementsThatStay) {
    DataPath path("a.b[2]");
    path.RemoveLast();
    EXPECT_EQ(path._pFullPath(), "a.b");
    path.RemoveLast();
    EXPECT_EQ(path._pFullPath(), "a");
    path.RemoveLast();
    EXPECT_TRUE(path._pIsEmpty());
    EXPECT_EQ(path._pFullPath(), "");
    // Removing from an empty path does nothing and does not throw.
    path.RemoveLast();  // nothing left to remove
    EXPECT_TRUE(path._pIsEmpty());

    // An element added whole may hold a separator; removing it leaves the rest intact.
    DataPath added("a");
    added.Add("x.y");
    added.Add(std::string("[odd]"), std::nullopt);
    EXPECT_EQ(added._pFullPath(), "a.x.y.[odd]");
    added.RemoveLast();
    EXPECT_EQ(added._pFullPath(), "a.x.y");
    // One removal takes x.y away whole: the element list decides what goes, not the last dot in
    // the text.
    added.RemoveLast();
    EXPECT_EQ(added._pFullPath(), "a");
    EXPECT_EQ(added._pElements(), Names{"a"});
}

TEST(DataPathTest, SubpathsCombinationsAndParents) {
    const DataPath path("a.b[2].c");
    EXPECT_EQ(path.Subpath(1)->_pFullPath(), "b[2].c");
    EXPECT_EQ(path.Subpath(1, 1)->_pFullPath(), "b");
    // Only one element is left from position 3, so a count of 5 is cut to what exists. A start
    // past the end gives an empty path, but a negative start throws.
    EXPECT_EQ(path.Subpath(3, 5)->_pFullPath(), "c");
    EXPECT_EQ(path.Subpath(9)->_pFullPath(), "");
    EXPECT_THROW(path.Subpath(-1), std::out_of_range);

    EXPECT_EQ(DataPath::Combine(path, "d[4]")._pFullPath(), "a.b[2].c.d[4]");
    // An int is appended as an index and so shows in brackets, unlike the text elements.
    EXPECT_EQ(DataPath::Combine(path, 7)._pFullPath(), "a.b[2].c[7]");
    EXPECT_EQ(DataPath::Combine(DataPath(0), path)._pFullPath(), "[0].a.b[2].c");
    EXPECT_EQ(DataPath::GetParent(path)._pFullPath(), "a.b[2]");
    // Combining and taking the parent return new paths; the operand keeps its four elements.
    EXPECT_EQ(path._pFullPath(), "a.b[2].c");

    DataPath self("x");
    // Source and target are the same path, so the add must not run on over the elements it
    // appends: x becomes x.x, once.
    self.Add(self);
    EXPECT_EQ(self._pFullPath(), "x.x");
    // The cast selects the overload that takes a path; a null one adds nothing.
    self.Add(static_cast<const ZarvikEngine::IDataPathReadOnly*>(nullptr));
    EXPECT_EQ(self._pFullPath(), "x.x");
}

TEST(DataPathTest, LastElementAndIndexOfAnEmptyPathAreNone) {
    const DataPath empty;
    EXPECT_EQ(DataPathExtensions::GetLastElement(empty), std::nullopt);
    EXPECT_EQ(DataPathExtensions::GetLastIndex(empty), std::nullopt);
    // The last element of a[2] is available in both forms, as the text 2 and as the number 2.
    EXPECT_EQ(DataPathExtensions::GetLastElement(DataPath("a[2]")), "2");
    EXPECT_EQ(DataPathExtensions::GetLastIndex(DataPath("a[2]")), 2);
    EXPECT_EQ(DataPathExtensions::GetLastIndex(DataPath("a.b")), std::nullopt);
}

// Gives each walk test a root with two items, first and second, and a count of 0.
class DataPathWalkTest : public ::testing::Test {
protected:
    DataPathWalkTest() {
        root_->items.push_back(std::make_shared<DpItem>(DpItem{"first"}));
        root_->items.push_back(std::make_shared<DpItem>(DpItem{"second"}));
    }
    std::shared_ptr<DpRoot> root_ = std::make_shared<DpRoot>();
    // The box shares the root rather than copying it, so a write through a path can be checked
    // directly on root_.
    Boxed box_ = Boxed::Share(root_);
};

TEST_F(DataPathWalkTest, GetValueStepsThroughMembersAndElements) {
    const Boxed name = DataPathExtensions::GetValue(DataPath("items[1].name"), box_);
    ASSERT_NE(name.As<std::string>(), nullptr);
    EXPECT_EQ(*name.As<std::string>(), "second");
    // A list has no member "name", and an index outside it is a failed step.
    for (const char* failing : {"items.name", "items[2].name", "items[-1]", "count[0]", "nope"})
        EXPECT_TRUE(DataPathExtensions::GetValue(DataPath(failing), box_).isNone()) << failing;
    // With no steps to take, the result is the starting box itself, not a copy of it.
    EXPECT_TRUE(DataPathExtensions::GetValue(DataPath(), box_).SameInstance(box_));
}

TEST_F(DataPathWalkTest, SetValueWritesOnlyWhereEveryStepSucceeds) {
    DataPathExtensions::SetValue(DataPath("items[0].name"), box_,
                                 Boxed::Of(std::string("renamed")));
    EXPECT_EQ(root_->items[0]->name, "renamed");
    DataPathExtensions::SetValue(DataPath("count"), box_, Boxed::Of(5));
    EXPECT_EQ(root_->count, 5);

    auto replacement = std::make_shared<DpItem>(DpItem{"new"});
    // Here the last step is an index, so the list slot itself is replaced; the comparison below is
    // of pointers, not of names.
    DataPathExtensions::SetValue(DataPath("items[1]"), box_, Boxed::Share(replacement));
    EXPECT_EQ(root_->items[1], replacement);

    // The list has two items, so items[2] is one past the end: writing there must not append,
    // which the size check confirms.
    for (const char* failing : {"items[5].name", "items[2]", "items.name", "missing.name", "nope"})
        DataPathExtensions::SetValue(DataPath(failing), box_, Boxed::Of(std::string("x")));
    EXPECT_EQ(root_->items.size(), 2u);
    EXPECT_EQ(root_->items[0]->name, "renamed");
    EXPECT_EQ(root_->items[1]->name, "new");
}

TEST_F(DataPathWalkTest, GetTypeWalksTheTypes) {
    // No object is involved, only types, so the index 0 needs no existing item; it just steps from
    // the list type to its element type.
    EXPECT_EQ(DataPathExtensions::GetType(DataPath("items[0].name"), TypeOf<DpRoot>()),
              TypeOf<std::string>());
    EXPECT_EQ(DataPathExtensions::GetType(DataPath("items[0]"), TypeOf<DpRoot>()),
              TypeOf<DpItem>());
    EXPECT_EQ(DataPathExtensions::GetType(DataPath("items"), TypeOf<DpRoot>())->name,
              "List<DpItem>");
    // An int has no element type, so the walk ends with null, as it does for an unknown member.
    EXPECT_EQ(DataPathExtensions::GetType(DataPath("count[0]"), TypeOf<DpRoot>()), nullptr);
    EXPECT_EQ(DataPathExtensions::GetType(DataPath("nope.x"), TypeOf<DpRoot>()), nullptr);
}

}  // namespace
