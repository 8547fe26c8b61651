/*
 * Pins down how delegates compare and how an event calls its handlers: in the order added, over a
 * snapshot of the list, or once with the list cleared first. Handlers append to a shared log that
 * is emptied before each test.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

using platform::Delegate;
using platform::Event;

namespace {

std::vector<std::string> g_log;
void FreeA(int v) {
    g_log.push_back(fmt::format("A{}", v));
}
void FreeB(int v) {
    g_log.push_back(fmt::format("B{}", v));
}

struct Listener {
    std::string name;
    void On(int v) { g_log.push_back(name + std::to_string(v)); }
    void Other(int v) { g_log.push_back(name + "other" + std::to_string(v)); }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
};

TEST_F(EventTest, DelegatesCompareByMethodAndObjectOrFunctionOrKey) {
    Listener a{"a"}, b{"b"};
    EXPECT_EQ(Delegate<void(int)>(&a, &Listener::On), Delegate<void(int)>(&a, &Listener::On));
    EXPECT_FALSE(Delegate<void(int)>(&a, &Listener::On) == Delegate<void(int)>(&b, &Listener::On));
    EXPECT_FALSE(Delegate<void(int)>(&a, &Listener::On) ==
                 Delegate<void(int)>(&a, &Listener::Other));
    EXPECT_EQ(Delegate<void(int)>(&FreeA), Delegate<void(int)>(&FreeA));
    auto lambda = Delegate<void(int)>([](int) {});
    // A lambda has no method or function to compare, so equality follows copies: a copy matches,
    // while a second lambda with the same text does not.
    auto copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == Delegate<void(int)>([](int) {}));
    // With a key, the object and number decide, so two different lambdas are equal.
    auto k1 = Delegate<void(int)>::Keyed(&a, 7, [](int) {});
    auto k2 = Delegate<void(int)>::Keyed(&a, 7, [](int) {});
    EXPECT_EQ(k1, k2);
    EXPECT_FALSE(Delegate<void(int)>());
    EXPECT_THROW(Delegate<void(int)>()(1), std::logic_error);
}

TEST_F(EventTest, AddTwiceCallsTwiceAndRemoveTakesMostRecentMatch) {
    Event<int> e;
    Listener a{"a"};
    e += &FreeA;
    e += {&a, &Listener::On};
    e += &FreeA;
    e.Invoke(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A1", "a1", "A1"}));
    g_log.clear();
    // Takes out the later FreeA. Had the first one gone, the next log would read a2, A2, B2.
    e -= &FreeA;
    e += &FreeB;
    e.Invoke(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A2", "a2", "B2"}));
    EXPECT_FALSE(e.Remove(Delegate<void(int)>([](int) {}))) << "nothing matches a new lambda";
}

TEST_F(EventTest, RaiseRunsOverSnapshotAndSkipsHandlersRemovedDuringIt) {
    Event<int> e;
    Delegate<void(int)> late([](int) { g_log.push_back("late"); });
    Delegate<void(int)> victim([](int) { g_log.push_back("victim"); });
    // The handler changes the event while it is being raised. In the first round `victim` is in
    // the snapshot but already removed, so it is skipped, and `late` is not in the snapshot yet.
    // Both are named delegates so that removal has something to match.
    e += [&](int) {
        g_log.push_back("first");
        e -= victim;
        e += late;
    };
    e += victim;
    e.Invoke(0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first"}));
    g_log.clear();
    e.Invoke(0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventTest, InvokeOnceClearsBeforeCallingSoHandlersCanRegisterForNextTime) {
    Event<> once;
    int calls = 0;
    once += [&] {
        ++calls;
        // If the list were cleared after the calls, this new handler would be lost and the count
        // below would be 0.
        once += [&] { ++calls; };
    };
    once.InvokeOnce();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(once.Count(), 1u);
    once.InvokeOnce();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(once.Empty());
}

}  // namespace
