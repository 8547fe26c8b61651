/*
 * Runs ObjectPool and ObjectPoolFF through one shared table of allocate, free and resize steps,
 * then through separate tests for null entries, freeing during a walk, predicates, double frees,
 * removal and item death. Items get one-letter names in creation order, so the state of a list can
 * be compared as a short string such as "bac". A Fixture joins an Owner, which makes and keeps the
 * items, to a pool that calls back into it. The free list is read by emptying and refilling it, so
 * the table runner does that after its other checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ObjectPool.h"
#include "foundation/ObjectPoolFF.h"

using ZarvikEngine::IObjectPoolFFItem;
using ZarvikEngine::ObjectPool;
using ZarvikEngine::ObjectPoolFF;
using ZarvikEngine::ObjectPoolListNode;

namespace {

// The node is built with the address of the item that contains it, so an item has to stay where it
// was constructed. Owner keeps each one behind a unique_ptr for that reason: growth of its vector
// moves the pointers, not the items.
struct Item : IObjectPoolFFItem<Item> {
    explicit Item(std::string n) : name(std::move(n)) {}
    std::string name;
    ObjectPoolListNode<Item*> node{this};
    ObjectPoolListNode<Item*>* _pObjectPoolListNode() override { return &node; }
};

// Makes items named a, b, c, ... and records what the pool disposes of.
struct Owner {
    std::vector<std::unique_ptr<Item>> made;
    std::vector<std::string> disposed;

    Item* Make() {
        // The letter is worked out before the push, from the number of items made so far: the
        // first is 'a' + 0, the third 'a' + 2 = 'c'.
        made.push_back(std::make_unique<Item>(std::string(1, char('a' + made.size()))));
        return made.back().get();
    }
    // Notes the name but destroys nothing; the item stays in made, so Named still finds it
    // afterwards.
    void Dispose(Item* item) { disposed.push_back(item->name); }
    // Gives null for an unknown name. Both pools ignore Free(nullptr), so a wrong letter in a Free
    // step shows up as a list mismatch, not as a crash.
    Item* Named(const std::string& name) const {
        for (const auto& i : made)
            if (i->name == name) return i.get();
        return nullptr;
    }
};

// A null entry becomes '-', which lets a refused allocation appear in the expected string, as in
// "abc-".
std::string Names(const auto& range) {
    std::string out;
    for (Item* i : range) out += i ? i->name : std::string("-");
    return out;
}

// The free list, read by allocating everything and giving it back in the same order.
template <typename Pool>
std::string FreeOrder(Pool& pool) {
    // The loop is bounded by FreeCount, not by a null result, because a pool can hold null
    // entries. Freed objects join the end of the list, so "cab" is taken as c, a, b and rebuilt as
    // "cab". That relies on non-null entries, since Free ignores null and would leave those
    // active.
    std::vector<Item*> taken;
    while (pool.FreeCount() > 0) taken.push_back(pool.Allocate());
    for (Item* i : taken) pool.Free(i);
    return Names(taken);
}

template <typename Pool>
struct Fixture {
    // Has to be declared before pool: members are constructed in this order, and the pool calls
    // owner.Make while it is being filled. Destruction runs the other way, so the owner outlives
    // the pool. The callbacks capture this, so a Fixture must not be copied or moved.
    Owner owner;
    Pool pool;
    explicit Fixture(int size)
        : pool(size, typename Pool::DInternalAlloc([this] { return owner.Make(); }),
               typename Pool::DInternalFree([this](Item* i) { owner.Dispose(i); })) {}
};

struct Step {
    enum Kind { Alloc, Free, FreeOldest, FreeAll, Resize } kind;
    std::string arg;  // item name for Free
    int n = 0;        // count for FreeOldest and Resize
    Step(Kind k, std::string a = {}, int count = 0) : kind(k), arg(std::move(a)), n(count) {}
};

struct ReuseCase {
    const char* name;
    int size;
    std::vector<Step> steps;
    const char* allocated;  // results of the Alloc steps, '-' for none
    const char* active;     // active list, oldest first
    const char* free;       // free list, next out first
    const char* disposed;
    // Freeing an object that is not active is ignored by the plain pool and misuse for
    // the own-node pool.
    bool plainOnly = false;
};

// Two traces. In freedLongestAgoComesBackFirst the free list is "d" once a, b and c are out;
// freeing b then a makes it "dba", so the next three allocations give d, b, a and the active list
// reads "cdba". In shrinkTakesFreeListFromItsEnd freeing a makes the free list "cda"; going from 4
// to 2 drops a, then d, and leaves "c" free with b still active.
const ReuseCase kReuseCases[] = {
    {"exhaustedPoolGivesNone",
     3,
     {{Step::Alloc}, {Step::Alloc}, {Step::Alloc}, {Step::Alloc}},
     "abc-",
     "abc",
     "",
     ""},
    {"freedLongestAgoComesBackFirst",
     4,
     {{Step::Alloc},
      {Step::Alloc},
      {Step::Alloc},
      {Step::Free, "b"},
      {Step::Free, "a"},
      {Step::Alloc},
      {Step::Alloc},
      {Step::Alloc}},
     "abcdba",
     "cdba",
     "",
     ""},
    {"freeOldestStopsWhenNothingIsActive",
     3,
     {{Step::Alloc}, {Step::Alloc}, {Step::FreeOldest, "", 5}},
     "ab",
     "",
     "cab",
     ""},
    {"freeOldestTakesOldestAllocations",
     4,
     {{Step::Alloc}, {Step::Alloc}, {Step::Alloc}, {Step::FreeOldest, "", 2}},
     "abc",
     "c",
     "dab",
     ""},
    {"freeAllJoinsOldestFirst",
     3,
     {{Step::Alloc}, {Step::Alloc}, {Step::Alloc}, {Step::Free, "b"}, {Step::FreeAll}},
     "abc",
     "",
     "bac",
     ""},
    {"freeOfInactiveObjectIsIgnored",
     2,
     {{Step::Alloc}, {Step::Free, "b"}, {Step::Free, "a"}, {Step::Free, "a"}},
     "a",
     "",
     "ba",
     "",
     true},
    {"growAppendsToFreeList", 2, {{Step::Alloc}, {Step::Resize, "", 4}}, "a", "a", "bcd", ""},
    {"shrinkDisposesNewestFreeThenNewestActive",
     4,
     {{Step::Alloc}, {Step::Alloc}, {Step::Alloc}, {Step::Resize, "", 1}},
     "abc",
     "a",
     "",
     "dcb"},
    {"shrinkTakesFreeListFromItsEnd",
     4,
     {{Step::Alloc}, {Step::Alloc}, {Step::Free, "a"}, {Step::Resize, "", 2}},
     "ab",
     "b",
     "c",
     "ad"},
    {"negativeSizeEmptiesThePool", 2, {{Step::Alloc}, {Step::Resize, "", -3}}, "a", "", "", "ba"},
};

template <typename Pool>
void RunReuseCases(bool plain) {
    for (const ReuseCase& c : kReuseCases) {
        // The own-node pool throws std::logic_error when an inactive object is freed, which would
        // end the whole run at that case.
        if (c.plainOnly && !plain) continue;
        SCOPED_TRACE(c.name);
        Fixture<Pool> f(c.size);
        std::vector<Item*> allocated;
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Step::Alloc:
                    allocated.push_back(f.pool.Allocate());
                    break;
                case Step::Free:
                    f.pool.Free(f.owner.Named(s.arg));
                    break;
                case Step::FreeOldest:
                    f.pool.FreeOldest(s.n);
                    break;
                case Step::FreeAll:
                    f.pool.FreeAll();
                    break;
                case Step::Resize:
                    f.pool.Size(s.n);
                    break;
            }
        }
        EXPECT_EQ(Names(allocated), c.allocated);
        EXPECT_EQ(Names(f.pool.ActiveList()), c.active);
        // Read while the fixture is still alive, so it holds what the steps disposed of and
        // nothing from the pool's destruction.
        std::string disposed;
        for (const auto& d : f.owner.disposed) disposed += d;
        EXPECT_EQ(disposed, c.disposed);
        EXPECT_EQ(f.pool.Size(), f.pool.FreeCount() + f.pool.ActiveCount());
        // Saved first because FreeOrder passes every free object through the active list; the
        // count must be the same once they are back.
        int freeCount = f.pool.FreeCount();
        EXPECT_EQ(FreeOrder(f.pool), c.free);
        EXPECT_EQ(f.pool.FreeCount(), freeCount);
    }
}

TEST(ObjectPoolTest, ReuseOrderAndSizing) {
    RunReuseCases<ObjectPool<Item*>>(true);
}

TEST(ObjectPoolTest, OwnNodePoolBehavesTheSame) {
    RunReuseCases<ObjectPoolFF<Item>>(false);
}

TEST(ObjectPoolTest, PoolWithoutFunctionsHoldsNoneEntries) {
    ObjectPool<Item*> pool(3);
    EXPECT_EQ(pool.FreeCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.ActiveCount(), 3) << "each none entry moved to the active list";
    // Null here means the pool is exhausted, while the three before it were real entries that
    // happen to be null. The return value can't tell these apart; the counts can.
    EXPECT_EQ(pool.Allocate(), nullptr);

    pool.Free(nullptr);
    EXPECT_EQ(pool.ActiveCount(), 3) << "Free ignores none";
    pool.FreeOldest();
    EXPECT_EQ(pool.ActiveCount(), 2);
    pool.FreeAll();
    EXPECT_EQ(pool.FreeCount(), 3);
    pool.Size(1);
    EXPECT_EQ(pool.Size(), 1);

    ObjectPoolFF<Item> own(2);
    EXPECT_EQ(own.Allocate(), nullptr);
    own.FreeAll();
    EXPECT_EQ(own.FreeCount(), 2);
}

TEST(ObjectPoolTest, WalkingActiveObjectsSurvivesFreeingTheCurrentOne) {
    Fixture<ObjectPool<Item*>> f(5);
    for (int i = 0; i < 4; ++i) f.pool.Allocate();
    std::string visited;
    // Freeing a and c takes them off the list being walked, yet the walk must still reach b and d.
    for (Item* item : f.pool.ActiveObjects()) {
        visited += item->name;
        if (item->name == "a" || item->name == "c") f.pool.Free(item);
    }
    EXPECT_EQ(visited, "abcd");
    EXPECT_EQ(Names(f.pool.ActiveList()), "bd");
    // e was never allocated, so it stays ahead of a and c, which joined in the order they were
    // freed.
    EXPECT_EQ(FreeOrder(f.pool), "eac");

    // A new walk starts from the beginning.
    std::string again;
    for (Item* item : f.pool.ActiveObjects()) again += item->name;
    EXPECT_EQ(again, "bd");
}

TEST(ObjectPoolTest, FreeSomeFreesMatchesInListOrder) {
    Fixture<ObjectPoolFF<Item>> f(5);
    for (int i = 0; i < 5; ++i) f.pool.Allocate();
    f.pool.FreeSome(nullptr);
    EXPECT_EQ(f.pool.ActiveCount(), 5) << "no predicate, nothing freed";
    f.pool.FreeSome([](Item* const& i) { return i->name != "c"; });
    EXPECT_EQ(Names(f.pool.ActiveList()), "c");
    EXPECT_EQ(FreeOrder(f.pool), "abde");

    // A predicate that frees the object itself is not freed twice.
    f.pool.FreeSome([&](Item* const& i) {
        // The predicate frees c and then also asks for it to be freed. FreeSome has to notice that
        // it is no longer active, since a second Free on this pool throws.
        f.pool.Free(i);
        return true;
    });
    EXPECT_EQ(f.pool.ActiveCount(), 0);
    EXPECT_EQ(f.pool.FreeCount(), 5);
}

TEST(ObjectPoolTest, OwnNodeDoubleFreeThrowsAndLeavesBothListsIntact) {
    Fixture<ObjectPoolFF<Item>> f(3);
    Item* a = f.pool.Allocate();
    Item* b = f.pool.Allocate();
    f.pool.Free(a);
    ASSERT_EQ(Names(f.pool.ActiveList()), "b");

    EXPECT_THROW(f.pool.Free(a), std::logic_error);
    EXPECT_FALSE(f.pool.IsActive(a));
    EXPECT_TRUE(f.pool.IsActive(b));
    EXPECT_EQ(Names(f.pool.ActiveList()), "b");
    EXPECT_EQ(f.pool.FreeCount(), 2);
    // c was never taken and a joined behind it once; a repeated entry or a lost one would change
    // this string.
    EXPECT_EQ(FreeOrder(f.pool), "ca");

    // An item of another pool is refused the same way.
    Fixture<ObjectPoolFF<Item>> other(1);
    Item* foreign = other.pool.Allocate();
    EXPECT_THROW(f.pool.Free(foreign), std::logic_error);
    EXPECT_TRUE(other.pool.IsActive(foreign));
    EXPECT_EQ(f.pool.Size(), 3);

    f.pool.Free(nullptr);  // none is still ignored
    f.pool.Free(b);
    EXPECT_EQ(f.pool.ActiveCount(), 0);
}

TEST(ObjectPoolTest, RemoveTakesAnObjectOutWithoutDisposingOfIt) {
    Fixture<ObjectPoolFF<Item>> own(3);
    Item* a = own.pool.Allocate();
    EXPECT_TRUE(own.pool.Remove(a));
    EXPECT_FALSE(own.pool.Remove(a));
    // c is still on the free list, so Remove works for free objects as well as active ones. Taking
    // out a and c brings the size from 3 to 1.
    EXPECT_TRUE(own.pool.Remove(own.owner.Named("c")));
    EXPECT_EQ(own.pool.Size(), 1);
    EXPECT_TRUE(own.owner.disposed.empty());
    EXPECT_EQ(a->node.List(), nullptr);

    Fixture<ObjectPool<Item*>> plain(2);
    EXPECT_TRUE(plain.pool.Remove(plain.owner.Named("b")));
    EXPECT_EQ(FreeOrder(plain.pool), "a");
}

TEST(ObjectPoolTest, ItemThatDiesWhileListedLeavesThePool) {
    // Both items are declared before the pool, so keep is still alive when the pool is destroyed
    // at the end of the test.
    auto doomed = std::make_unique<Item>("x");
    Item keep("y");
    // The counter lives in the mutable lambda: the first call hands over doomed, later calls keep.
    // First made is first out, so the Allocate below takes doomed.
    ObjectPoolFF<Item> holder(2, ObjectPoolFF<Item>::DInternalAlloc([&, n = 0]() mutable -> Item* {
                                  return n++ == 0 ? doomed.get() : &keep;
                              }));
    holder.Allocate();
    // Destroys the item while it is on the active list. The pool has to drop it by itself, leaving
    // keep as its single entry.
    doomed.reset();
    EXPECT_EQ(holder.Size(), 1);
    EXPECT_EQ(holder.ActiveCount(), 0);
    EXPECT_EQ(holder.Allocate(), &keep);
}

}  // namespace
