/*
 * Checks what happens to a group's data when its back-end changes, on in-memory back-ends whose
 * loads, saves and reachability the tests control. A switch loads the new back-end first; if that
 * holds a key list its data is taken as it is, otherwise the old data is migrated into it.
 * Requests made during a switch wait in a queue, and the loaded event comes once, after the last
 * of them. Failures are forced at the load and at the save, as the two leave the group on
 * different back-ends. The remaining tests cover plain copies, the text form behind Serialize and
 * Deserialize, and a change of the default back-end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "persistence/MemorySaveBackend.h"
#include "persistence/SaveDataGroup.h"
#include "persistence/SaveDataGroupKeyList.h"
#include "persistence/SaveDataTestSupport.h"
#include "platform/text/DateTime.h"

namespace {

using ZarvikEngine::SaveData::SaveDataGroup;
using Backend = std::shared_ptr<MemorySaveBackend>;

// Builds groups outside the facade, so a test owns both the group and its back-ends and can end
// either one's life when it likes.
class SaveDataGroupSwitchTest : public SaveDataTest {
protected:
    static Backend Make(const std::string& id) { return std::make_shared<MemorySaveBackend>(id); }

    // A prefixing group on a memory back-end that counts its loaded events.
    std::unique_ptr<SaveDataGroup> MakeGroup(const Backend& backend, const std::string& id = "G") {
        // Making the group already loads it. The handler is added afterwards, so a load that
        // completes during construction does not count in loadedEvents_.
        auto group = std::make_unique<SaveDataGroup>(id, Params::NonDefaultBackend(backend, true));
        group->_OnLoaded().Add([this] { ++loadedEvents_; });
        return group;
    }

    std::vector<std::string> Errors() const { return log_.Messages(platform::LogType::Error); }

    int loadedEvents_ = 0;
};

TEST_F(SaveDataGroupSwitchTest, SwitchToAnEmptyBackendMigratesEveryTypeIntact) {
    const Backend a = Make("A");
    const Backend b = Make("B");
    auto group = MakeGroup(a);
    // In binary floating point this sum is not exactly 0.3, so a copy that rounds it would fail
    // the equality check further down.
    const double sum = 0.1 + 0.2;
    const platform::DateTime when(2024, 3, 5, 14, 7, 9);
    group->SetInt("i", 5);
    group->SetString("s", "line1\nline2|x");  // a line break must not cut it
    group->SetDouble("d", sum);
    group->SetFloat("f", 1.1f);
    group->SetBool("b", true);
    group->SetLong("l", -42);
    // The largest unsigned 64-bit value; it would not survive a detour through a signed integer.
    group->SetULong("u", std::numeric_limits<std::uint64_t>::max());
    group->SetDateTime("t", when);
    // Put straight into the back-end, past the group, so the key list knows nothing of it until
    // HasKey finds it there.
    a->entries["G_unk"] = 3;
    ASSERT_TRUE(group->HasKey("unk"));  // adopted, never written: UNKNOWN
    a->saves = 0;
    log_.Clear();

    // Holds the load open so the state in between can be seen: not loaded, but loading.
    b->asyncLoad = true;
    group->SetBackend(Params::NonDefaultBackend(b, true));
    EXPECT_FALSE(group->_pHasLoaded());
    EXPECT_TRUE(group->_pIsLoading());
    // The load succeeds but finds no key list in b, which starts the migration from a.
    b->CompleteLoads(true);

    EXPECT_TRUE(group->_pHasLoaded());
    EXPECT_EQ(loadedEvents_, 1);
    EXPECT_FALSE(group->_pIsMigrating());
    EXPECT_EQ(group->_pBackend(), b);
    EXPECT_EQ(b->Entry<int>("G_i"), 5);
    EXPECT_EQ(b->Entry<std::string>("G_s"), "line1\nline2|x");
    EXPECT_EQ(b->Entry<double>("G_d"), sum);
    EXPECT_EQ(b->Entry<float>("G_f"), 1.1f);
    EXPECT_EQ(b->Entry<bool>("G_b"), true);
    EXPECT_EQ(b->Entry<std::int64_t>("G_l"), -42);
    EXPECT_EQ(b->Entry<std::uint64_t>("G_u"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(b->Entry<std::string>("G_t"), "03/05/2024 14:07:09");
    // The list names its own key too, in second place, since it was added after the first write.
    // The other keys follow in the order written, and "unk" is missing because it was not copied.
    EXPECT_EQ(b->Entry<std::string>("G_SDGKLK"),
              "i:INT;SDGKLK:STRING;s:STRING;d:DOUBLE;f:FLOAT;b:BOOL;l:LONG;u:ULONG;t:DATE_TIME");
    // All entries go over with one save at the end, not one per key.
    EXPECT_EQ(b->saves, 1);
    // Only what was copied left the old back-end, which then saved.
    EXPECT_EQ(a->entries.size(), 1u);
    EXPECT_EQ(a->Entry<int>("G_unk"), 3);
    EXPECT_EQ(a->saves, 1);
    // Entries are numbered from 0 in list order. Eight typed keys and the list's own entry fill 0
    // to 8, so "unk" is entry 9. It has no known type, so it cannot be copied, and it stays behind
    // without failing the migration.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[SaveDataGroup(G)] GetValue: Unexpected value type: UNKNOWN",
                            "[SaveDataGroup(G)] Serialize: Failed to serialize entry: 9: unk",
                            "[SaveDataGroup(G)] MigrateFrom: Key not copied, kept in the old "
                            "backend: unk"}));
    EXPECT_EQ(group->GetDateTime("t", platform::DateTime()), when);
}

TEST_F(SaveDataGroupSwitchTest, ABackendThatHoldsAListIsTakenAsItIs) {
    const Backend a = Make("A");
    const Backend b = Make("B");
    auto group = MakeGroup(a);
    group->SetInt("i", 1);
    // The presence of this entry decides the case: a back-end with a key list has data of its own,
    // which must not be overwritten.
    b->entries["G_SDGKLK"] = std::string("i:INT");
    b->entries["G_i"] = 7;
    group->SetBackend(Params::NonDefaultBackend(b, true));
    // The new back-end's 7 wins over the old 1. Nothing is written to b, and a keeps its value.
    EXPECT_EQ(group->GetInt("i", 0), 7);
    EXPECT_EQ(a->Entry<int>("G_i"), 1);
    EXPECT_EQ(b->saves, 0);
    EXPECT_EQ(loadedEvents_, 1);
}

// Choices are compared by what they resolve to, so following the default and naming that same
// back-end count as equal. No load, event or migration follows.
TEST_F(SaveDataGroupSwitchTest, AnEqualChoiceOpensNoJob) {
    auto group = Facade::CreateSaveDataGroup("N");
    int loaded = 0;
    group->_OnLoaded().Add([&] { ++loaded; });
    // One side follows the default, the other names the same back-end.
    group->SetBackend(Params::NonDefaultBackend(Facade::_pDefaultBackend(), true));
    group->SetBackendNow(Params::DEFAULT_GROUP);
    EXPECT_EQ(loaded, 0);
    // The first call was dropped altogether: had it been stored, the group would no longer follow
    // later changes of the default.
    EXPECT_TRUE(group->_pBackendParams()._pUseDefaultBackend());

    const Backend a = Make("A");
    auto onA = MakeGroup(a);
    onA->SetBackend(Params::NonDefaultBackend(a, true));
    // The one load is from making the group.
    EXPECT_EQ(a->loads, 1);
}

// While b is loading, later requests queue up. Each is applied in turn, and the group counts as
// loaded when the queue is empty.
TEST_F(SaveDataGroupSwitchTest, QueuedSwitchesRunInOrderAndLoadOnce) {
    const Backend a = Make("A");
    const Backend b = Make("B");
    const Backend c = Make("C");
    const Backend d = Make("D");
    const Backend e = Make("E");
    auto group = MakeGroup(a);
    group->SetInt("k", 1);
    loadedEvents_ = 0;
    // Keeps the first switch running so that the next ones really have to wait.
    b->asyncLoad = true;
    group->SetBackend(Params::NonDefaultBackend(b, true));
    group->SetBackend(Params::NonDefaultBackend(c, true));
    group->SetBackend(Params::NonDefaultBackend(d, true));
    group->SetBackend(Params::NonDefaultBackend(d, true));  // equal to the last queued: dropped
    group->SetBackend(Params::NonDefaultBackend(e, true));
    // Queuing must not touch the back-end; c is loaded when its turn comes.
    EXPECT_EQ(c->loads, 0);
    EXPECT_FALSE(group->_pHasLoaded());
    b->CompleteLoads(true);

    // Four switches are applied, yet listeners hear of one load, at the end. Raising it at each
    // step would let them read from a back-end about to be left.
    EXPECT_EQ(loadedEvents_, 1);
    EXPECT_TRUE(group->_pHasLoaded());
    EXPECT_EQ(group->_pBackend(), e);
    // The repeated request for d was dropped, or d would have been loaded again.
    EXPECT_EQ(d->loads, 1);
    // The data went forward at each step, as each next back-end was empty.
    EXPECT_EQ(e->Entry<int>("G_k"), 1);
    // Migration empties the back-end it leaves, key list included, so nothing remains along the
    // way.
    for (const Backend& passed : {a, b, c, d}) EXPECT_TRUE(passed->entries.empty());
}

// The queue holds c and then d when c is asked for again. Compared with d, the last in line, it is
// a real change and is kept; compared with c at the head it would be dropped and the group would
// end on d.
TEST_F(SaveDataGroupSwitchTest, ANewRequestIsComparedWithTheLastQueued) {
    const Backend a = Make("A");
    const Backend b = Make("B");
    const Backend c = Make("C");
    const Backend d = Make("D");
    auto group = MakeGroup(a);
    b->asyncLoad = true;
    group->SetBackend(Params::NonDefaultBackend(b, true));
    group->SetBackend(Params::NonDefaultBackend(c, true));
    group->SetBackend(Params::NonDefaultBackend(d, true));
    group->SetBackend(Params::NonDefaultBackend(c, true));  // equal to the head, not the tail
    b->CompleteLoads(true);
    EXPECT_EQ(group->_pBackend(), c);
    // Once on the way to d and once on the way back.
    EXPECT_EQ(c->loads, 2);
}

// A queued request that equals the choice in force when its turn comes applies nothing; the
// requests behind it must still run, or the group never loads again.
TEST_F(SaveDataGroupSwitchTest, AQueuedRequestForTheCurrentChoiceDoesNotStopTheQueue) {
    const Backend a = Make("A");
    const Backend b = Make("B");
    auto group = MakeGroup(a);
    loadedEvents_ = 0;
    b->asyncLoad = true;
    group->SetBackend(Params::NonDefaultBackend(b, true));
    group->SetBackend(Params::NonDefaultBackend(b, true));  // queued behind the running load
    group->SetBackend(Params::NonDefaultBackend(a, true));
    b->CompleteLoads(true);

    EXPECT_TRUE(group->_pHasLoaded());
    EXPECT_EQ(loadedEvents_, 1);
    EXPECT_EQ(group->_pBackend(), a);
    // One load from making the group and one from returning to it, so the request behind the empty
    // one did run.
    EXPECT_EQ(a->loads, 2);
}

// When the new back-end cannot be loaded, the group goes back to the choice it had. It still
// reports itself loaded, as the old data is usable and waiting listeners need an end.
TEST_F(SaveDataGroupSwitchTest, AFailedLoadRestoresTheOldChoiceAndStillCompletes) {
    struct Case {
        const char* name;
        bool queueAnother;
    };
    for (const Case& tc : {Case{"alone", false}, Case{"with a switch queued", true}}) {
        SCOPED_TRACE(tc.name);
        const Backend a = Make("A");
        const Backend b = Make("B");
        const Backend c = Make("C");
        // Reset for each case, since the counter belongs to the fixture and both cases expect
        // exactly one event.
        loadedEvents_ = 0;
        auto group = MakeGroup(a);
        group->SetInt("k", 1);
        log_.Clear();
        b->asyncLoad = true;
        b->failLoad = true;
        group->SetBackend(Params::NonDefaultBackend(b, true));
        if (tc.queueAnother) group->SetBackend(Params::NonDefaultBackend(c, true));
        b->CompleteLoads(false);

        EXPECT_EQ(Errors(),
                  (std::vector<std::string>{"[SaveDataGroup(G)] Load.OnResult: False",
                                            "[SaveDataGroup(G)] SetBackend.OnLoadResult: False"}));
        EXPECT_TRUE(group->_pHasLoaded());
        EXPECT_EQ(loadedEvents_, 1);
        if (tc.queueAnother) {
            // The queued switch ran from the restored choice and carried the data on.
            EXPECT_EQ(group->_pBackend(), c);
            EXPECT_EQ(c->Entry<int>("G_k"), 1);
        } else {
            EXPECT_EQ(group->_pBackend(), a);
            EXPECT_EQ(group->GetInt("k", 0), 1);
            // The old key list is back as well: "k" and the list's own entry make two.
            EXPECT_EQ(group->_pKeyList().Count(), 2);
        }
    }
}

// The counterpart of a failed load: b loads well but cannot save what is copied into it. The group
// stays on b, while a keeps its entries, because they are removed after a successful save and not
// before.
TEST_F(SaveDataGroupSwitchTest, AFailedMigrationKeepsTheNewChoiceAndTheOldData) {
    const Backend a = Make("A");
    const Backend b = Make("B");
    auto group = MakeGroup(a);
    group->SetInt("k", 1);
    loadedEvents_ = 0;
    log_.Clear();
    b->failSave = true;
    group->SetBackend(Params::NonDefaultBackend(b, true));
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"[SaveDataGroup(G)] SetBackend.OnMigrateResult: False"});
    EXPECT_EQ(group->_pBackend(), b);
    EXPECT_EQ(a->Entry<int>("G_k"), 1);
    EXPECT_TRUE(group->_pHasLoaded());
    // A failed migration must still end the switch, or the group would stay unloaded.
    EXPECT_EQ(loadedEvents_, 1);
    EXPECT_FALSE(group->_pIsMigrating());
}

// Migration has to read the old back-end, so it waits while that is out of reach. It does so with
// a single handler, and finishing must take that handler off again.
TEST_F(SaveDataGroupSwitchTest, MigrationWaitsForTheOldBackendOnce) {
    const Backend a = Make("A");
    const Backend b = Make("B");
    auto group = MakeGroup(a);
    group->SetInt("k", 1);
    a->accessible = false;
    group->SetBackend(Params::NonDefaultBackend(b, true));
    EXPECT_TRUE(group->_pIsMigrating());
    EXPECT_FALSE(group->_pHasLoaded());
    EXPECT_EQ(a->AccessibleHandlers(), 1u);

    log_.Clear();
    // A second migration during the wait is refused at once: its callback gets false and the first
    // one carries on undisturbed.
    std::vector<bool> second;
    auto list = std::make_shared<SaveDataGroup::KeyList>(group.get(), nullptr);
    group->MigrateFrom(list, Params::NonDefaultBackend(a, true),
                       [&](bool ok) { second.push_back(ok); });
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"[SaveDataGroup(G)] MigrateFrom: Already migrating"});

    a->SetAccessible(false);  // still out of reach
    EXPECT_FALSE(b->HasKey("G_k"));
    a->SetAccessible(true);
    EXPECT_EQ(b->Entry<int>("G_k"), 1);
    EXPECT_FALSE(a->HasKey("G_k"));
    EXPECT_EQ(a->AccessibleHandlers(), 0u);
    EXPECT_TRUE(group->_pHasLoaded());
    a->SetAccessible(true);
    // Becoming reachable again finds no handler left, so the migration is not run twice.
    EXPECT_EQ(b->saves, 1);
}

// The inner block destroys the group while its migration still waits on a. When a becomes
// reachable, nothing may call into the dead group, and the data must still be in a.
TEST_F(SaveDataGroupSwitchTest, AWaitingMigrationOutlivedByItsGroupDoesNothing) {
    const Backend a = Make("A");
    const Backend b = Make("B");
    {
        auto group = MakeGroup(a);
        group->SetInt("k", 1);
        a->accessible = false;
        group->SetBackend(Params::NonDefaultBackend(b, true));
    }
    a->SetAccessible(true);
    EXPECT_EQ(a->AccessibleHandlers(), 0u);
    EXPECT_FALSE(b->HasKey("G_k"));
    EXPECT_TRUE(a->HasKey("G_k"));
}

// A copy leaves the source alone, unlike a migration. With false the target keys get no group
// prefix, so the entry is "a" and the list is "SDGKLK".
TEST_F(SaveDataGroupSwitchTest, CopyToLeavesTheKeysAndTheKeyListInTheTarget) {
    const Backend b = Make("B");
    Global().SetInt("a", 5);
    Global().SetString("b", "x");
    Facade::CopyTo(b, false);
    EXPECT_EQ(b->Entry<int>("a"), 5);
    EXPECT_EQ(b->Entry<std::string>("b"), "x");
    EXPECT_EQ(b->Entry<std::string>("SDGKLK"), "a:INT;SDGKLK:STRING;b:STRING");
    // The two values and the key list; a group opened on the target later can find its keys
    // through that list.
    EXPECT_EQ(b->entries.size(), 3u);
    EXPECT_EQ(Store().GetInt("a"), 5);
}

// Reads lines of the form key|TYPE|value. A bad line is logged and writes nothing.
TEST_F(SaveDataGroupSwitchTest, CopyTextLinesAndTheirFailures) {
    const Backend target = Make("T");
    auto group = MakeGroup(target, "G2");
    struct Case {
        std::string line;
        std::vector<std::string> errors;
    };
    // The first two bars separate the fields and later ones belong to the value, so "y|STRING|p|q"
    // stores "p|q". A bool may have spaces around it. A line whose key or type cannot be read logs
    // three errors, one per level it passes through; a value that does not parse logs two, as the
    // failure comes later, when the value is set.
    const std::vector<Case> cases = {
        {"x|INT|7", {}},
        {"y|STRING|p|q", {}},
        {"z|BOOL| true ", {}},
        {"bad",
         {"[SaveDataGroup] DeserializeEntry: Failed to find key string in entry: bad",
          "[SaveDataGroup(G2)] DeserializeEntry: Failed to deserialize entry: bad",
          "[SaveDataGroup(G2)] Deserialize: Failed to deserialize entry: bad"}},
        {"|INT|1",
         {"[SaveDataGroup] DeserializeEntry: Failed to find key string in entry: |INT|1",
          "[SaveDataGroup(G2)] DeserializeEntry: Failed to deserialize entry: |INT|1",
          "[SaveDataGroup(G2)] Deserialize: Failed to deserialize entry: |INT|1"}},
        {"v||1",
         {"[SaveDataGroup] DeserializeEntry: Failed to find value type string in entry: v||1",
          "[SaveDataGroup(G2)] DeserializeEntry: Failed to deserialize entry: v||1",
          "[SaveDataGroup(G2)] Deserialize: Failed to deserialize entry: v||1"}},
        {"q|NOPE|1",
         {"[SaveDataGroup] DeserializeEntry: Failed to find value type: 'NOPE' for entry "
          "'q|NOPE|1'",
          "[SaveDataGroup(G2)] DeserializeEntry: Failed to deserialize entry: q|NOPE|1",
          "[SaveDataGroup(G2)] Deserialize: Failed to deserialize entry: q|NOPE|1"}},
        {"w|INT|abc",
         {"[SaveDataGroup(G2)] SetValue: Failed to parse value as int: abc",
          "[SaveDataGroup(G2)] Deserialize: Failed to deserialize entry: w|INT|abc"}},
        {"w|DATE_TIME|someday",
         {"[SaveDataGroup(G2)] SetValue: Failed to parse value as DateTime: someday",
          "[SaveDataGroup(G2)] Deserialize: Failed to deserialize entry: w|DATE_TIME|someday"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log_.Clear();
        group->Deserialize(c.line);
        EXPECT_EQ(Errors(), c.errors);
    }
    EXPECT_EQ(target->Entry<int>("G2_x"), 7);
    EXPECT_EQ(target->Entry<std::string>("G2_y"), "p|q");
    EXPECT_EQ(target->Entry<bool>("G2_z"), true);
    // Both lines for "w" had a valid key and type but an unreadable value, and neither may leave a
    // half-made entry.
    EXPECT_FALSE(target->HasKey("G2_w"));

    // Lines end at LF, CR, CRLF and LFCR.
    group->Deserialize("m|INT|1\rn|INT|2\r\no|INT|3\n\rp|INT|4");
    EXPECT_EQ(target->Entry<int>("G2_m"), 1);
    EXPECT_EQ(target->Entry<int>("G2_n"), 2);
    EXPECT_EQ(target->Entry<int>("G2_o"), 3);
    EXPECT_EQ(target->Entry<int>("G2_p"), 4);
}

// Writes one line per key in list order, the key list itself included, and skips a key whose type
// is unknown.
TEST_F(SaveDataGroupSwitchTest, SerializeWritesOneLinePerCopyableKey) {
    const Backend a = Make("A");
    auto group = MakeGroup(a);
    group->SetInt("i", 5);
    group->SetDouble("d", 0.1);
    a->entries["G_unk"] = 1;
    // The check is also a needed step: it brings "unk" into the key list, without which Serialize
    // would not meet it.
    ASSERT_TRUE(group->HasKey("unk"));
    log_.Clear();
    // The list's own line is its stored text and still names "unk", though no line for that key
    // follows. A migration differs here: its target list leaves the key out.
    EXPECT_EQ(group->Serialize(),
              "i|INT|5\nSDGKLK|STRING|i:INT;SDGKLK:STRING;d:DOUBLE;unk:UNKNOWN\nd|DOUBLE|0.1\n");
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[SaveDataGroup(G)] GetValue: Unexpected value type: UNKNOWN",
                            "[SaveDataGroup(G)] Serialize: Failed to serialize entry: 3: unk"}));
    EXPECT_TRUE(
        log_.Contains("[SaveDataGroup(G)] SerializeEntry: Failed to get value string for "
                      "key: unk"));

    // The text form keeps one line per entry, so a line break inside a value splits it there.
    const Backend t = Make("T");
    auto other = MakeGroup(t, "H");
    log_.Clear();
    other->Deserialize("s|STRING|first\nsecond\n");
    // The value ends at the line break. The rest, "second", is read as an entry of its own and
    // fails for want of a key and type, so text is no faithful carrier for values with line
    // breaks.
    EXPECT_EQ(t->Entry<std::string>("H_s"), "first");
    EXPECT_TRUE(
        log_.Contains("[SaveDataGroup(H)] Deserialize: Failed to deserialize entry: second"));
}

TEST_F(SaveDataGroupSwitchTest, ASecondCopyTheSameWayIsRefused) {
    const Backend a = Make("A");
    const Backend b = Make("B");
    const Backend c = Make("C");
    auto group = MakeGroup(a);
    group->SetInt("i", 1);
    log_.Clear();
    bool tried = false;
    // Called in the middle of the outer copy, which is the one moment a second copy can be tried
    // on a single thread. The flag is set before the inner calls, so a further write cannot start
    // them again.
    b->onWrite = [&](const std::string&) {
        if (tried) return;
        tried = true;
        group->CopyTo(c, true);
        group->CopyTo(std::make_shared<SaveDataGroup::KeyList>(group.get(), nullptr),
                      Params::NonDefaultBackend(c, true));
    };
    group->CopyTo(b, true);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[SaveDataGroup(G)] CopyTo: Already copying to: MemorySaveBackend",
                            "[SaveDataGroup(G)] CopyTo: Already copying to: B"}));
    EXPECT_TRUE(c->entries.empty());
    // The refusals, one for each overload, leave the outer copy to finish.
    EXPECT_EQ(b->Entry<int>("G_i"), 1);
}

// Replacing the default moves the groups that follow it, data included, and leaves a group with a
// back-end of its own where it is.
TEST_F(SaveDataGroupSwitchTest, ANewDefaultBackendTakesTheGroupsThatFollowIt) {
    Global().SetInt("a", 1);
    auto named = Facade::CreateSaveDataGroup("N");
    named->SetInt("k", 2);
    const Backend x = Make("X");
    auto pinned = Facade::CreateSaveDataGroup("P", Params::NonDefaultBackend(x, true));
    pinned->SetInt("p", 3);

    const Backend b = Make("B");
    Facade::_pDefaultBackend(b);  // writing the property moves the groups like SetDefaultBackend
    EXPECT_EQ(Facade::_pDefaultBackend(), b);
    EXPECT_EQ(b->Entry<int>("a"), 1);
    EXPECT_EQ(b->Entry<int>("N_k"), 2);
    EXPECT_EQ(b->Entry<std::string>("SDGKLK"), "a:INT;SDGKLK:STRING");
    // The entries were moved and not copied, so the old default store no longer has them.
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_FALSE(Store().HasKey("N_k"));
    EXPECT_EQ(x->Entry<int>("P_p"), 3);
    EXPECT_EQ(Global().GetInt("a", 0), 1);
    // The global group still follows the default instead of being tied to b, so the next change
    // would take it along too.
    EXPECT_TRUE(Global()._pBackendParams()._pUseDefaultBackend());

    const int loads = b->loads;
    // Setting the same default again is an equal choice for every follower, so nothing is
    // reloaded.
    Facade::SetDefaultBackend(b);
    EXPECT_EQ(b->loads, loads);
}

}  // namespace
