/*
 * Runs short scenarios against ActionQueue and compares what happened, in order, with an expected
 * string. A Traced owns one queue and turns its events, and the callbacks of the actions it makes,
 * into marks in one text, so a wrong order shows as plainly as a missing or doubled mark. The
 * table's loop resets the static state before each scenario, which lets the expected text name ids
 * from 0. The tests after it cover log levels, ids across queues, default names and a queue
 * destroyed by its own action.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionQueue.h"
#include "foundation/StaticResets.h"
#include "platform/core/LogCapture.h"

namespace {

using Q = ActionQueue;
using Policy = ActionQueue::EActionRemovePolicy;
using Start = ActionQueue::EActionStart;

// A queue whose events and actions all write into one trace: "S<id>" started, "E<id>" ended,
// "A" all ended, "R<name>" an action's callback. The table adds "! " and each log line.
class Traced {
public:
    // The handlers keep this, so a Traced must stay at the address where it was built; the
    // scenarios take it by reference.
    explicit Traced(std::string name = "q") : q(std::move(name)) {
        q._pOnActionStarted().Add([this](int id) { Note(fmt::format("S{}", id)); });
        q._pOnActionEnded().Add([this](int id) { Note(fmt::format("E{}", id)); });
        q._pOnAllActionsEnded().Add([this] { Note("A"); });
    }

    void Note(const std::string& what) {
        if (!trace.empty()) trace += ' ';
        trace += what;
    }
    // The action keeps this and copies of name and then. R is noted before then runs, so whatever
    // then causes shows between R and the action's own E.
    Q::DAction Run(const std::string& name, std::function<void()> then = nullptr) {
        return [this, name, then] {
            Note(fmt::format("R{}", name));
            if (then) then();
        };
    }
    int Sync(const std::string& name, Start start = Start::LAST, Q::GroupId group = {}) {
        return q.AddAction(Run(name), nullptr, false, name, group, start);
    }
    // The true leaves the action active after its callback returns: its E waits for
    // OnActionComplete or CancelAction, where a Sync action ends by itself.
    int Async(const std::string& name, Q::GroupId group = {}) {
        return q.AddAction(Run(name), nullptr, true, name, group);
    }
    // What happened since the last call.
    std::string Take() {
        std::string out = trace;
        trace.clear();
        return out;
    }

    Q q;
    std::string trace;
};

class ActionQueueTest : public ::testing::Test {
protected:
    // Ids count from 0 in every test.
    void SetUp() override { StaticResets::ResetAll(); }
    void TearDown() override { StaticResets::ResetAll(); }
    platform::LogCapture log_;
};

struct Case {
    const char* what;
    // Runs a scenario and returns its trace, with anything else worth checking appended.
    std::function<std::string(Traced&)> run;
    std::string expected;
};

TEST_F(ActionQueueTest, EdgeCases) {
    // Ids follow the order of the AddAction calls, not the order of running: an action added third
    // shows as S2 even when it starts first.
    const std::vector<Case> cases = {
        {"three sync actions run, end, and the default policy empties the queue",
         [](Traced& t) {
             t.Sync("a");
             t.Sync("b");
             t.Sync("c");
             t.q.DoActions(nullptr);
             return t.Take() + fmt::format(" | total {}", t.q._pTotalCount());
         },
         "S0 Ra E0 S1 Rb E1 S2 Rc E2 A | total 0"},

        {"NEXT runs before the waiting actions",
         [](Traced& t) {
             t.Sync("a");
             t.Sync("b");
             t.Sync("c", Start::NEXT);
             t.q.DoActions(nullptr);
             return t.Take();
         },
         "S2 Rc E2 S0 Ra E0 S1 Rb E1 A"},

        {"NOW runs inside AddAction, after onActionAdded, ahead of the waiting ones",
         [](Traced& t) {
             t.Sync("a");
             // The bar is noted after AddAction returns, so the marks before it prove that b was
             // added, started and ended within the call.
             t.q.AddAction(
                 t.Run("b"), [&t](int id) { t.Note(fmt::format("added{}", id)); }, false, "b", {},
                 Start::NOW);
             t.Note("|");
             t.q.DoActions(nullptr);
             return t.Take();
         },
         "added1 S1 Rb E1 | S0 Ra E0 A"},

        {"DoActions(2) with one async action active starts one more",
         [](Traced& t) {
             // The number caps the active actions, not the starts of one call: x is still active,
             // so a cap of 2 leaves room for y, and z keeps waiting.
             t.Async("x");
             t.q.DoActions(1);
             t.Async("y");
             t.Async("z");
             t.q.DoActions(2);
             return t.Take() + fmt::format(" | active {}", t.q._pActiveCount());
         },
         "S0 Rx S1 Ry | active 2"},

        {"DoActions(max) never passes the cap when already full",
         [](Traced& t) {
             t.Async("x");
             t.Async("y");
             t.q.DoActions(2);
             t.Sync("z");
             t.q.DoActions(2);
             t.q.DoActions(1);
             return t.Take();
         },
         "S0 Rx S1 Ry"},

        {"cancelling a waiting action ends it at once, and the run skips it",
         [](Traced& t) {
             int a = t.Sync("a");
             t.Sync("b");
             t.q.CancelAction(a);
             t.Note("|");
             t.q.DoActions(nullptr);
             return t.Take();
         },
         "E0 | S1 Rb E1 A"},

        {"skipping a cancelled last action does not raise all-ended",
         [](Traced& t) {
             // The second run finds only the cancelled b, starts nothing and raises no A. The
             // query still says that all have ended, and both nodes stay counted, where the first
             // row, which did raise A, ends with a total of 0.
             t.Sync("a");
             int b = t.Sync("b");
             t.q.DoActions(1);
             t.q.CancelAction(b);
             t.q.DoActions(nullptr);
             return t.Take() + fmt::format(" | ended {}, total {}",
                                           t.q._pIsAllActionsEnded() ? "yes" : "no",
                                           t.q._pTotalCount());
         },
         "S0 Ra E0 E1 | ended yes, total 2"},

        {"completing an unknown id warns",
         [](Traced& t) {
             t.q.OnActionComplete(99);
             return t.Take();
         },
         "! [ActionQueue:q] Failed to find action 99"},

        {"cancelling a completed action does not report its end again",
         [](Traced& t) {
             int a = t.Async("a");
             // b ends during DoActions while a stays active, so its node is still there to be
             // found. Neither cancel may put anything between the two bars.
             int b = t.Sync("b");
             t.q.DoActions(nullptr);
             t.Note("|");
             t.q.CancelAction(b);  // complete, still listed until a ends
             t.q.CancelAction(b);
             t.Note("|");
             t.q.OnActionComplete(a);
             return t.Take();
         },
         "S0 Ra S1 Rb E1 | | E0 A"},

        {"cancelling twice reports one end",
         [](Traced& t) {
             int a = t.Sync("a");
             t.Sync("b");
             t.q.CancelAction(a);
             // The action has already ended, so this call adds neither a second E0 nor a log line.
             t.q.CancelAction(a);
             return t.Take();
         },
         "E0"},

        {"a cancelled async action stops counting and ignores its later completion",
         [](Traced& t) {
             int a = t.Async("a");
             t.Sync("b");
             t.q.DoActions(1);
             t.q.CancelAction(a);
             t.Note(fmt::format("active {}", t.q._pActiveCount()));
             t.q.OnActionComplete(a);
             return t.Take();
         },
         "S0 Ra E0 active 0"},

        {"a sync action that cancels itself ends once",
         [](Traced& t) {
             // The callback names its own action by the literal 0, the first id after the reset.
             // The cancel gives E0 and brings the active count to 0 while the callback still runs;
             // its return must not end or count the action a second time.
             t.q.AddAction(t.Run("a", [&t] {
                 t.q.CancelAction(0);
                 t.Note(fmt::format("active {}", t.q._pActiveCount()));
             }));
             t.Sync("b");
             t.q.DoActions(nullptr);
             return t.Take();
         },
         "S0 Ra E0 active 0 S1 Rb E1 A"},

        {"an async action completed from its own callback ends once",
         [](Traced& t) {
             // The completion arrives while DoActions is still inside the callback. The action
             // must count as started by then, or this would be the unexpected state of the next
             // row.
             t.q.AddAction(t.Run("a", [&t] { t.q.OnActionComplete(0); }), nullptr, true);
             t.q.DoActions(nullptr);
             return t.Take();
         },
         "S0 Ra E0 A"},

        {"completing a waiting action is an unexpected state",
         [](Traced& t) {
             int a = t.Async("a");
             t.q.OnActionComplete(a);
             return t.Take();
         },
         "! [ActionQueue:q] Unexpected action state: WAITING"},

        {"ON_ONE_ENDED: removing a node before the read position keeps the next one",
         [](Traced& t) {
             // The node of a goes as it ends, so the total falls from 3 to 2 and b and c move down
             // one place. The read position must move with them, or the next run would start at c
             // and pass over b.
             t.q.SetActionRemovePolicy(Policy::ON_ONE_ENDED);
             int a = t.Async("a");
             t.Sync("b");
             t.Sync("c");
             t.q.DoActions(1);
             t.q.OnActionComplete(a);
             t.Note(fmt::format("total {}", t.q._pTotalCount()));
             t.q.DoActions(nullptr);
             return t.Take() + fmt::format(" | total {}", t.q._pTotalCount());
         },
         "S0 Ra E0 total 2 S1 Rb E1 S2 Rc E2 A | total 0"},

        {"UNMANAGED keeps every node and does not reset",
         [](Traced& t) {
             t.q.SetActionRemovePolicy(Policy::UNMANAGED);
             t.Sync("a");
             t.Sync("b");
             t.q.DoActions(nullptr);
             return t.Take() + fmt::format(" | total {}", t.q._pTotalCount());
         },
         "S0 Ra E0 S1 Rb E1 A | total 2"},

        {"a sync action that adds a NOW action runs it inside its own callback",
         [](Traced& t) {
             t.q.AddAction(t.Run("a", [&t] { t.Sync("b", Start::NOW); }));
             t.Sync("c");
             t.q.DoActions(nullptr);
             return t.Take();
         },
         "S0 Ra S2 Rb E2 E0 S1 Rc E1 A"},

        {"an onActionAdded that adds NEXT does not push the NOW action back",
         [](Traced& t) {
             // c goes to the front while b is still being added, from b's onActionAdded. b must
             // still be the one that runs inside AddAction; c comes next, then a.
             t.Sync("a");
             t.q.AddAction(
                 t.Run("b"), [&t](int) { t.Sync("c", Start::NEXT); }, false, "b", {}, Start::NOW);
             t.Note("|");
             t.q.DoActions(nullptr);
             return t.Take();
         },
         "S1 Rb E1 | S2 Rc E2 S0 Ra E0 A"},

        {"a reset from a running action leaves the counts right",
         [](Traced& t) {
             // Reset drops the running a and the waiting b, so neither gets an E. When a's
             // callback returns, the active count must not be lowered again, which would make it
             // -1. c gets id 2, as a reset gives no ids back.
             t.q.AddAction(t.Run("a", [&t] { t.q.Reset(); }));
             t.Sync("b");
             t.q.DoActions(nullptr);
             t.Note(fmt::format("active {}", t.q._pActiveCount()));
             t.Sync("c");
             t.q.DoActions(nullptr);
             return t.Take();
         },
         "S0 Ra active 0 S2 Rc E2 A"},

        {"an all-ended handler may add the next round",
         [](Traced& t) {
             bool once = true;
             // The flag is captured by copy, since the handler stays in the queue after this
             // function returns; mutable lets the handler clear its copy.
             t.q._pOnAllActionsEnded().Add([&t, once]() mutable {
                 if (!once) return;
                 once = false;
                 t.Sync("again");
             });
             t.Sync("a");
             t.q.DoActions(nullptr);
             t.q.DoActions(nullptr);
             return t.Take();
         },
         "S0 Ra E0 A S1 Ragain E1 A"},

        {"groups: cancelling a group ends its actions, others run",
         [](Traced& t) {
             // E0 and E2 come from CancelActions, before the run. The run then ends on the
             // cancelled c, so no A follows E1.
             t.Sync("a", Start::LAST, "net");
             t.Sync("b");
             t.Sync("c", Start::LAST, "net");
             t.q.CancelActions("net");
             t.Note("|");
             t.q.DoActions(nullptr);
             return t.Take();
         },
         "E0 E2 | S1 Rb E1"},

        {"groups: all-ended of a cancelled, an open, an unknown and a none group",
         [](Traced& t) {
             // A group id may be a number, as here, or a string. A group without actions counts as
             // ended, and the call without a group asks about the whole queue, where b still
             // waits.
             t.Sync("a", Start::LAST, 7);
             t.Sync("b", Start::LAST, 8);
             t.q.CancelActions(7);
             std::string out = t.Take() + " |";
             out += t.q.IsAllActionsEnded(7) ? " 7:yes" : " 7:no";
             out += t.q.IsAllActionsEnded(8) ? " 8:yes" : " 8:no";
             out += t.q.IsAllActionsEnded("other") ? " other:yes" : " other:no";
             out += t.q.IsAllActionsEnded() ? " all:yes" : " all:no";
             return out;
         },
         "E0 | 7:yes 8:no other:yes all:no"},

        {"a time budget stops once the budget has passed",
         [](Traced& t) {
             // The actions move the clock themselves: 0.3 after a is within 0.5, so b starts; 0.6
             // after b is past it, so c is left waiting. The budget decides on the next start and
             // does not cut b short.
             double now = 0.0;
             for (const char* name : {"a", "b", "c"})
                 t.q.AddAction(t.Run(name, [&now] { now += 0.3; }), nullptr, false, name);
             t.q.DoActions(0.5, [&now] { return now; });
             return t.Take();
         },
         "S0 Ra E0 S1 Rb E1"},

        {"a predicate decides each next action",
         [](Traced& t) {
             t.Sync("a");
             t.Sync("b");
             int allowed = 1;
             t.q.DoActions([&allowed] { return allowed-- > 0; });
             return t.Take();
         },
         "S0 Ra E0"},

        {"a refused action takes no id",
         [](Traced& t) {
             std::string out = std::to_string(t.q.AddAction(nullptr));
             out += fmt::format(" {}", t.Sync("a"));
             return out;
         },
         "-1 0"},
    };

    for (const Case& c : cases) {
        StaticResets::ResetAll();
        log_.Clear();
        Traced t;
        std::string got = c.run(t);
        // Log lines go after the trace whenever they were written, so a row proves that a line
        // came, not when. A row without "!" also proves that nothing was captured.
        for (const auto& line : log_.Lines()) got += (got.empty() ? "! " : " ! ") + line.message;
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST_F(ActionQueueTest, LogsWithTheQueuesTag) {
    Traced named("net");
    // No queue here has handed out 42 or 5. An unknown id gives a warning, while a known one in
    // the wrong state, as below, gives an error.
    named.q.OnActionComplete(42);
    int waiting = named.Async("w");
    named.q.OnActionComplete(waiting);
    Q unnamed;
    unnamed.OnActionComplete(5);
    EXPECT_EQ(log_.Messages(platform::LogType::Warning),
              (std::vector<std::string>{"[ActionQueue:net] Failed to find action 42",
                                        "[ActionQueue:unnamed queue] Failed to find action 5"}));
    EXPECT_EQ(log_.Messages(platform::LogType::Error),
              (std::vector<std::string>{"[ActionQueue:net] Unexpected action state: WAITING"}));
}

TEST_F(ActionQueueTest, IdsAreSharedByAllQueuesAndSurviveResets) {
    Q first, second;
    EXPECT_EQ(first.AddAction([] {}), 0);
    EXPECT_EQ(second.AddAction([] {}), 1);
    // Reset drops action 0, which is why the total ends at 1, but the shared counter goes on to 2.
    first.Reset();
    EXPECT_EQ(first.AddAction([] {}), 2);
    EXPECT_EQ(first._pTotalCount(), 1);
}

TEST_F(ActionQueueTest, NamesDefaultWhenNoneIsGiven) {
    Q queue;
    EXPECT_EQ(queue._pName(), "unnamed queue");
    EXPECT_EQ(queue._pLogTag(), "[ActionQueue:unnamed queue] ");
    Q empty(std::string{});
    EXPECT_EQ(empty._pLogTag(), "[ActionQueue:] ");
}

TEST_F(ActionQueueTest, AnActionMayDestroyItsQueue) {
    auto queue = std::make_unique<Q>("doomed");
    int ended = 0;
    queue->_pOnActionEnded().Add([&](int) { ++ended; });
    // The queue is destroyed, with the second action in it, while its DoActions is still on the
    // stack. After the callback returns, DoActions must touch no member and start nothing more,
    // and no end is raised, so ended stays 0.
    queue->AddAction([&] { queue.reset(); });
    queue->AddAction([&] { ADD_FAILURE() << "ran after its queue was destroyed"; });
    queue->DoActions(nullptr);
    EXPECT_EQ(queue, nullptr);
    EXPECT_EQ(ended, 0);
}

}  // namespace
