/*
 * Subscribes lambdas to an event's lasting and next-time lists, raises the event and compares the
 * recorded calls, order included. The arguments given to OnEvent must reach the handlers of both
 * lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AutoEvent.h"

namespace {

using Calls = std::vector<std::string>;

TEST(AutoEventTest, LastingSubscribersRunEveryTimeAndNextTimeOnesOnce) {
    ZarvikEngine::AutoEvent<> event;
    event.OnEvent();  // nothing subscribed: nothing happens

    Calls calls;
    event._pOnEvent() += [&] { calls.push_back("L"); };
    event._pOnNextEvent() += [&] { calls.push_back("N"); };
    event.OnEvent();
    EXPECT_EQ(calls, (Calls{"L", "N"}));
    event.OnEvent();
    EXPECT_EQ(calls, (Calls{"L", "N", "L"}));
}

TEST(AutoEventTest, NextTimeSubscriberThatSubscribesAgainRunsOncePerRaise) {
    ZarvikEngine::AutoEvent<int> event;
    std::vector<int> seen;
    platform::Delegate<void(int)> again;
    // The handler is assigned after its declaration because the lambda captures the delegate by
    // reference to subscribe itself. The subscription it makes while running must wait for the
    // next raise: value 1 is seen once, then 2 once, and one subscription is left pending.
    again = platform::Delegate<void(int)>([&](int value) {
        seen.push_back(value);
        event._pOnNextEvent() += again;
    });
    event._pOnNextEvent() += again;
    event.OnEvent(1);
    event.OnEvent(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(event._pOnNextEvent().Count(), 1u);
}

TEST(AutoEventTest, UnsubscribingADuplicateRemovesTheLatestSubscription) {
    ZarvikEngine::AutoEvent<int, std::string, float, bool> event;
    Calls calls;
    using Handler = platform::Delegate<void(int, std::string, float, bool)>;
    Handler first([&](int n, std::string s, float, bool flag) {
        calls.push_back("first " + std::to_string(n) + s + (flag ? "!" : ""));
    });
    Handler second([&](int, std::string, float f, bool) {
        calls.push_back("second " + std::to_string(static_cast<int>(f)));
    });
    event._pOnEvent() += first;
    event._pOnEvent() += second;
    event._pOnEvent() += first;
    // Of first, second, first the last entry goes, leaving first, second. Removing the earliest
    // one would give second, first.
    event._pOnEvent() -= first;
    event.OnEvent(4, "x", 2.0f, true);
    EXPECT_EQ(calls, (Calls{"first 4x!", "second 2"}));
}

}  // namespace
