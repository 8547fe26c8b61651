/*
 * Exercises a set of prioritised true/false requests that decides one boolean owned by somebody
 * else. The owner is reached through a setter and a getter, so the tests can count writes and can
 * also change the value without the requests knowing. A table of step sequences covers priorities,
 * conflicts, request identity and null sources. Separate tests cover log messages, removal during
 * iteration, reset, destroyed engine objects, the debug page and the text form of the field flags.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/BooleanStateRequests.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

using Field = BooleanStateRequests::ERequestField;

// The owner's setting, with a count of the writes.
struct Setting {
    bool applied = false;
    int sets = 0;
};

// Counts the resolver's calls; answers as the base does.
class CountingRequests : public BooleanStateRequests {
public:
    // Both lambdas hold the setting by reference, so it must outlive this object. The base
    // constructor may already call the setter, which is why the lambda touches the setting and no
    // member of this class. The comma stores the value first and then counts the write.
    CountingRequests(Setting& setting, bool defaultState, Field idFields)
        : BooleanStateRequests([&setting](bool value) { setting.applied = value, ++setting.sets; },
                               [&setting] { return setting.applied; }, defaultState, idFields) {}
    int resolves = 0;
    // Counts by visiting each request, so it also relies on ForEachStateRequest reaching every one
    // of them.
    int count() const {
        int n = 0;
        ForEachStateRequest([&n](const Source&, int, bool) { ++n; });
        return n;
    }

protected:
    // Hands the decision on to the base, so counting leaves the outcome unchanged.
    bool ResolveConflict(int priority) override {
        ++resolves;
        return BooleanStateRequests::ResolveConflict(priority);
    }
};

enum class Op { Add, Remove, SetDefault, OwnerFlips };

// One action and what must hold right after it. The counters are zeroed before each step, so sets
// and resolves are per step, while applied and requests carry over from the steps before.
struct Step {
    Op op;
    int source;  // index into the sources; -1 for none
    int priority;
    bool state;
    // After the step.
    bool applied;
    int sets;      // writes during the step
    int resolves;  // resolver calls during the step
    int requests;
};

// A sequence that starts from its own fresh setting and request set. When appliedAtStart differs
// from defaultState, the constructor itself must write once, which setsAtConstruction states.
struct Case {
    const char* name;
    bool defaultState;
    bool appliedAtStart;
    Field idFields;
    int setsAtConstruction;
    std::vector<Step> steps;
};

TEST(BooleanStateRequestsTest, RequestSequencesResolveAndWriteOnlyOnChange) {
    constexpr Field kSource = Field::SOURCE;
    // A step reads op, source, priority, state, then the expected applied, sets, resolves and
    // requests. {Add, 1, 5, false, false, 1, 0, 2} means that source b asks for false at priority
    // 5, the setting becomes false with one write and no resolver call, and two requests exist. In
    // the first conflict case true and false meet at priority 5, the resolver runs once and the
    // default false wins; a request at 7 then outranks both and needs no resolver.
    const std::vector<Case> cases = {
        {"no requests: nothing to write",
         false,
         false,
         kSource,
         0,
         {{Op::Remove, 0, 0, true, false, 0, 0, 0},
          {Op::SetDefault, -1, 0, false, false, 0, 0, 0}}},
        {"default true over an applied false is written at construction",
         true,
         false,
         kSource,
         1,
         {}},
        {"higher priority wins; removing it lets the lower one through",
         false,
         false,
         kSource,
         0,
         {{Op::Add, 0, 0, true, true, 1, 0, 1},
          {Op::Add, 1, 5, false, false, 1, 0, 2},
          {Op::Remove, 1, 5, false, true, 1, 0, 1}}},
        {"disagreement at the top goes to the resolver (default false)",
         false,
         false,
         kSource,
         0,
         {{Op::Add, 0, 5, true, true, 1, 0, 1},
          {Op::Add, 1, 5, false, false, 1, 1, 2},
          {Op::Add, 2, 7, true, true, 1, 0, 3}}},
        {"disagreement at the top goes to the resolver (default true)",
         true,
         true,
         kSource,
         0,
         {{Op::Add, 0, 5, true, true, 0, 0, 1},
          {Op::Add, 1, 5, false, true, 0, 1, 2},
          {Op::SetDefault, -1, 0, false, false, 1, 1, 2}}},
        {"agreement at the top needs no resolver",
         false,
         false,
         kSource,
         0,
         {{Op::Add, 0, 5, true, true, 1, 0, 1}, {Op::Add, 1, 5, true, true, 0, 0, 2}}},
        {"the same source again updates its request in place",
         false,
         false,
         kSource,
         0,
         {{Op::Add, 0, 0, true, true, 1, 0, 1},
          {Op::Add, 1, 3, false, false, 1, 0, 2},
          {Op::Add, 0, 9, true, true, 1, 0, 2}}},
        {"source and priority: one request per priority",
         false,
         false,
         Field::SOURCE | Field::PRIORITY,
         0,
         {{Op::Add, 0, 0, true, true, 1, 0, 1},
          {Op::Add, 0, 5, false, false, 1, 0, 2},
          {Op::Remove, 0, 7, false, false, 0, 0, 2},
          {Op::Remove, 0, 5, false, true, 1, 0, 1}}},
        {"no identity field: every add updates the first request",
         false,
         false,
         Field::NULL_,
         0,
         {{Op::Add, 0, 0, true, true, 1, 0, 1},
          {Op::Add, 1, 3, false, false, 1, 0, 1},
          {Op::Remove, 2, 0, false, false, 0, 0, 0}}},
        {"an update that changes nothing does not refresh",
         false,
         false,
         kSource,
         0,
         {{Op::Add, 0, 2, true, true, 1, 0, 1},
          {Op::OwnerFlips, -1, 0, false, false, 0, 0, 1},
          {Op::Add, 0, 2, true, false, 0, 0, 1},
          {Op::Add, 0, 2, false, false, 0, 0, 1}}},
        {"a change behind the requests' back is undone at the next refresh",
         false,
         false,
         kSource,
         0,
         {{Op::Add, 0, 2, true, true, 1, 0, 1},
          {Op::OwnerFlips, -1, 0, false, false, 0, 0, 1},
          {Op::Add, 1, 0, false, true, 1, 0, 2}}},
        {"a lone request at the lowest priority disagreeing with the default is a conflict",
         false,
         false,
         kSource,
         0,
         {{Op::Add, 0, INT_MIN, true, false, 0, 1, 1},
          {Op::Add, 1, INT_MIN + 1, true, true, 1, 0, 2}}},
        {"removing with no source warns and finds nothing",
         false,
         false,
         kSource,
         0,
         {{Op::Add, 0, 0, true, true, 1, 0, 1}, {Op::Remove, -1, 0, true, true, 0, 0, 1}}},
        {"adding with no source changes nothing",
         false,
         false,
         kSource,
         0,
         {{Op::Add, -1, 0, true, false, 0, 0, 0}}},
    };

    LogCapture log;
    // The requests are made from pointers to these contexts, so the contexts are declared before
    // the loop and outlive every request set built in it.
    BooleanStateRequests::Context a("A"), b("B"), c("C");
    const BooleanStateRequests::Context* sources[] = {&a, &b, &c};
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Setting setting{tc.appliedAtStart, 0};
        CountingRequests requests(setting, tc.defaultState, tc.idFields);
        EXPECT_EQ(setting.sets, tc.setsAtConstruction);
        for (std::size_t i = 0; i < tc.steps.size(); ++i) {
            const Step& s = tc.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            // Zeroed here so that a write or a resolver call from construction or an earlier step
            // is not charged to this one.
            setting.sets = 0;
            requests.resolves = 0;
            // Index -1 yields a default-made source, which stands for the null source in the
            // table.
            BooleanStateRequests::Source source =
                s.source < 0 ? BooleanStateRequests::Source() : sources[s.source];
            switch (s.op) {
                case Op::Add:
                    requests.RequestState(true, source, s.priority, s.state);
                    break;
                case Op::Remove:
                    requests.RequestState(false, source, s.priority, s.state);
                    break;
                case Op::SetDefault:
                    requests.SetDefaultState(s.state);
                    break;
                case Op::OwnerFlips:
                    // Writes the field directly and not through the setter, so sets stays 0 and
                    // the requests are not told. The mismatch lasts until something makes them
                    // refresh: repeating an identical request does not, adding a new one does.
                    setting.applied = !setting.applied;
                    break;
            }
            EXPECT_EQ(setting.applied, s.applied);
            EXPECT_EQ(setting.sets, s.sets);
            EXPECT_EQ(requests.resolves, s.resolves);
            EXPECT_EQ(requests.count(), s.requests);
        }
    }
}

TEST(BooleanStateRequestsTest, NullSourcesAreLogged) {
    LogCapture log;
    Setting setting;
    CountingRequests requests(setting, false, Field::SOURCE);
    // A null source is refused as an error when adding but is just a warning when removing, so
    // each list below holds exactly one message.
    requests.RequestState(true, nullptr, 0, true);
    requests.RequestState(false, nullptr, 0, true);
    EXPECT_EQ(
        log.Messages(LogType::Error),
        std::vector<std::string>{"[BooleanStateRequests] Can not add request with null source!"});
    EXPECT_EQ(
        log.Messages(LogType::Warning),
        std::vector<std::string>{"[BooleanStateRequests] Removing request with null source!"});
}

TEST(BooleanStateRequestsTest, ForEachTakesTheNextRequestBeforeTheActionSoItMayRemoveTheCurrent) {
    Setting setting;
    CountingRequests requests(setting, false, Field::SOURCE);
    BooleanStateRequests::Context a("A"), b("B"), c("C");
    requests.RequestState(true, &a, 1, true);
    requests.RequestState(true, &b, 2, false);
    requests.RequestState(true, &c, 3, true);

    std::vector<std::string> visited;
    // The requests carry different priorities and states, yet the walk follows the order in which
    // they were added.
    requests.ForEachStateRequest(
        [&](const BooleanStateRequests::Source& source, int priority, bool state) {
            visited.push_back(source.ToString());
            // Removes the request being visited. The walk must already have moved on to the next
            // one, or it would continue from an entry that is gone and miss B or C.
            requests.RequestState(false, source, priority, state);
        });
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(requests.count(), 0);
    requests.ForEachStateRequest(nullptr);  // no action: nothing
}

TEST(BooleanStateRequestsTest, ResetAndClearDropEveryRequest) {
    Setting setting;
    CountingRequests requests(setting, false, Field::SOURCE);
    BooleanStateRequests::Context a;
    // A context made without a name still has a printable one.
    EXPECT_EQ(a.ToString(), "Anon");
    requests.RequestState(true, &a, 0, true);
    requests.ResetState();
    EXPECT_FALSE(setting.applied);
    EXPECT_EQ(requests.count(), 0);
    requests.RequestState(true, &a, 0, true);
    requests.Clear();
    EXPECT_FALSE(setting.applied);
    // Four writes in all: the request sets true, ResetState puts back the default false, the
    // second request sets true again and Clear returns it to false.
    EXPECT_EQ(setting.sets, 4);
}

// Game objects need a running engine, so the tests that use one as a source get this fixture.
class BooleanStateRequestsEngineTest : public EngineTest {};

TEST_F(BooleanStateRequestsEngineTest, EngineObjectSourceKeepsItsRequestAfterDestruction) {
    Setting setting;
    CountingRequests requests(setting, false, Field::SOURCE);
    GameObject* blocker = GameObject::Create("blocker");
    requests.RequestState(true, blocker, 0, true);
    EXPECT_TRUE(setting.applied);
    // Identity must follow the object and not the static pointer type. Otherwise this call would
    // add a second request instead of updating the first.
    requests.RequestState(true, static_cast<Object*>(blocker), 0, true);
    EXPECT_EQ(requests.count(), 1) << "the same object through another pointer type";
    EXPECT_EQ(requests.DebugInfoText(),
              "Current State: True\nDesired State: True\nRequests:\nblocker: True (0)\n");

    // Destroying the source leaves the request in force. Its name can no longer be read, so the
    // text shows null in its place.
    Object::DestroyImmediate(blocker);
    EXPECT_TRUE(setting.applied) << "callers remove their own requests";
    EXPECT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.DebugInfoText(),
              "Current State: True\nDesired State: True\nRequests:\nnull: True (0)\n");

    // Another object is another source, wherever it lives.
    GameObject* next = GameObject::Create("next");
    requests.RequestState(false, next, 0, true);
    EXPECT_EQ(requests.count(), 1);
}

// Stand-ins for the debug tools' page and button, with the members the page uses.
struct FakeMenu;
// Takes the menu by pointer, for which the forward declaration above is enough; the two types
// refer to each other.
struct FakeButton {
    FakeButton(FakeMenu* parent, std::string text, std::function<void()> onPress)
        : parent(parent), text(std::move(text)), onPress(std::move(onPress)) {}
    // A plain pointer, because the menu already owns its buttons through shared_ptr and an owning
    // pointer back would form a cycle that is never freed.
    FakeMenu* parent;
    std::string text;
    std::function<void()> onPress;
};
struct FakeMenu {
    FakeMenu(std::string name, bool continuouslyRefreshInfoText)
        : name(std::move(name)), continuous(continuouslyRefreshInfoText) {}
    void AddInfoTextFunction(std::function<std::string()> fn, bool addTextRefreshButton) {
        // Stored and not called, so the text is built when the page asks for it and shows the
        // state of that moment.
        info = std::move(fn);
        refreshButton = addTextRefreshButton;
    }
    void AddButton(std::shared_ptr<FakeButton> button) { buttons.push_back(std::move(button)); }
    std::string name;
    bool continuous;
    // Starts as true so that the false seen in the test can come from nothing but the
    // AddInfoTextFunction call.
    bool refreshButton = true;
    std::function<std::string()> info;
    std::vector<std::shared_ptr<FakeButton>> buttons;
};

TEST(BooleanStateRequestsTest, DebugPageShowsStatesAndRequestsAndResets) {
    Setting setting;
    CountingRequests requests(setting, false, Field::SOURCE);
    BooleanStateRequests::Context ui("UI"), sound("Sound");
    requests.RequestState(true, &ui, 5, true);
    requests.RequestState(true, &sound, -2, false);
    // Makes the two states on the page differ: the current one is read from the owner as False,
    // while the desired one stays True because UI at 5 outranks Sound at -2.
    setting.applied = false;  // behind the requests' back

    auto page = requests.CreateDebugMenu<FakeMenu, FakeButton>("Input blocking");
    EXPECT_EQ(page->name, "Input blocking");
    EXPECT_TRUE(page->continuous);
    EXPECT_FALSE(page->refreshButton);
    EXPECT_EQ(page->info(),
              "Current State: False\nDesired State: True\nRequests:\nUI: True (5)\n"
              "Sound: False (-2)\n");
    ASSERT_EQ(page->buttons.size(), 1u);
    EXPECT_EQ(page->buttons[0]->text, "Reset State");
    EXPECT_EQ(page->buttons[0]->parent, page.get());
    // Pressing the button runs the reset on the requests themselves, so both of them must
    // disappear.
    page->buttons[0]->onPress();
    EXPECT_EQ(requests.count(), 0);
}

TEST(BooleanStateRequestsTest, RequestFieldNamesPrintAndParse) {
    // The printed name has no trailing underscore, unlike the enumerator.
    EXPECT_EQ(ToString(Field::NULL_), "NULL");
    EXPECT_EQ(ToString(Field::DEFAULT_ID_FIELDS), "SOURCE");
    // Combined flags print as a list of names. Parsing takes such a list in another order too, as
    // "PRIORITY, SOURCE" shows.
    EXPECT_EQ(ToString(Field::SOURCE | Field::STATE), "SOURCE, STATE");
    Field parsed = Field::NULL_;
    EXPECT_TRUE(TryParse("PRIORITY, SOURCE", parsed));
    EXPECT_EQ(parsed, Field::SOURCE | Field::PRIORITY);
    EXPECT_TRUE(TryParse("NULL", parsed));
    EXPECT_EQ(parsed, Field::NULL_);
    // A name must match in full; a known name with an extra letter is refused.
    EXPECT_FALSE(TryParse("SOURCES", parsed));
}

}  // namespace
