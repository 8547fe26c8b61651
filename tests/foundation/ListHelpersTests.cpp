/*
 * Checks the list helpers, the shuffles and the read-only list wrapper against small lists with
 * exact results. Random helpers run under a ScriptedRandom, whose entries give the lower bound,
 * the exclusive upper bound and the value to hand out; AllDrawnAndNoMore then confirms that the
 * draws matched the script. Where no draw may happen, a NoDraw object compares the generator's
 * state before and after. Many tests also compare the inputs afterwards, since a helper that
 * returns a new list or rejects its arguments must leave them unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedRandom.h"
#include "foundation/ListHelpers.h"
#include "foundation/ReadOnlyListWrapper.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"

using CE = CollectionExtensions;
using Ints = std::vector<int>;
using platform::Random;

namespace {

// The source is left exactly where it was: nothing was drawn.
class NoDraw {
public:
    // Takes the snapshot at construction, so the object has to be declared before the calls being
    // checked. Held compares it with the state at the moment of asking.
    NoDraw() : before_(Random::state()) {}
    bool Held() const { return Random::state() == before_; }

private:
    Random::State before_;
};

}  // namespace

// ---- Random picks, with the draws scripted ----

struct PickCase {
    Ints list;
    int draw;  // in [0, count)
    int expected;
};

TEST(CollectionExtensionsRandomTest, GetRandomTakesTheDrawnIndex) {
    for (const PickCase& c : std::vector<PickCase>{{{10, 20, 30, 40}, 0, 10},
                                                   {{10, 20, 30, 40}, 3, 40},
                                                   {{10, 20, 30}, 1, 20},
                                                   {{7}, 0, 7}}) {
        // The script expects one draw over [0, size). For {10, 20, 30, 40} the entry is {0, 4, 3},
        // and index 3 gives 40.
        ScriptedRandom script({{0, static_cast<int>(c.list.size()), c.draw}});
        EXPECT_EQ(CE::GetRandom(c.list), c.expected);
        EXPECT_TRUE(script.AllDrawnAndNoMore());
    }
}

TEST(CollectionExtensionsRandomTest, EmptyListsGiveTheDefaultWithoutADraw) {
    Ints empty;
    NoDraw noDraw;
    EXPECT_EQ(CE::GetRandom(empty), 0);
    // The type of the second argument picks the overload: a bool asks for removal, while an int
    // names a value to leave out.
    EXPECT_EQ(CE::GetRandom(empty, true), 0);
    EXPECT_EQ(CE::GetRandom(empty, 5), 0);
    // None of 1, 3 and 5 is even, so the set of matches is empty and gives the same default as an
    // empty list.
    EXPECT_EQ(CE::GetRandom(Ints{1, 3, 5}, CE::Predicate<int>([](int v) { return v % 2 == 0; })),
              0);
    std::vector<const char*> none;
    EXPECT_EQ(CE::GetRandom(none), nullptr);
    EXPECT_EQ(CE::First(empty), 0);
    EXPECT_EQ(CE::Last(empty), 0);
    EXPECT_TRUE(noDraw.Held());
}

struct ExcludingCase {
    const char* name;
    Ints list;
    int excluding;
    std::vector<ScriptedRandom::Draw> draws;
    int expected;
};

TEST(CollectionExtensionsRandomTest, GetRandomExcludingCountsOnFromTheExcludedPosition) {
    // Traced for {1, 2, 3, 4} without 2: i is 1, so r = 2 gives (1 + 1 + 2) mod 4 = 0, the element
    // 1. For {7, 3, 7} without 7, r = 1 gives index 2, which is the second 7, because a position
    // is excluded and not a value. An absent value leaves no position to skip, so the draw covers
    // the full count.
    const std::vector<ExcludingCase> cases{
        // (i + 1 + r) mod count, i the first index of the excluded value, r in [0, count - 1).
        {"r0 after index 1", {1, 2, 3, 4}, 2, {{0, 3, 0}}, 3},
        {"r1 after index 1", {1, 2, 3, 4}, 2, {{0, 3, 1}}, 4},
        {"wraps to the front", {1, 2, 3, 4}, 2, {{0, 3, 2}}, 1},
        {"last excluded wraps", {1, 2, 3, 4}, 4, {{0, 3, 0}}, 1},
        {"two elements always give the other", {5, 6}, 5, {{0, 1, 0}}, 6},
        {"a duplicate of the excluded value can come out", {7, 3, 7}, 7, {{0, 2, 1}}, 7},
        {"absent value: a plain pick", {1, 2, 3}, 9, {{0, 3, 2}}, 3},
    };
    for (const ExcludingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom script(c.draws);
        EXPECT_EQ(CE::GetRandom(c.list, c.excluding), c.expected);
        EXPECT_TRUE(script.AllDrawnAndNoMore());
    }
}

TEST(CollectionExtensionsRandomTest, GetRandomExcludingTheOnlyElementGivesTheDefault) {
    NoDraw noDraw;
    // Leaving out the one element leaves nothing to choose from, so the default comes back before
    // the generator is asked.
    EXPECT_EQ(CE::GetRandom(Ints{4}, 4), 0);
    std::vector<std::string> words{"a"};
    EXPECT_EQ(CE::GetRandom(words, std::string("a")), "");
    EXPECT_TRUE(noDraw.Held());
}

TEST(CollectionExtensionsRandomTest, GetRandomWithRemoveTakesTheElementOut) {
    Ints one{8};
    {
        // The inner blocks end one script's lifetime before the next script is created.
        ScriptedRandom script({{0, 1, 0}});
        EXPECT_EQ(CE::GetRandom(one, true), 8);
        EXPECT_TRUE(one.empty());
        EXPECT_TRUE(script.AllDrawnAndNoMore());
    }
    Ints three{1, 2, 3};
    {
        ScriptedRandom script({{0, 3, 1}});
        // Passing false still selects the bool overload, but the list keeps its elements.
        EXPECT_EQ(CE::GetRandom(three, false), 2);
        EXPECT_EQ(three, (Ints{1, 2, 3}));
    }
    {
        ScriptedRandom script({{0, 3, 1}});
        // The same draw as before now also takes index 1 out of the list.
        EXPECT_EQ(CE::GetRandom(three, true), 2);
        EXPECT_EQ(three, (Ints{1, 3}));
    }
}

TEST(CollectionExtensionsRandomTest, GetRandomWithPredicatePicksAmongTheMatches) {
    const Ints list{1, 2, 3, 4, 5, 6};
    const CE::Predicate<int> even([](int v) { return v % 2 == 0; });
    // The upper bound is the number of matches, 3, and not the list's size of 6. Draw 2 is an
    // index among the matches and gives 6.
    ScriptedRandom script({{0, 3, 2}});  // three matches: 2, 4, 6
    EXPECT_EQ(CE::GetRandom(list, even), 6);
    EXPECT_TRUE(script.AllDrawnAndNoMore());
}

// ---- Search, copies and counts ----

TEST(CollectionExtensionsTest, SearchUsesElementEqualityOnListsAndText) {
    const Ints list{4, 5, 4};
    // 4 stands at positions 0 and 2, and the first one is reported.
    EXPECT_EQ(CE::IndexOf(list, 4), 0);
    EXPECT_EQ(CE::IndexOf(list, 9), -1);
    EXPECT_TRUE(CE::Contains(list, 5));
    EXPECT_EQ(CE::First(list), 4);
    EXPECT_EQ(CE::Last(Ints{1, 2, 3}), 3);
    // The text reader asks whether a character is one of a set.
    const std::string separators = ",;=";
    EXPECT_TRUE(CE::Contains(separators, ';'));
    EXPECT_FALSE(CE::Contains(separators, 'x'));
}

TEST(CollectionExtensionsTest, FindAllAlwaysMakesANewList) {
    const Ints list{1, 2, 3, 4};
    // An empty predicate accepts every element, so the result equals the source.
    const Ints all = CE::FindAll(list, {});
    EXPECT_EQ(all, list);
    // Different storage proves a real copy: a caller may change the result without touching the
    // source.
    EXPECT_NE(all.data(), list.data());
    EXPECT_EQ(CE::FindAll(list, CE::Predicate<int>([](int v) { return v > 2; })), (Ints{3, 4}));
    EXPECT_EQ(ZarvikEngine::ReadOnlyListExtensions::FindAll(list, {}), list);
}

TEST(CollectionExtensionsTest, ForEachFollowsTheLiveCount) {
    Ints list{1, 2};
    Ints seen;
    // The size has to be read again on each step for the appended elements to be visited. 1
    // appends 10 and 2 appends 20; at 10 and 20 the size is already 4, so the walk ends. The
    // lambda takes its element by value, so v stays valid when push_back moves the storage.
    CE::ForEach(list, CE::Action<int>([&](int v) {
                    seen.push_back(v);
                    if (list.size() < 4) list.push_back(v * 10);  // grows the list it walks
                }));
    EXPECT_EQ(seen, (Ints{1, 2, 10, 20}));

    seen.clear();
    CE::ForEach(list, {});  // no action: nothing
    ZarvikEngine::ReadOnlyListExtensions::ForEach(
        list, listdetail::Action<int>([&](int v) { seen.push_back(v); }));
    EXPECT_EQ(seen, list);
}

TEST(CollectionExtensionsTest, NewArraysLeaveTheirInputsAlone) {
    const Ints a{1, 2};
    const Ints b{3};
    EXPECT_EQ(CE::Add(a, b), (Ints{1, 2, 3}));
    EXPECT_EQ(CE::Concat(a, b), (Ints{1, 2, 3}));
    EXPECT_EQ(CE::Push(a, 9), (Ints{1, 2, 9}));
    EXPECT_EQ(a, (Ints{1, 2}));
    EXPECT_EQ(b, (Ints{3}));
}

TEST(CollectionExtensionsTest, RemoveTakesOnlyTheFirstOccurrenceOfEachItem) {
    Ints targ{1, 2, 1, 3};
    // The first 1 goes and the later 1 stays, while 4 is not in the list and is skipped.
    CE::Remove(targ, Ints{1, 4});
    EXPECT_EQ(targ, (Ints{2, 1, 3}));
    // Each entry of the second list removes one occurrence at most. The first 1 takes out the
    // remaining 1, and the second 1 finds nothing.
    CE::Remove(targ, Ints{1, 1});
    EXPECT_EQ(targ, (Ints{2, 3}));
}

TEST(CollectionExtensionsTest, SafeClearToleratesNoList) {
    Ints list{1};
    CE::SafeClear(&list);
    EXPECT_TRUE(list.empty());
    // The cast gives the null pointer its list type, which a bare nullptr does not carry.
    CE::SafeClear(static_cast<Ints*>(nullptr));
}

// One call of SafeCopyTo. The noList and noArray flags make the test pass a null pointer in that
// place, and expected holds the full ten-slot target afterwards.
struct CopyCase {
    const char* name;
    bool noList;
    int fromIdx;
    bool noArray;
    int toIdx;
    int count;
    Ints expected;
};

TEST(CollectionExtensionsTest, SafeCopyToStopsAtEitherEndAndIgnoresBadArguments) {
    const Ints list{1, 2, 3, 4};
    const Ints untouched(10, 0);
    // The number copied is the smallest of count, the elements left in the source and the slots
    // left in the target. From index 2 into slot 8 with count 5 that is min(5, 4 - 2, 10 - 8) = 2,
    // so 3 and 4 land in the last two slots. From index 1 with count 9 it is min(9, 3, 10) = 3.
    const std::vector<CopyCase> cases{
        {"five from 2 into slot 8", false, 2, false, 8, 5, {0, 0, 0, 0, 0, 0, 0, 0, 3, 4}},
        {"stops at the list's end", false, 1, false, 0, 9, {2, 3, 4, 0, 0, 0, 0, 0, 0, 0}},
        {"exact count", false, 0, false, 3, 2, {0, 0, 0, 1, 2, 0, 0, 0, 0, 0}},
        {"no list", true, 0, false, 0, 4, untouched},
        {"negative source index", false, -1, false, 0, 4, untouched},
        {"source index past the list", false, 4, false, 0, 4, untouched},
        {"no array", false, 0, true, 0, 4, untouched},
        {"negative target index", false, 0, false, -1, 4, untouched},
        {"target index past the array", false, 0, false, 10, 4, untouched},
        {"zero count", false, 0, false, 0, 0, untouched},
        {"negative count", false, 0, false, 0, -3, untouched},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new zeroed array for each case, so that slots written by one case cannot hide an error
        // in the next.
        Ints array(10, 0);
        CE::SafeCopyTo(c.noList ? nullptr : &list, c.fromIdx, c.noArray ? nullptr : &array, c.toIdx,
                       c.count);
        EXPECT_EQ(array, c.expected);
    }
}

TEST(CollectionExtensionsTest, SetLengthKeepsTheLeadingElementsAndFillsNewSlots) {
    Ints array{1, 2, 3};
    CE::SetLength(array, 5, 7);
    EXPECT_EQ(array, (Ints{1, 2, 3, 7, 7}));
    CE::SetLength(array, 2);
    EXPECT_EQ(array, (Ints{1, 2}));
    // Asking for the present length must not reallocate, so the data pointer is compared as well
    // as the contents. The fill value 9 goes unused because there are no new slots.
    const int* before = array.data();
    CE::SetLength(array, 2, 9);
    EXPECT_EQ(array.data(), before);
    EXPECT_EQ(array, (Ints{1, 2}));
    // A negative length is refused before the array is touched.
    EXPECT_THROW(CE::SetLength(array, -1), std::out_of_range);
    EXPECT_EQ(array, (Ints{1, 2}));
}

TEST(CollectionExtensionsTest, SetLengthOfNoArrayMakesOneOrLogs) {
    platform::LogCapture log;
    std::optional<Ints> array;
    // The last argument says whether a missing array may be created. With false the optional stays
    // empty and an error is logged; with the default in the next call an array of three fill
    // values appears.
    CE::SetLength(array, 3, 4, false);
    EXPECT_FALSE(array.has_value());
    EXPECT_EQ(log.Messages(platform::LogType::Error), std::vector<std::string>{"array is null"});
    CE::SetLength(array, 3, 4);
    ASSERT_TRUE(array.has_value());
    EXPECT_EQ(*array, (Ints{4, 4, 4}));
    CE::SetLength(array, 4, 1, false);  // present: the flag does not matter
    EXPECT_EQ(*array, (Ints{4, 4, 4, 1}));
}

TEST(CollectionExtensionsTest, CloneToOverwritesThenGrowsOrShrinks) {
    Ints to{7, 8, 9};
    CE::CloneTo(Ints{1, 2}, to);
    EXPECT_EQ(to, (Ints{1, 2}));
    Ints shorter{7};
    CE::CloneTo(Ints{1, 2, 3}, shorter);
    EXPECT_EQ(shorter, (Ints{1, 2, 3}));
    CE::CloneTo(Ints{1}, static_cast<Ints*>(nullptr));
    // Source and target are the same object here, so an implementation that emptied the target
    // first would lose the contents.
    CE::CloneTo(to, to);  // onto itself: unchanged
    EXPECT_EQ(to, (Ints{1, 2}));
}

// Records the indices reported by SetCount in four separate lists. The returned callbacks capture
// this, so the object must outlive them and must not move while they are in use.
struct Calls {
    Ints preAdd, added, preRemove, removed;
    CE::IndexAction PreAdd() {
        return [this](int i) { preAdd.push_back(i); };
    }
    CE::IndexAction Added() {
        return [this](int i) { added.push_back(i); };
    }
    CE::IndexAction PreRemove() {
        return [this](int i) { preRemove.push_back(i); };
    }
    CE::IndexAction Removed() {
        return [this](int i) { removed.push_back(i); };
    }
};

TEST(CollectionExtensionsTest, SetCountReportsEveryIndexItAddsOrRemoves) {
    Calls calls;
    Ints list{1, 2};
    // Growing from 2 to 4 adds slots 2 and 3, and both indices are reported to the callback before
    // the addition and to the one after it.
    CE::SetCount(list, 4, 5, calls.PreAdd(), calls.Added(), calls.PreRemove(), calls.Removed());
    EXPECT_EQ(list, (Ints{1, 2, 5, 5}));
    EXPECT_EQ(calls.preAdd, (Ints{2, 3}));
    EXPECT_EQ(calls.added, (Ints{2, 3}));
    EXPECT_TRUE(calls.preRemove.empty());

    calls = {};
    // Shrinking from 4 to 1 works from the back, so the indices come as 3, 2, 1. Each is the last
    // position at that moment, which means that no remaining element has to shift.
    CE::SetCount(list, 1, 0, calls.PreAdd(), calls.Added(), calls.PreRemove(), calls.Removed());
    EXPECT_EQ(list, (Ints{1}));
    EXPECT_TRUE(calls.preAdd.empty());
    EXPECT_EQ(calls.preRemove, (Ints{3, 2, 1}));
    EXPECT_EQ(calls.removed, (Ints{3, 2, 1}));

    // A negative minimum is accepted because any count already satisfies it. A negative maximum or
    // exact count throws, as the next test shows.
    CE::SetCountAtLeast(list, -5);  // at or below the count: nothing
    CE::SetCountAtLeast(list, 1);
    EXPECT_EQ(list, (Ints{1}));
    CE::SetCountAtMost(list, 3);
    EXPECT_EQ(list, (Ints{1}));
}

TEST(CollectionExtensionsTest, SetCountMisuseThrowsAndChangesNothing) {
    Ints* none = nullptr;
    // The exception is caught by hand because EXPECT_THROW alone would check its type but not its
    // message. ADD_FAILURE reports a call that returns normally.
    auto expectListIsNull = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no throw";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "list is null");
        }
    };
    expectListIsNull([&] { CE::SetCountAtLeast(none, 1); });
    expectListIsNull([&] { CE::SetCountAtMost(none, 1); });
    expectListIsNull([&] { CE::SetCount(none, 1); });

    // The param field is the parameter name that the exception must carry, so SetCount has to
    // report its own "count" and not the name used by a helper it may call.
    struct Negative {
        const char* param;
        std::function<void(Ints&)> call;
    };
    for (const Negative& c : std::vector<Negative>{
             {"countAtMost", [](Ints& l) { CE::SetCountAtMost(l, -1); }},
             {"count", [](Ints& l) { CE::SetCount(l, -2, 9); }},
         }) {
        SCOPED_TRACE(c.param);
        Ints list{1, 2};
        try {
            c.call(list);
            ADD_FAILURE() << "no throw";
        } catch (const CE::ArgumentOutOfRange& e) {
            EXPECT_STREQ(e.what(), "expected non-negative value");
            EXPECT_EQ(e.ParamName(), c.param);
            EXPECT_LT(e.ActualValue(), 0);
        }
        // The list is checked after the throw: a refused count must not leave a partly shortened
        // list.
        EXPECT_EQ(list, (Ints{1, 2}));
    }
}

// ---- Extensions ----

TEST(ExtensionsCollectionsTest, StringJoinWritesEachElementsText) {
    // A null list and an empty one give different texts, "NULL" and the empty string.
    EXPECT_EQ(Extensions::StringJoin(static_cast<const Ints*>(nullptr), ", "), "NULL");
    EXPECT_EQ(Extensions::StringJoin(Ints{}, ", "), "");
    EXPECT_EQ(Extensions::StringJoin(Ints{1, 2, 3}, ", "), "1, 2, 3");
    // Floats are written in short form: 0.1f becomes "0.1" without trailing digits, and -2.0f
    // drops its decimal part.
    EXPECT_EQ(Extensions::StringJoin(std::vector<float>{1.5f, 0.1f, -2.0f}, "|"), "1.5|0.1|-2");
    EXPECT_EQ(Extensions::StringJoin(std::vector<std::string>{"a", "b"}, ""), "ab");
    // Booleans are written with a capital letter. std::vector<bool> also returns proxy objects
    // instead of bool references, so the join has to cope with elements of that kind.
    EXPECT_EQ(Extensions::StringJoin(std::vector<bool>{true, false}, ","), "True,False");
}

TEST(ExtensionsCollectionsTest, AddAppendsInOrderAndEnumerateFollowsTheDictionary) {
    Ints list{1};
    Extensions::Add(list, 2, 3);
    // The source grows while it is being appended to. The three elements must be added exactly
    // once, and reading them must survive a reallocation of the list.
    Extensions::Add(list, list);  // the list as its own array of elements
    EXPECT_EQ(list, (Ints{1, 2, 3, 1, 2, 3}));

    // std::map iterates in key order, so "a" is visited first although "b" is listed first here.
    const std::map<std::string, int> dict{{"b", 2}, {"a", 1}};
    std::string seen;
    Extensions::EnumerateDictionary(
        dict, platform::Delegate<void(const std::string&, const int&)>(
                  [&](const std::string& k, const int& v) { seen += k + std::to_string(v); }));
    EXPECT_EQ(seen, "a1b2");
}

// ---- Shuffles: exact draws and the resulting order ----

TEST(ShufflesTest, ExtensionsShuffleRunsDownwardsOverTheWholeList) {
    // i = 3, 2, 1 with j in [0, i + 1).
    ScriptedRandom script({{0, 4, 1}, {0, 3, 0}, {0, 2, 1}});
    // Traced from {0, 1, 2, 3}: i = 3 swaps with 1 and gives {0, 3, 2, 1}; i = 2 swaps with 0 and
    // gives {2, 3, 0, 1}; i = 1 draws itself and changes nothing.
    Ints list{0, 1, 2, 3};
    Extensions::Shuffle(list);
    EXPECT_EQ(list, (Ints{2, 3, 0, 1}));
    EXPECT_TRUE(script.AllDrawnAndNoMore());
}

TEST(ShufflesTest, PartialShuffleRunsUpwardsOverTheWholeList) {
    // i = 0, 1, 2 with j in [i, count).
    ScriptedRandom script({{0, 4, 3}, {1, 4, 1}, {2, 4, 3}});
    // Traced from {0, 1, 2, 3}: i = 0 swaps with 3 and gives {3, 1, 2, 0}; i = 1 draws itself; i =
    // 2 swaps with 3 and gives {3, 1, 0, 2}. A position is final once its step is done.
    Ints list{0, 1, 2, 3};
    IListExtensions::PartialShuffle(list);
    EXPECT_EQ(list, (Ints{3, 1, 0, 2}));
    EXPECT_TRUE(script.AllDrawnAndNoMore());
}

TEST(ShufflesTest, ShortListsDrawNothing) {
    NoDraw noDraw;
    Ints empty, one{5};
    // With zero or one element there is no pair to swap, so the generator's state must stay the
    // same.
    Extensions::Shuffle(empty);
    Extensions::Shuffle(one);
    IListExtensions::PartialShuffle(empty);
    IListExtensions::PartialShuffle(one);
    EXPECT_EQ(one, (Ints{5}));
    EXPECT_TRUE(noDraw.Held());
}

namespace {

// The caller's generator: hands out scripted values and records what it was asked.
struct FakeRng {
    explicit FakeRng(Ints scripted) : values(std::move(scripted)) {}
    Ints values;
    Ints asked;
    std::size_t next = 0;
    // Notes the bound before it looks up the value, so asked also contains a request that fails.
    // When the script has run out, at() throws std::out_of_range.
    int Next(int n) {
        asked.push_back(n);
        return values.at(next++);
    }
};

}  // namespace

TEST(ShufflesTest, RandomExtensionsDrawOnlyFromTheCallersGenerator) {
    FakeRng rng(Ints{2, 0, 1});
    Ints list{0, 1, 2, 3};
    NoDraw noDraw;
    // Traced from {0, 1, 2, 3}: draw 2 of 4 swaps positions 3 and 2, giving {0, 1, 3, 2}; draw 0
    // of 3 swaps positions 2 and 0, giving {3, 1, 0, 2}; draw 1 of 2 changes nothing.
    RandomExtensions::Shuffle(rng, list);
    EXPECT_EQ(rng.asked, (Ints{4, 3, 2}));
    EXPECT_EQ(list, (Ints{3, 1, 0, 2}));
    EXPECT_TRUE(noDraw.Held());

    // This generator answers 4 to a request for a value below 4. The bad index must be caught
    // before any element is moved.
    FakeRng broken(Ints{4});
    Ints other{0, 1, 2, 3};
    EXPECT_THROW(RandomExtensions::Shuffle(broken, other), std::out_of_range);
    EXPECT_EQ(other, (Ints{0, 1, 2, 3}));
}

// ---- ReadOnlyListWrapper ----

TEST(ReadOnlyListWrapperTest, ReadsGoThroughToTheLiveList) {
    Ints list{1, 2};
    // The view refers to the list instead of copying it, so the element pushed afterwards is
    // visible. The list must outlive the view.
    ZarvikEngine::ReadOnlyListWrapper<int> view(&list);
    list.push_back(3);
    EXPECT_EQ(view.Count(), 3);
    EXPECT_EQ(view[2], 3);
    EXPECT_TRUE(view.Contains(2));
    EXPECT_EQ(view.IndexOf(3), 2);
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_THROW(view[3], std::out_of_range);
    Ints copied(5, 0);
    // Copying starts at target slot 1 and fills slots 1 to 3.
    view.CopyTo(copied, 1);
    EXPECT_EQ(copied, (Ints{0, 1, 2, 3, 0}));
    // Three elements from slot 3 on would need slots 3 to 5, but the target ends at slot 4.
    EXPECT_THROW(view.CopyTo(copied, 3), std::out_of_range);
    EXPECT_EQ(Ints(view.begin(), view.end()), list);
    // The list helpers take it as a read-only list.
    EXPECT_EQ(CE::Last(view), 3);
    EXPECT_TRUE(CE::Contains(view, 1));
}

TEST(ReadOnlyListWrapperTest, AGetterIsAskedOnEveryAccess) {
    Ints first{1}, second{5, 6};
    const Ints* current = &first;
    // The getter captures current by reference, so redirecting that pointer switches the view to
    // another list without rebuilding it.
    ZarvikEngine::ReadOnlyListWrapper<int> view(
        ZarvikEngine::ReadOnlyListWrapper<int>::Getter([&]() { return current; }));
    EXPECT_EQ(view.Count(), 1);
    current = &second;
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(view[0], 5);
    EXPECT_EQ(view._pWrappedList(), &second);

    current = nullptr;
    EXPECT_EQ(view._pWrappedList(), nullptr);
    // A getter that returns null can still be queried through _pWrappedList, which passes the null
    // on, while reading the count throws.
    EXPECT_THROW(view.Count(), std::logic_error);
    EXPECT_EQ(ZarvikEngine::ReadOnlyListWrapperBase<int>()._pWrappedList(), nullptr);
}

TEST(ReadOnlyListWrapperTest, WritesThrowAndLeaveTheListAlone) {
    Ints list{1, 2};
    ZarvikEngine::ReadOnlyListWrapper<int> view(&list);
    // Pairs one write call with the exact message it must produce. Remove and RemoveAt share a
    // message.
    struct Write {
        const char* message;
        std::function<void()> call;
    };
    for (const Write& w : std::vector<Write>{
             {"Cannot set item in readonly list", [&] { view.Set(0, 9); }},
             {"Cannot add item in readonly list", [&] { view.Add(9); }},
             {"Cannot clear items in readonly list", [&] { view.Clear(); }},
             {"Cannot insert item in readonly list", [&] { view.Insert(0, 9); }},
             {"Cannot remove item in readonly list", [&] { view.Remove(1); }},
             {"Cannot remove item in readonly list", [&] { view.RemoveAt(0); }},
         }) {
        try {
            w.call();
            ADD_FAILURE() << "no throw for " << w.message;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), w.message);
        }
    }
    // Checked once after the loop: none of the refused writes may have changed the wrapped list.
    EXPECT_EQ(list, (Ints{1, 2}));
}
