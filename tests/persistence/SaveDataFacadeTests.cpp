/*
 * Runs the static save-data facade over real groups and checks what callers can observe: event
 * order, flush counts, gathered results and refusals. The fixture puts a counting store under the
 * default back-end and writes its flushes into trace_, where group events and result callbacks
 * land as well, so one vector comparison proves the order across all of them. Save and load fan
 * out from the facade to the global group and the registered ones, and the answers come back as
 * one result. Other tests take the exclusive lock, which is keyed by an accessor's address, and
 * drive the same save and load paths from app open and close. Log assertions compare exact error
 * text, so log_ has to be cleared after set-up steps that may write to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/MemorySaveBackend.h"
#include "persistence/SaveDataFacade.h"
#include "persistence/SaveDataTestSupport.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"

namespace {

using ZarvikEngine::SaveData::SaveDataGroup;

// Keeps one ordered trace shared by the store hook, the watched groups and the callbacks of a
// test. Keeping them apart would show that things happened, but not in which order.
class SaveDataFacadeTest : public SaveDataTest {
protected:
    // The default back-end becomes a counting one over the same store: one save, one flush.
    void SetUp() override {
        SaveDataTest::SetUp();
        Facade::SetDefaultBackend(store_);
        // Installed after the switch of back-end, so a flush made by the switch itself could not
        // enter the trace. The "(w)" suffix is worked out at flush time and tells whether the key
        // "w" had reached the store by then.
        store_->onSave = [this] {
            trace_.push_back(std::string("flush") + (Store().HasKey("w") ? "(w)" : ""));
        };
    }

    // Traces a group's save events.
    void Watch(SaveDataGroup& group) {
        // Copied into both handlers by value, since they run long after this call has returned.
        const std::string id = group._pGroupId();
        group._OnSave().Add([this, id] { trace_.push_back("save:" + id); });
        group._OnSaveResult().Add(
            [this, id](bool ok) { trace_.push_back("result:" + id + (ok ? ":1" : ":0")); });
    }

    // Returns the error messages in the order they were logged; comparing the whole vector also
    // catches an error that was not expected.
    std::vector<std::string> Errors() const { return log_.Messages(platform::LogType::Error); }

    std::shared_ptr<CountingLocalStore> store_ = std::make_shared<CountingLocalStore>();
    std::vector<std::string> trace_;
};

TEST_F(SaveDataFacadeTest, OneSaveRaisesEveryEventOnceInOrderAndFlushesPerGroup) {
    // The global group is watched along with the named ones because a facade save covers it too,
    // ahead of the others.
    Watch(Global());
    for (const char* id : {"G1", "G2", "G3"}) Watch(*Facade::CreateSaveDataGroup(id));
    Facade::_pOnSave().Add([this] {
        trace_.push_back("facade1");
        Facade::SetInt("w", 1);  // lands before the first flush
    });
    Facade::_pOnSave().Add([this] { trace_.push_back("facade2"); });

    Facade::Save([this](bool ok) { trace_.push_back(ok ? "done:1" : "done:0"); });

    // Both facade handlers finish before the first group is touched, which is why "w", set in
    // facade1, is already there at the first flush. Then each group completes its own save, flush
    // and result before the next one starts, and the caller hears once, at the very end.
    EXPECT_EQ(trace_, (std::vector<std::string>{"facade1", "facade2",                          //
                                                "save:global", "flush(w)", "result:global:1",  //
                                                "save:G1", "flush(w)", "result:G1:1",          //
                                                "save:G2", "flush(w)", "result:G2:1",          //
                                                "save:G3", "flush(w)", "result:G3:1", "done:1"}));
    // Four flushes for the global group plus G1, G2 and G3: sharing one store does not merge them.
    EXPECT_EQ(store_->saves, 4);
    EXPECT_EQ(Store().PendingChanges(), 0u);
}

// Save order follows registration, and deleting a group gives up its place. G1 was made before G2,
// but after being deleted and made again it comes behind it.
TEST_F(SaveDataFacadeTest, AGroupMadeAgainIsSavedLast) {
    for (const char* id : {"G1", "G2"}) Facade::CreateSaveDataGroup(id);
    Facade::FindSaveDataGroup("G1")->SetInt("k", 1);
    // A group that follows the default back-end prefixes its keys with its id, so "k" of G1 is
    // stored as "G1_k". Its key list sits beside the data as "G1_SDGKLK", and deleting the group
    // has to remove both.
    ASSERT_TRUE(Store().HasKey("G1_k"));
    Facade::DeleteSaveDataGroup("G1");
    EXPECT_FALSE(Store().HasKey("G1_k"));
    EXPECT_FALSE(Store().HasKey("G1_SDGKLK"));
    EXPECT_EQ(Facade::FindSaveDataGroup("G1"), nullptr);

    auto again = Facade::CreateSaveDataGroup("G1");
    // Starts at -1 so that the 0 expected below must have been written by CountKeys. A leftover
    // key list would make the new group count its predecessor's keys.
    int count = -1;
    again->CountKeys(count);
    EXPECT_EQ(count, 0);
    Watch(Global());
    Watch(*Facade::FindSaveDataGroup("G2"));
    Watch(*again);
    Facade::Save();
    EXPECT_EQ(trace_, (std::vector<std::string>{"save:global", "flush", "result:global:1",
                                                "save:G2", "flush", "result:G2:1", "save:G1",
                                                "flush", "result:G1:1"}));
}

// A handler of the save event may itself ask for a save. That request is folded into the running
// one: raising the event again would call the same handler again, without end.
TEST_F(SaveDataFacadeTest, ASaveAskedForInsideTheSaveEventJoinsIt) {
    Facade::CreateSaveDataGroup("G1");
    int events = 0;
    Facade::_pOnSave().Add([&] {
        ++events;
        Facade::Save([this](bool ok) { trace_.push_back(ok ? "joined:1" : "joined:0"); });
    });
    Facade::Save([this](bool ok) { trace_.push_back(ok ? "done:1" : "done:0"); });
    EXPECT_EQ(events, 1);
    // One flush for the global group and one for G1; the inner request adds none.
    EXPECT_EQ(store_->saves, 2);
    // Both callers get their answer after the last flush, the outer one first and the joined one
    // next.
    EXPECT_EQ(trace_, (std::vector<std::string>{"flush", "flush", "done:1", "joined:1"}));

    // A later save starts afresh.
    Facade::Save();
    // The joining ends with the save it belonged to, so the event is raised anew and the count
    // goes from 1 to 2.
    EXPECT_EQ(events, 2);
}

// A facade load succeeds when every group's load does, yet one failure does not stop the remaining
// groups from being asked. F is created before M so that the failure comes first.
TEST_F(SaveDataFacadeTest, LoadAsksEveryGroupAndReportsOnlyWhenAllSucceeded) {
    auto failing = std::make_shared<MemorySaveBackend>("F");
    auto fine = std::make_shared<MemorySaveBackend>("M");
    Facade::CreateSaveDataGroup("F", Params::NonDefaultBackend(failing, true));
    Facade::CreateSaveDataGroup("M", Params::NonDefaultBackend(fine, true));
    // Set after the groups exist, because creating a group already loads it and that load should
    // succeed.
    failing->failLoad = true;
    int loadedEvents = 0;
    Facade::_pOnLoaded().Add([&] {
        ++loadedEvents;
        // Reads the flag from inside the event, which proves it is set before the handlers run.
        trace_.push_back(Facade::_pHasLoaded() ? "loaded(has)" : "loaded");
    });
    log_.Clear();

    Facade::Load([this](bool ok) { trace_.push_back(ok ? "done:1" : "done:0"); });
    EXPECT_EQ(trace_, std::vector<std::string>{"done:0"});
    // One load came from creating the group, the second from Facade::Load.
    EXPECT_EQ(fine->loads, 2);  // asked although F failed before it
    EXPECT_FALSE(Facade::_pHasLoaded());
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"[SaveDataGroup(F)] Load.OnResult: False"});

    failing->failLoad = false;
    trace_.clear();
    Facade::Load([this](bool ok) { trace_.push_back(ok ? "done:1" : "done:0"); });
    // With F working again, the loaded event comes before the caller's result.
    EXPECT_EQ(trace_, (std::vector<std::string>{"loaded(has)", "done:1"}));

    // Answers that come later are gathered the same way.
    fine->asyncLoad = true;
    trace_.clear();
    Facade::Load([this](bool ok) { trace_.push_back(ok ? "done:1" : "done:0"); });
    // M has not answered yet, so neither the event nor the result may appear; both follow as soon
    // as its load completes.
    EXPECT_TRUE(trace_.empty());
    fine->CompleteLoads(true);
    EXPECT_EQ(trace_, (std::vector<std::string>{"loaded(has)", "done:1"}));
}

// A group deleted while its back-end is still answering must not swallow the answer the
// facade gathers, or the caller's result never comes.
TEST_F(SaveDataFacadeTest, AGroupDeletedBeforeItsBackendAnswersStillCountsInTheResult) {
    auto memory = std::make_shared<MemorySaveBackend>("M");
    memory->asyncSave = true;
    memory->asyncLoad = true;
    Facade::CreateSaveDataGroup("M", Params::NonDefaultBackend(memory, true));
    // Answers the load that creating the group started, so that the answers given later belong to
    // the facade's own requests.
    memory->CompleteLoads(true);

    // A vector rather than a bool, so a missing answer and a repeated one both fail the
    // comparison.
    std::vector<bool> saved;
    Facade::Save([&](bool ok) { saved.push_back(ok); });
    Facade::DeleteSaveDataGroup("M");
    // The answer arrives after the group is gone and is negative, so a result of false shows that
    // the back-end's own word was used and not a default.
    memory->CompleteSaves(false);
    EXPECT_EQ(saved, std::vector<bool>{false});

    Facade::CreateSaveDataGroup("M", Params::NonDefaultBackend(memory, true));
    // The new group under the same id starts a load of its own, which is finished before the
    // facade asks for one.
    memory->CompleteLoads(true);
    std::vector<bool> loaded;
    Facade::Load([&](bool ok) { loaded.push_back(ok); });
    Facade::DeleteSaveDataGroup("M");
    memory->CompleteLoads(true);
    EXPECT_EQ(loaded, std::vector<bool>{true});
    EXPECT_TRUE(Facade::_pHasLoaded());
}

// Walks one lock through requests and releases by two accessors. The two ints serve as distinct
// addresses; their values play no part.
TEST_F(SaveDataFacadeTest, ExclusiveAccessSequence) {
    int a = 0;
    int b = 0;
    struct Step {
        bool request;
        const void* accessor;
        bool expected;
    };
    // In order: a takes the lock, b is refused, a asks again and still succeeds; b cannot release
    // what a holds, a releases, and a release by a with the lock already open is accepted as well.
    const std::vector<Step> steps = {
        {true, &a, true},   {true, &b, false}, {true, &a, true},
        {false, &b, false}, {false, &a, true}, {false, &a, true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Names the failing step by its index, since all steps share one assertion.
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        EXPECT_EQ(s.request ? Facade::RequestExclusiveAccess(s.accessor)
                            : Facade::ReleaseExclusiveAccess(s.accessor),
                  s.expected);
    }
    EXPECT_FALSE(Facade::_pIsLocked());
    log_.Clear();
    // Null cannot stand for a holder, so both calls refuse it and log an error.
    EXPECT_FALSE(Facade::RequestExclusiveAccess(nullptr));
    EXPECT_FALSE(Facade::ReleaseExclusiveAccess(nullptr));
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"[SaveDataFacade] RequestExclusiveAccess: Null accessor",
                                        "[SaveDataFacade] ReleaseExclusiveAccess: Null accessor"}));
}

// While the lock is held, calls without an accessor may read but not write, save, load or alter
// the set of groups. The data and the group are set up first, because the lock would refuse that
// too.
TEST_F(SaveDataFacadeTest, TheLockRefusesChangesButNotReads) {
    Facade::SetInt("kept", 3);
    auto group = Facade::CreateSaveDataGroup("G");
    group->SetInt("g", 4);
    int holder = 0;
    ASSERT_TRUE(Facade::RequestExclusiveAccess(&holder));
    bool saveEvent = false;
    Facade::_pOnSave().Add([&] { saveEvent = true; });
    const int savesBefore = store_->saves;
    log_.Clear();

    struct Refused {
        const char* message;
        std::function<void()> call;
    };
    // Each row pairs a call with the name its error message must carry. The setters aim at "x",
    // which nothing else writes, so a single lookup afterwards shows that none of them got
    // through.
    const std::vector<Refused> refused = {
        {"SetBool", [] { Facade::SetBool("x", true); }},
        {"SetInt", [] { Facade::SetInt("x", 1); }},
        {"SetLong", [] { Facade::SetLong("x", 1); }},
        {"SetULong", [] { Facade::SetULong("x", 1); }},
        {"SetFloat", [] { Facade::SetFloat("x", 1.0f); }},
        {"SetDouble", [] { Facade::SetDouble("x", 1.0); }},
        {"SetString", [] { Facade::SetString("x", "v"); }},
        {"SetDateTime", [] { Facade::SetDateTime("x", platform::DateTime(2024, 1, 1)); }},
        {"DeleteKey", [] { Facade::DeleteKey("kept"); }},
        {"DeleteAll", [] { Facade::DeleteAll(); }},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.message);
        log_.Clear();
        r.call();
        EXPECT_EQ(Errors(), std::vector<std::string>{std::string("[SaveDataFacade] ") + r.message +
                                                     ": Save data is locked!"});
    }
    EXPECT_FALSE(Store().HasKey("x"));
    EXPECT_EQ(Facade::GetInt("kept", 0), 3);
    EXPECT_TRUE(Facade::HasKey("kept"));
    int count = 0;
    Facade::CountKeys(count);
    // "kept" in the global group and "g" in G: without a group argument the count runs over all of
    // them.
    EXPECT_EQ(count, 2);

    log_.Clear();
    std::vector<bool> results;
    // A refused save or load still calls back with false, so a caller waiting for its result is
    // not left hanging.
    Facade::Save([&](bool ok) { results.push_back(ok); });
    Facade::Load([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(Facade::CreateSaveDataGroup("New"), nullptr);
    // Finds nothing and falls through to creation, which is why the log shows the
    // CreateSaveDataGroup message twice.
    EXPECT_EQ(Facade::FindOrCreateSaveDataGroup("New"), nullptr);
    Facade::DeleteSaveDataGroup("G");
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(saveEvent);
    EXPECT_EQ(store_->saves, savesBefore);
    EXPECT_NE(Facade::FindSaveDataGroup("G"), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[SaveDataFacade] Save: Save data is locked!",
                            "[SaveDataFacade] Load: Save data is locked!",
                            "[SaveDataFacade] CreateSaveDataGroup: Save data is locked!",
                            "[SaveDataFacade] CreateSaveDataGroup: Save data is locked!",
                            "[SaveDataFacade] Save data is locked!"}));

    // The holder's own load and delete.
    int other = 0;
    results.clear();
    log_.Clear();
    // The overloads that take an accessor are the way in during a lock. Another address is turned
    // away with a different message, and the load still reports false.
    Facade::Load(&other, [&](bool ok) { results.push_back(ok); });
    Facade::DeleteAll(&other, nullptr);
    Facade::Load(&holder, [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Facade::_pHasLoaded());
    // Naming a group limits the deletion to its keys: "G_g" goes, while "kept" in the global group
    // stays.
    Facade::DeleteAll(&holder, group.get());
    EXPECT_FALSE(Store().HasKey("G_g"));
    EXPECT_TRUE(Store().HasKey("kept"));
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "[SaveDataFacade] Load: Save data is locked to another accessor",
                  "[SaveDataFacade] DeleteAll: Save data is locked to another accessor"}));

    ASSERT_TRUE(Facade::ReleaseExclusiveAccess(&holder));
    log_.Clear();
    results.clear();
    // These overloads demand a held lock, not merely the right accessor. Once it is released, even
    // the former holder is refused and nothing is deleted.
    Facade::Load(&holder, [&](bool ok) { results.push_back(ok); });
    Facade::DeleteAll(&holder, nullptr);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Errors(), (std::vector<std::string>{"[SaveDataFacade] Load: Save data is not locked!",
                                                  "[SaveDataFacade] DeleteAll: Save data is not "
                                                  "locked!"}));
    EXPECT_TRUE(Store().HasKey("kept"));
}

TEST_F(SaveDataFacadeTest, GroupLookupAndCreation) {
    // The global group carries the id "global" but is not reachable through lookup by id.
    EXPECT_EQ(Facade::FindSaveDataGroup("global"), nullptr);
    auto tec = Facade::CreateSaveDataGroup("TEC");
    log_.Clear();
    // A duplicate id is an error in the log, but the caller still receives the existing group and
    // not null.
    EXPECT_EQ(Facade::CreateSaveDataGroup("TEC"), tec);
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "[SaveDataFacade] CreateSaveDataGroup: Group already exists:TEC"});

    int created = 0;
    // Runs when a group is really made: the count stays 0 for the existing TEC and becomes 1 for
    // the new id.
    Facade::DOnCreateGroup onCreate([&](const std::shared_ptr<SaveDataGroup>&) { ++created; });
    EXPECT_EQ(Facade::FindOrCreateSaveDataGroup("TEC", onCreate), tec);
    EXPECT_EQ(created, 0);
    auto fresh = Facade::FindOrCreateSaveDataGroup("SAFETIMER", onCreate);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(Facade::FindSaveDataGroup("SAFETIMER"), fresh);

    // An existing group asked for with another choice is switched to it.
    auto memory = std::make_shared<MemorySaveBackend>("M");
    // Written to the default store first, so that finding it in the new back-end as "TEC_D" proves
    // the switch carried the data along.
    tec->SetInt("D", 1);
    EXPECT_EQ(Facade::FindOrCreateSaveDataGroup("TEC", Params::NonDefaultBackend(memory, true)),
              tec);
    EXPECT_EQ(tec->_pBackend(), memory);
    EXPECT_EQ(memory->Entry<int>("TEC_D"), 1);
}

// Calls without a group write to the global group and those with a pointer to that group, while
// CountKeys and DeleteAll without one cover all groups.
TEST_F(SaveDataFacadeTest, OperationsOverAllGroups) {
    Facade::SetInt("a", 1);
    auto g = Facade::CreateSaveDataGroup("G");
    Facade::SetString("b", "x", g.get());
    Facade::SetDateTime("t", platform::DateTime(2024, 3, 5, 14, 7, 9), g.get());
    // Date-times are stored as text, month first and zero-padded: 5 March 2024 becomes
    // "03/05/2024".
    EXPECT_EQ(Store().GetString("G_t"), "03/05/2024 14:07:09");
    EXPECT_EQ(Facade::GetDateTime("t", platform::DateTime(), g.get()),
              platform::DateTime(2024, 3, 5, 14, 7, 9));
    int count = 0;
    Facade::CountKeys(count);
    // "a" in the global group plus "b" and "t" in G. The key list entry each group stores is not
    // counted.
    EXPECT_EQ(count, 3);
    Facade::CountKeys(count, g.get());
    EXPECT_EQ(count, 2);
    Facade::DeleteAll();
    Facade::CountKeys(count);
    EXPECT_EQ(count, 0);
    EXPECT_NE(Facade::FindSaveDataGroup("G"), nullptr);  // still registered
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_FALSE(Store().HasKey("G_b"));
}

TEST_F(SaveDataFacadeTest, AppOpenLoadsAndAppCloseSaves) {
    Facade::CreateSaveDataGroup("G");
    EXPECT_FALSE(Facade::_pHasLoaded());
    Facade::OnFirstAppOpen();
    EXPECT_TRUE(Facade::_pHasLoaded());
    int events = 0;
    Facade::_pOnSave().Add([&] { ++events; });
    Facade::OnAppClose();
    EXPECT_EQ(events, 1);
    // One close flushes twice, for the global group and for G.
    EXPECT_EQ(store_->saves, 2);

    // The load-time hook is safe to run again.
    SaveDataGroup* global = &Global();
    Facade::InitOnLoad();
    // Compares addresses: a second run must keep the global group object, or pointers to it held
    // elsewhere would go stale.
    EXPECT_EQ(&Global(), global);
}

// The hook as the app shell hands it over, here on two plain events: the first open loads
// and unhooks itself, every close saves, and an open raised before the hook loads at once.
TEST_F(SaveDataFacadeTest, RuntimeInitOnLoadHooksTheAppEventsItIsGiven) {
    for (const bool openedBefore : {false, true}) {
        SCOPED_TRACE(openedBefore ? "an open raised before the hook" : "before the first open");
        platform::Event<> open;
        platform::Event<> close;
        // In order: whether an open was already raised, how to add and how to remove an open
        // listener, and how to add a close listener.
        const Facade::AppEvents events{
            [openedBefore] { return openedBefore; },
            [&open](const Facade::DAppListener& listener) { open.Add(listener); },
            [&open](const Facade::DAppListener& listener) { open.Remove(listener); },
            [&close](const Facade::DAppListener& listener) { close.Add(listener); }};
        int loaded = 0;
        // Kept in a named delegate so the very same one can be removed at the end of the round.
        const platform::Delegate<void()> countLoad([&loaded] { ++loaded; });
        Facade::_pOnLoaded().Add(countLoad);
        const int savesBefore = store_->saves;

        Facade::RuntimeInitOnLoad(events);
        EXPECT_EQ(loaded, openedBefore ? 1 : 0);
        EXPECT_EQ(log_.Contains("[SaveDataFacade] RuntimeInitOnLoad: Unexpected already handled "
                                "app open"),
                  openedBefore);
        // With an open already behind it, the hook loads at once and leaves no listener on the
        // open event. Otherwise it waits there with one listener, which is gone after the first
        // open, so the second open below loads nothing.
        EXPECT_EQ(open.Count(), openedBefore ? 0u : 1u);
        open.Invoke();
        open.Invoke();
        EXPECT_EQ(loaded, 1);
        EXPECT_TRUE(open.Empty());
        close.Invoke();
        close.Invoke();
        // Two closes with one flush each, as the global group is the only one here. The store's
        // counter runs on across both rounds, hence the difference.
        EXPECT_EQ(store_->saves, savesBefore + 2);

        // The delegate refers to this round's local counter. Left in place, the next round's load
        // would write through a dangling reference.
        Facade::_pOnLoaded().Remove(countLoad);
        log_.Clear();
    }
}

// The same rules driven through the engine's frames and pauses instead of hand-made events:
// pausing counts as a close, and resuming is not another first open.
TEST_F(SaveDataFacadeTest, TheFirstAppOpenLoadsOnceAndEveryCloseSaves) {
    int loaded = 0;
    int saves = 0;
    Facade::_pOnLoaded().Add([&] { ++loaded; });
    Facade::_pOnSave().Add([&] { ++saves; });
    EXPECT_FALSE(Facade::_pHasLoaded());
    Frames(1);  // the first frame raises the first app-open
    EXPECT_TRUE(Facade::_pHasLoaded());
    EXPECT_EQ(loaded, 1);
    engine_->Pause(true);
    EXPECT_EQ(saves, 1);
    engine_->Pause(false);
    Frames(2);
    EXPECT_EQ(loaded, 1);  // a resume does not reload
    engine_->Pause(true);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(store_->saves, 2);
}

}  // namespace
