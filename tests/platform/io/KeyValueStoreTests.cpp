/*
 * Checks KeyValueStore against a real SQLite file by writing through the store and then looking at
 * the result from somewhere else: a reopened store, a plain SQLite connection, the raw bytes of
 * the file or the captured log. The store answers reads from memory, so a value counts as saved
 * only once a second opening or the plain connection finds it. The fixture supplies a folder per
 * test, and the helpers prepare broken files, list the ones moved aside and hold locks. Crashes, a
 * second process and missing write rights are played out in forked children, which report over
 * pipes or by exit code because a failed assertion in a child would not reach the parent. Those
 * tests fork while the parent has no store open.
 */
#include "platform/io/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/LogCapture.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace fs = std::filesystem;
using platform::KeyValueStore;
using platform::LogCapture;
using namespace std::string_literals;

namespace {

// A second, plain connection to a store file, for setting up and inspecting files.
class RawDb {
public:
    // Uses EXPECT because ASSERT returns from the function, which a constructor cannot do.
    // sqlite3_open creates a missing file, so the helpers below can build a database from nothing.
    explicit RawDb(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK) << file;
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Hands back the SQLite result code instead of asserting, so the caller decides what a failure
    // means. One call may hold several statements separated by semicolons.
    int Exec(const std::string& sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        // SQLite allocates the message, so it has to be released with sqlite3_free.
        if (error) sqlite3_free(error);
        return rc;
    }
    // The first row's columns joined by '|', or "<none>".
    std::string Row(const std::string& sql) {
        // A query that cannot be prepared comes back as "<error: ...>" text, so the comparison in
        // the test fails and shows the reason. Numbers are turned into text by
        // sqlite3_column_text, so -7 reads as "-7".
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return "<error: "s + sqlite3_errmsg(db_) + ">";
        std::string out = "<none>";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            out.clear();
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                if (i) out += '|';
                // A NULL column gives a null pointer and adds nothing, but its separator stays: 1,
                // NULL, 2 becomes "1||2".
                if (const auto* text = sqlite3_column_text(statement, i))
                    out += reinterpret_cast<const char*>(text);
            }
        }
        // The statement was stepped only once and may still be in the middle of its rows. Left
        // open, it would keep its read transaction and make sqlite3_close refuse to close the
        // connection.
        sqlite3_finalize(statement);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// A file that cannot be opened gives an empty string, so callers for whom that matters check for
// emptiness first.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the bytes are in the file when this returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Store files that were moved aside, without their journal companions.
std::vector<fs::path> MovedAside(const fs::path& dir) {
    // regex_match must cover the whole name. "store.db.unreadable-00000000-000000-2" matches
    // through the optional number, while the same name ending in "-wal" does not, so each moved
    // store counts once.
    static const std::regex name(R"(store\.db\.unreadable-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> out;
    for (const auto& item : fs::directory_iterator(dir))
        if (std::regex_match(item.path().filename().string(), name)) out.push_back(item.path());
    return out;
}

// Comparing bits tells apart values that == treats as equal: 0.0f is 0 and -0.0f is 0x80000000.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Sends the int in its memory layout, which is fine between a process and its fork. A pipe takes
// so small a write whole, so a writer killed at any moment leaves no half number behind.
bool WriteInt(int fd, int value) {
    return ::write(fd, &value, sizeof value) == sizeof value;
}
// Blocks until a number arrives and returns false at end of file. End of file comes only when
// every write end is closed, so a parent has to close its own copy before reading.
bool ReadInt(int fd, int& value) {
    return ::read(fd, &value, sizeof value) == sizeof value;
}

// A forked child that is killed and reaped if a test leaves early.
class Child {
public:
    // Takes the result of fork directly, so the same object exists on both sides: pid_ is 0 in the
    // child and the child's id in the parent.
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() {
        // The guard matters because kill gives 0 and -1 special meanings: 0 signals the whole
        // process group and -1 every process it may reach. It also skips a child that was already
        // reaped.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool InChild() const { return pid_ == 0; }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Once reaped, the id may be given to another process, so it is forgotten here and the
        // destructor will not signal it.
        pid_ = -1;
        return status;
    }
    // SIGKILL cannot be caught, so no destructor and no last flush runs in the child. This does
    // not reap it; Wait or the destructor does.
    void Kill() { ::kill(pid_, SIGKILL); }

private:
    pid_t pid_;
};

class KeyValueStoreTest : public ::testing::Test {
protected:
    // Only names the file. It comes into being when a store or a helper writes to it.
    fs::path File() const { return dir_ / "store.db"; }

    TempDir dir_{"kvs"};
};

TEST_F(KeyValueStoreTest, EveryKindRoundTripsThroughTheFile) {
    // The s suffix keeps the embedded NUL, which a plain literal would end at. Each copy is 12
    // bytes, so the loop stops after 87382 copies at 1048584 bytes, just past 1 MiB.
    std::string large;
    while (large.size() < (1u << 20)) large += "abc\0d\xC3\xA9\xF0\x9F\x99\x82 "s;
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"minus", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
    // These are values that a careless path through a double or through text would lose. SQLite
    // turns a bound NaN into NULL, so that one cannot travel as an ordinary REAL.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"negzero", -0.0f},
        {"denorm", std::numeric_limits<float>::denorm_min()},
        {"big", std::numeric_limits<float>::max()},
        {"inf", std::numeric_limits<float>::infinity()},
        {"-inf", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()}};
    // "a" and "a\0b" are both present, so a key cut at its NUL would make one overwrite the other.
    // The quoted entry would break any statement built by pasting keys and values into SQL.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"", "empty key"},
        {"empty", ""},
        {"large", large},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", "\xE9\x8D\xB5\xF0\x9F\x99\x82"},
        {"a\0b"s, "nul in key"},
        {"a", "prefix of the nul key"},
        {"' OR '1'='1", "quote\"s; DROP TABLE prefs; --"}};

    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
        EXPECT_EQ(store.path(), File());
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : floats) store.SetFloat(key, value);
        for (const auto& [key, value] : strings) store.SetString(key, value);
        // The keys are distinct across the three lists, so each set is one pending change: 4 + 7 +
        // 7 = 18.
        EXPECT_EQ(store.PendingChanges(), ints.size() + floats.size() + strings.size());
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(store.PendingChanges(), 0u);
    }

    // Started after the first store is gone, so the check at the end covers only the reload.
    LogCapture capture;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt(key, 42), value) << key;
    for (const auto& [key, value] : floats) {
        const float read = store.GetFloat(key, 42.0f);
        // NaN never equals itself and its bit pattern is not promised, so it is tested by kind and
        // the rest by bits.
        if (std::isnan(value))
            EXPECT_TRUE(std::isnan(read)) << key;
        else
            EXPECT_EQ(Bits(read), Bits(value)) << key << ": " << read;
    }
    for (const auto& [key, value] : strings) {
        ASSERT_TRUE(store.HasKey(key)) << key;
        // Compared inside EXPECT_TRUE so that a mismatch does not print the 1 MiB value.
        EXPECT_TRUE(store.GetString(key, "?") == value) << key;
    }
    // "a" and "a\0b" are stored but the two-byte key "a\0" is not, so a lookup that ignores the
    // NUL or matches by prefix would be caught here.
    EXPECT_FALSE(store.HasKey("a\0"s));
    EXPECT_TRUE(capture.WarningsAndErrors().empty());
}

TEST_F(KeyValueStoreTest, FileHoldsOneTypedRowPerKey) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
        store.SetInt("i", -7);
        store.SetFloat("f", 0.5f);
        store.SetString("s", "text");
    }
    // The store above has been destroyed, so its changes are in the file. typeof shows how SQLite
    // stored each value, which a read through the store would hide.
    RawDb raw(File());
    EXPECT_EQ(raw.Row("SELECT kind, typeof(value), value FROM prefs WHERE key = 'i'"),
              "0|integer|-7");
    EXPECT_EQ(raw.Row("SELECT kind, typeof(value), value FROM prefs WHERE key = 'f'"),
              "1|real|0.5");
    EXPECT_EQ(raw.Row("SELECT kind, typeof(value), value FROM prefs WHERE key = 's'"),
              "2|text|text");
    EXPECT_EQ(raw.Row("SELECT count(*) FROM prefs"), "3");
    // WAL mode is recorded in the database file itself, so a separate connection sees it too.
    EXPECT_EQ(raw.Row("PRAGMA journal_mode"), "wal");
}

TEST_F(KeyValueStoreTest, CloseAndDestructorFlush) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
        store.SetInt("byDestructor", 1);
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("byDestructor"), 1);
    // No Flush is called between here and Close, so the third store finds 2 only if Close wrote
    // it.
    store.SetInt("byClose", 2);
    store.Close();
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(store.path().empty());
    EXPECT_EQ(store.GetInt("byClose"), 2);  // still readable in memory

    KeyValueStore again;
    ASSERT_TRUE(again.Open(File()));
    EXPECT_EQ(again.GetInt("byClose"), 2);
}

TEST_F(KeyValueStoreTest, EachKeyHoldsOneKind) {
    KeyValueStore memory;
    memory.SetInt("int", 5);
    memory.SetFloat("float", 2.5f);
    memory.SetString("string", "s");
    struct Case {
        const char* key;
        bool isInt, isFloat, isString;
    };
    // A getter of the wrong kind returns the caller's default and converts nothing: "int" holds 5,
    // yet GetFloat gives -1.0f and not 5.0f.
    for (const Case& c :
         {Case{"int", true, false, false}, Case{"float", false, true, false},
          Case{"string", false, false, true}, Case{"missing", false, false, false}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(memory.GetInt(c.key, -1), c.isInt ? 5 : -1);
        EXPECT_EQ(memory.GetFloat(c.key, -1.0f), c.isFloat ? 2.5f : -1.0f);
        EXPECT_EQ(memory.GetString(c.key, "default"), c.isString ? "s" : "default");
        EXPECT_EQ(memory.HasKey(c.key), c.isInt || c.isFloat || c.isString);
    }

    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetString("k", "text");
    ASSERT_TRUE(store.Flush());
    // The text value is already on disk, so this flush has to replace both kind and value in an
    // existing row, not just settle the change in memory.
    store.SetInt("k", 3);
    ASSERT_TRUE(store.Flush());
    store.Close();
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("k", -1), 3);
    EXPECT_EQ(store.GetString("k", "default"), "default");
}

TEST_F(KeyValueStoreTest, DeletionsPersist) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Flush());

    store.DeleteKey("b");
    // Deleting an absent key records nothing, which is why two deletes leave one pending change
    // below.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.PendingChanges(), 1u);
    // The last call on a key decides what is written. Had the delete been applied after the set,
    // "c" would be missing on reopening.
    store.DeleteKey("c");
    store.SetString("c", "back");  // set again after the delete, in the same flush
    ASSERT_TRUE(store.Flush());
    store.Close();

    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetString("c"), "back");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Flush());
    store.Close();

    ASSERT_TRUE(store.Open(File()));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    // The temporary connection lives until the end of the statement, long enough for Row to return
    // its copy of the text.
    EXPECT_EQ(RawDb(File()).Row("SELECT count(*) FROM prefs"), "0");
}

TEST_F(KeyValueStoreTest, DeleteAllThenSetsInOneFlushKeepsOnlyTheNewSets) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("old", 1);
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Flush());

    // The delete has to reach the file before the sets that follow it, or "kept" and "new" would
    // be wiped along with "old".
    store.DeleteAll();
    store.SetInt("kept", 2);
    store.SetFloat("new", 1.5f);
    // DeleteAll counts as one change however many keys it removes; here it removes two.
    EXPECT_EQ(store.PendingChanges(), 3u);  // the delete-all and two sets
    ASSERT_TRUE(store.Flush());
    store.Close();

    ASSERT_TRUE(store.Open(File()));
    EXPECT_FALSE(store.HasKey("old"));
    EXPECT_EQ(store.GetInt("kept"), 2);
    EXPECT_EQ(store.GetFloat("new"), 1.5f);
    EXPECT_EQ(RawDb(File()).Row("SELECT count(*) FROM prefs"), "2");
}

TEST_F(KeyValueStoreTest, FlushWritesOnlyTheChangedKeys) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("a", 1);
    store.SetInt("b", 1);
    ASSERT_TRUE(store.Flush());

    store.SetInt("b", 1);  // same value: nothing to write
    EXPECT_EQ(store.PendingChanges(), 0u);

    // Someone else changes b; our flush of a must not put our stale b back.
    RawDb raw(File());
    ASSERT_EQ(raw.Exec("UPDATE prefs SET value = 99 WHERE key = 'b'"), SQLITE_OK);
    store.SetInt("a", 2);
    ASSERT_TRUE(store.Flush());
    // Seen through the connection that made the outside change, so this reads the file and not the
    // store's memory, where b is still 1.
    EXPECT_EQ(raw.Row("SELECT value FROM prefs WHERE key = 'a'"), "2");
    EXPECT_EQ(raw.Row("SELECT value FROM prefs WHERE key = 'b'"), "99");
}

TEST_F(KeyValueStoreTest, WorksInMemoryWithoutAFile) {
    KeyValueStore store;
    EXPECT_FALSE(store.IsOpen());
    store.SetString("s", "v");
    store.SetInt("i", 1);
    store.DeleteKey("i");
    // Changes are counted per key, not per call: "i" was set and then deleted and counts once,
    // next to "s".
    EXPECT_EQ(store.PendingChanges(), 2u);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.PendingChanges(), 0u);
    EXPECT_EQ(store.GetString("s"), "v");
    EXPECT_FALSE(store.HasKey("i"));
    EXPECT_TRUE(fs::is_empty(dir_.path()));
}

// Only a store that holds no file by choice settles flushes in memory; one whose file was
// closed has nowhere durable to put them.
TEST_F(KeyValueStoreTest, FlushSucceedsWithoutAFileOnlyWhenMemoryOnlyWasChosen) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("onDisk", 1);
    EXPECT_TRUE(store.Close());
    EXPECT_EQ(store.backing(), KeyValueStore::Backing::None);
    {
        LogCapture capture;
        store.SetInt("afterClose", 2);
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(capture.Contains("not saved: the store is closed"));
    }
    // The set made after closing is still pending, so a second Close reports failure although the
    // first one succeeded.
    EXPECT_FALSE(store.Close()) << "a change never reached the file";

    ASSERT_TRUE(store.Open(File()));
    store.OpenInMemory();
    EXPECT_EQ(store.backing(), KeyValueStore::Backing::Memory);
    // Switching to memory starts from an empty store and does not carry over the keys loaded from
    // the file.
    EXPECT_FALSE(store.HasKey("onDisk"));
    store.SetInt("inMemory", 3);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.PendingChanges(), 0u);
    // Neither "afterClose" nor "inMemory" is in the file: opening again did not write the change
    // left from the closed period, and the memory store never touches the file.
    EXPECT_EQ(RawDb(File()).Row("SELECT group_concat(key) FROM prefs"), "onDisk");
}

TEST_F(KeyValueStoreTest, AnotherProcessChangesSurviveThisProcessFlush) {
    {
        KeyValueStore seed;
        ASSERT_TRUE(seed.Open(File()));
        seed.SetInt("shared", 1);
    }
    // Forked before this process opens a connection: SQLite connections do not cross fork.
    int go[2];
    // Holds the child back until the parent has loaded the file. Otherwise the parent might
    // already read the child's values, and its later flush would prove nothing.
    ASSERT_EQ(::pipe(go), 0);
    Child child(::fork());
    if (child.InChild()) {
        ::close(go[1]);
        char c;
        // Each failure has its own exit code: 4 for no start signal, 2 for the open, 3 for the
        // flush. _exit also skips the destructors and exit handlers copied from the parent.
        if (::read(go[0], &c, 1) != 1) ::_exit(4);
        KeyValueStore store;
        if (!store.Open(File())) ::_exit(2);
        store.SetInt("child", 7);
        store.SetInt("shared", 2);
        if (!store.Flush()) ::_exit(3);
        store.Close();
        ::_exit(0);
    }
    ::close(go[0]);

    KeyValueStore parent;
    // Kept in a variable so that the child is released and reaped before any assertion can end the
    // test.
    const bool opened = parent.Open(File());
    parent.SetString("parent", "p");
    EXPECT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);
    const int status = child.Wait();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The parent still holds shared = 1 from its own load. It writes only "parent", so the child's
    // 2 stays in place.
    EXPECT_TRUE(parent.Flush());

    KeyValueStore fresh;
    ASSERT_TRUE(fresh.Open(File()));
    EXPECT_EQ(fresh.GetInt("child"), 7);
    EXPECT_EQ(fresh.GetInt("shared"), 2);
    EXPECT_EQ(fresh.GetString("parent"), "p");
}

// Flushes generation after generation until killed, reporting each one that Flush accepted.
[[noreturn]] void WriteGenerations(const fs::path& file, const std::vector<std::string>& keys,
                                   int report) {
    KeyValueStore store;
    if (!store.Open(file)) ::_exit(2);
    // Carries on from the generation found in the file, so the numbers rise across rounds and
    // never start over.
    int generation = store.GetInt("gen");
    // This first report is sent before any new flush and tells the parent that the store is open.
    if (!WriteInt(report, generation)) ::_exit(4);
    for (;;) {
        ++generation;
        // All keys and "gen" get the same number and go out in one flush. If that flush is whole
        // or absent, any file left by a kill holds a single number throughout.
        for (const auto& key : keys) store.SetInt(key, generation);
        store.SetInt("gen", generation);
        if (!store.Flush()) ::_exit(3);
        // Reported only after Flush returned true. A kill between the two leaves the file one
        // generation ahead of the last report, never behind it.
        if (!WriteInt(report, generation)) ::_exit(4);
    }
}

TEST_F(KeyValueStoreTest, KilledWriterLeavesOneWholeGeneration) {
    std::vector<std::string> keys;
    for (int i = 0; i < 50; ++i) keys.push_back("key" + std::to_string(i));
    // The fixed seed repeats the same series of delays, though where each kill lands still depends
    // on timing.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMs(2, 30);

    // Lives outside the loop, so a later round is also held to what earlier rounds had accepted.
    int accepted = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        Child child(::fork());
        if (child.InChild()) {
            ::close(report[0]);
            // Never returns, so the child cannot run on into the parent's half of the loop.
            WriteGenerations(File(), keys, report[1]);
        }
        ::close(report[1]);
        int generation = 0;
        // Waits for the child's open to finish, so the random delay falls in the time when it is
        // writing. If the child exits instead, end of file makes this false.
        const bool started = ReadInt(report[0], generation);
        if (started) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
            child.Kill();
        }
        // Numbers already in the pipe outlive the writer, so they can be read after it is reaped.
        // The loop below then ends at end of file, with the last accepted generation in hand.
        const int status = child.Wait();
        while (ReadInt(report[0], generation)) accepted = generation;
        ::close(report[0]);
        ASSERT_TRUE(started) << "writer did not start, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        LogCapture capture;
        // Local to the round, so its SQLite connection is closed before the next fork.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
        EXPECT_TRUE(capture.WarningsAndErrors().empty());
        const int gen = store.GetInt("gen");
        // Not EXPECT_EQ: if the child commits 18 and dies before reporting it, accepted is 17 and
        // gen is 18, which is correct.
        EXPECT_GE(gen, accepted) << "an accepted flush was lost";
        int mixed = 0;
        for (const auto& key : keys) mixed += store.GetInt(key) != gen;
        EXPECT_EQ(mixed, 0) << "keys from another generation than " << gen;
    }
    EXPECT_TRUE(MovedAside(dir_.path()).empty());
    // Makes sure the rounds flushed something; with no accepted generation the checks above would
    // hold trivially.
    EXPECT_GT(accepted, 0);
}

struct UnreadableCase {
    const char* name;
    // Makes the file at the path.
    void (*make)(const fs::path& file);
};

// googletest finds this by argument lookup and prints the case name in its messages instead of the
// bytes of the struct.
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableStoreTest : public KeyValueStoreTest,
                            public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStoreTest, IsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().make(File());
    // Taken before the store sees the file, so the moved file can be compared byte for byte.
    const std::string original = ReadBytes(File());
    ASSERT_FALSE(original.empty());

    LogCapture capture;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(capture.Count("cannot be read as a store"), 1u);
    EXPECT_FALSE(store.HasKey("k"));

    const auto moved = MovedAside(dir_.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(ReadBytes(moved[0]) == original);
    EXPECT_TRUE(capture.Contains(moved[0].string()));

    // The fresh file works as a store.
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Flush());
    store.Close();
    // Drops the expected message about the unreadable file, so the last check speaks only for the
    // reopening.
    capture.Clear();
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("k"), 1);
    EXPECT_TRUE(capture.WarningsAndErrors().empty());
}

void MakeGarbage(const fs::path& file) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    WriteBytes(file, bytes);
}

// Builds a sound database whose prefs may have the wrong shape. A failed ASSERT here leaves only
// this helper, not the calling test.
void MakeWithTable(const fs::path& file, const char* sql) {
    RawDb raw(file);
    ASSERT_EQ(raw.Exec(sql), SQLITE_OK) << sql;
}

// A store with enough rows to span many pages, cut in the middle.
void MakeTruncated(const fs::path& file) {
    {
        // Scoped so that the connection is closed before the file is cut.
        RawDb raw(file);
        ASSERT_EQ(raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                           "value NOT NULL)"),
                  SQLITE_OK);
        // Counts i from 1 to 2000 and gives each row a value of 200 x's, which makes 400000 bytes
        // of values alone.
        ASSERT_EQ(raw.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 2000) INSERT INTO prefs SELECT 'key' || i, 2, "
                           "printf('%.200c', 'x') FROM n"),
                  SQLITE_OK);
    }
    // The front half keeps the SQLite header, so the file still looks like a database and the
    // damage lies in the missing pages.
    fs::resize_file(file, fs::file_size(file) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableStoreTest,
    ::testing::Values(UnreadableCase{"garbage", MakeGarbage},
                      UnreadableCase{"wrongColumns",
                                     [](const fs::path& f) {
                                         MakeWithTable(f,
                                                       "CREATE TABLE prefs(name TEXT, data BLOB)");
                                     }},
                      UnreadableCase{
                          "noPrimaryKey",
                          [](const fs::path& f) {
                              // Without the primary key nothing would stop two rows from having
                              // the same key.
                              MakeWithTable(f, "CREATE TABLE prefs(key TEXT, kind INTEGER, value)");
                          }},
                      UnreadableCase{"view",
                                     [](const fs::path& f) {
                                         MakeWithTable(f, "CREATE VIEW prefs AS SELECT 1 AS key");
                                     }},
                      UnreadableCase{"truncated", MakeTruncated}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, SecondUnreadableFileDoesNotReplaceTheFirst) {
    LogCapture capture;
    WriteBytes(File(), "first garbage, long enough to be a header of something");
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
    }
    // This may fall in the same second as the first file, when the time in the moved name is equal
    // and only the number after it can keep the two apart.
    WriteBytes(File(), "second garbage, long enough to be a header of something");
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
    }
    std::vector<std::string> contents;
    for (const auto& file : MovedAside(dir_.path())) contents.push_back(ReadBytes(file));
    // Directory order is unspecified, so the contents are sorted before being compared by
    // position.
    std::sort(contents.begin(), contents.end());
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents[0], "first garbage, long enough to be a header of something");
    EXPECT_EQ(contents[1], "second garbage, long enough to be a header of something");
}

TEST_F(KeyValueStoreTest, RowsThatDoNotFitAreSkippedAndKept) {
    // The value column has no declared type, so SQLite keeps each value as given. Kind 9 is not
    // one the store reads, 'five' is text under the integer kind, and 9999999999 is above INT_MAX,
    // 2147483647.
    MakeWithTable(File(),
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value NOT NULL);"
                  "INSERT INTO prefs VALUES('good', 0, 5), ('future', 9, 1), "
                  "('textAsInt', 0, 'five'), ('tooBig', 0, 9999999999);");
    LogCapture capture;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("good"), 5);
    for (const char* key : {"future", "textAsInt", "tooBig"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_TRUE(capture.Contains("'"s + key + "'")) << key;
    }
    // Each skipped row is named in the log, but below error level, and the file as a whole stays
    // in use.
    EXPECT_TRUE(capture.Messages(platform::LogType::Error).empty());
    EXPECT_TRUE(MovedAside(dir_.path()).empty());

    store.SetInt("good", 6);
    ASSERT_TRUE(store.Flush());
    // Saving "good" must not rewrite or drop rows the store could not load.
    EXPECT_EQ(RawDb(File()).Row("SELECT kind, value FROM prefs WHERE key = 'future'"), "9|1");
}

TEST_F(KeyValueStoreTest, FlushBlockedByAnotherWriterStaysPendingUntilItCanWrite) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());

    RawDb other(File());
    // Takes the write lock and keeps it until the ROLLBACK, so the store's flush cannot begin its
    // own write.
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store.SetInt("a", 2);
    store.SetString("b", "x");
    {
        LogCapture capture;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(store.Flush());
        // A flush may wait for the lock, but not so long that the caller hangs.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_TRUE(capture.Contains("could not flush"));
    }
    // The failed flush keeps both changes, so the later one succeeds without the caller setting
    // anything again.
    EXPECT_EQ(store.PendingChanges(), 2u);
    EXPECT_EQ(store.GetInt("a"), 2);
    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.PendingChanges(), 0u);
    KeyValueStore fresh;
    ASSERT_TRUE(fresh.Open(File()));
    EXPECT_EQ(fresh.GetInt("a"), 2);
    EXPECT_EQ(fresh.GetString("b"), "x");
}

TEST_F(KeyValueStoreTest, FlushFailingHalfwayWritesNothing) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("a", 1);
    store.SetInt("b", 1);
    ASSERT_TRUE(store.Flush());

    RawDb other(File());
    // RAISE(ABORT) undoes only the refused statement. Earlier statements of the same transaction
    // stand until it is rolled back, so this shows whether the store undoes the whole flush.
    ASSERT_EQ(other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              SQLITE_OK);
    // The delete-all and a's write run before the refused row.
    store.DeleteAll();
    store.SetInt("a", 2);
    store.SetInt("poison", 1);
    {
        LogCapture capture;
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(capture.Contains("refused"));
    }
    // The delete-all, "a" and "poison" are all still pending, including the two that had run.
    EXPECT_EQ(store.PendingChanges(), 3u);
    EXPECT_EQ(other.Row("SELECT group_concat(key || '=' || value) FROM prefs"), "a=1,b=1");

    ASSERT_EQ(other.Exec("DROP TRIGGER refuse"), SQLITE_OK);
    EXPECT_TRUE(store.Flush());
    // The subquery fixes the row order, since group_concat by itself promises none. "b" is gone
    // now that the delete-all has gone through.
    EXPECT_EQ(other.Row("SELECT group_concat(key || '=' || value) FROM (SELECT * FROM prefs "
                        "ORDER BY key)"),
              "a=2,poison=1");
}

// Another connection's write lock at open is waited for, never taken for a broken store.
TEST_F(KeyValueStoreTest, OpenWaitsForAStoreBusyForAMoment) {
    {
        KeyValueStore seed;
        ASSERT_TRUE(seed.Open(File()));
        seed.SetInt("kept", 7);
    }
    RawDb other(File());
    // IMMEDIATE takes the write lock at once, though nothing is written.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    // Lets go after 300 ms, well inside the 10 seconds Open is given. The main thread leaves this
    // connection alone until the join.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Exec("ROLLBACK");
    });
    LogCapture capture;
    KeyValueStore store;
    const bool opened = store.Open(File(), std::chrono::seconds(10));
    // Joined before the assertion, because returning from the test with a joinable thread would
    // end the whole program.
    release.join();
    ASSERT_TRUE(opened) << store.writeError();
    EXPECT_EQ(store.GetInt("kept"), 7);
    store.SetInt("new", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(capture.WarningsAndErrors().empty());
}

TEST_F(KeyValueStoreTest, AStoreThatStaysBusyIsReportedAndLeftAsItIs) {
    {
        KeyValueStore seed;
        ASSERT_TRUE(seed.Open(File()));
        seed.SetInt("kept", 7);
    }
    RawDb other(File());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    LogCapture capture;
    KeyValueStore store;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.Open(File(), std::chrono::milliseconds(300)));
    // Shows that Open used up the time it was given and did not give up at the first refusal.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(store.backing(), KeyValueStore::Backing::None);
    EXPECT_NE(store.writeError().find("busy"), std::string::npos) << store.writeError();
    store.SetInt("lost", 1);
    EXPECT_FALSE(store.Flush());
    // A busy file is healthy, so it must be neither moved aside nor reported as unreadable.
    EXPECT_TRUE(MovedAside(dir_.path()).empty());
    EXPECT_EQ(capture.Count("cannot be read"), 0u);

    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    // The same object can be opened again after a failed Open, and the seeded key is still there.
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("kept"), 7);
}

// A report line per fact, written by a forked child for its parent to check.
class Reporter {
public:
    explicit Reporter(int fd) : fd_(fd) {}
    void operator()(const std::string& name, const std::string& value) const {
        // Built as one string and sent with one write, so a line is not split up. A value must not
        // contain a line break, since the parent splits on those.
        const std::string line = name + "=" + value + "\n";
        [[maybe_unused]] ssize_t n = ::write(fd_, line.data(), line.size());
    }

private:
    int fd_;
};

// The child's report, or none when it could not run as the unprivileged user.
std::optional<std::map<std::string, std::string>> ReportUnprivileged(
    const std::function<void(const Reporter&)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    // The pipe is read only after this returns, so the whole report has to fit in the pipe's
    // buffer; the few short lines sent here do.
    const int status = unprivileged::RunForked([&] {
        ::close(fds[0]);
        body(Reporter(fds[1]));
        return 0;
    });
    ::close(fds[1]);
    std::string text;
    char buffer[512];
    // Reaches end of file only because the parent's own write end was closed just above.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    if (status != 0) return std::nullopt;
    std::map<std::string, std::string> out;
    std::istringstream lines(text);
    // Splits at the first '=', so a value may contain more of them: "error=a=b" gives "error" and
    // "a=b". Lines without one are dropped.
    for (std::string line; std::getline(lines, line);)
        if (const auto eq = line.find('='); eq != std::string::npos)
            out[line.substr(0, eq)] = line.substr(eq + 1);
    return out;
}

struct ReadOnlyCase {
    const char* name;
    // Whether the folder takes no writes either, so SQLite cannot add its log files.
    bool folderToo;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadOnlyStoreTest : public KeyValueStoreTest,
                          public ::testing::WithParamInterface<ReadOnlyCase> {};

// A store that can be read but not written: every key is read, and the refusal to write is
// reported by Open and by each flush's result.
TEST_P(ReadOnlyStoreTest, KeysAreReadAndWritesRefused) {
    if (!unprivileged::Unavailable().empty()) GTEST_SKIP() << unprivileged::Unavailable();
    {
        // Closing the last connection moves the WAL content into the main file, so the bytes read
        // below hold all three keys.
        KeyValueStore seed;
        ASSERT_TRUE(seed.Open(File()));
        seed.SetInt("i", 42);
        seed.SetFloat("f", 0.5f);
        seed.SetString("s", "text");
    }
    const std::string before = ReadBytes(File());
    unprivileged::DenyWrites(File());
    if (GetParam().folderToo)
        unprivileged::DenyWrites(dir_.path());
    else
        unprivileged::GrantWrites(dir_.path());

    // Only facts are sent back and the checks run in the parent, where a failure counts.
    const auto report = ReportUnprivileged([&](const Reporter& report) {
        LogCapture capture;
        KeyValueStore store;
        report("opened", store.Open(File()) ? "1" : "0");
        report("readOnly", store.backing() == KeyValueStore::Backing::ReadOnly ? "1" : "0");
        report("error", store.writeError());
        report("keys", fmt::format("{} {} {}", store.GetInt("i"), store.GetFloat("f"),
                                   store.GetString("s")));
        store.SetInt("i", 43);
        report("flushed", store.Flush() ? "1" : "0");
        report("pending", std::to_string(store.PendingChanges()));
        report("refusals", std::to_string(capture.Count("changes not saved")));
        report("stillReads", std::to_string(store.GetInt("i")));
    });
    // Put back before the skip and the assertions, so no way out of the test leaves the folder
    // locked.
    unprivileged::RestoreWrites(dir_.path());
    unprivileged::RestoreWrites(File());
    if (!report) GTEST_SKIP() << "could not run as an unprivileged user";

    // A copy, because operator[] on a map needs a non-const object. A fact that was never reported
    // reads as an empty string and fails its check.
    auto got = *report;
    // Open returns false although the keys were loaded: its result says whether the store can
    // save, and backing() tells a read-only store from one with no file.
    EXPECT_EQ(got["opened"], "0");
    EXPECT_EQ(got["readOnly"], "1") << got["error"];
    EXPECT_NE(got["error"].find(File().string() + " is read-only"), std::string::npos)
        << got["error"];
    EXPECT_EQ(got["keys"], "42 0.5 text");
    EXPECT_EQ(got["flushed"], "0");
    EXPECT_EQ(got["pending"], "1");
    EXPECT_EQ(got["refusals"], "1");
    // The refused change still holds in memory, so the new 43 is read and not the file's 42.
    EXPECT_EQ(got["stillReads"], "43");
    EXPECT_TRUE(ReadBytes(File()) == before) << "the read-only file changed";
    EXPECT_TRUE(MovedAside(dir_.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, ReadOnlyStoreTest,
                         ::testing::Values(ReadOnlyCase{"file", false},
                                           ReadOnlyCase{"fileAndFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Path characters that mean something in a SQLite URI stay part of the name.
TEST_F(KeyValueStoreTest, ReadOnlyReadsKeepOddFileNames) {
    if (!unprivileged::Unavailable().empty()) GTEST_SKIP() << unprivileged::Unavailable();
    // Unescaped in a URI, '?' would start the parameters, "%41" would turn into "A" and '#' would
    // cut off the rest, so another file would be opened.
    const fs::path odd = dir_ / "a?mode=rwc&x=%41#b";
    {
        KeyValueStore seed;
        ASSERT_TRUE(seed.Open(odd));
        seed.SetString("s", "odd");
    }
    unprivileged::DenyWrites(odd);
    unprivileged::DenyWrites(dir_.path());
    const auto report = ReportUnprivileged([&](const Reporter& report) {
        KeyValueStore store;
        report("opened", store.Open(odd) ? "1" : "0");
        report("s", store.GetString("s"));
    });
    unprivileged::RestoreWrites(dir_.path());
    unprivileged::RestoreWrites(odd);
    if (!report) GTEST_SKIP() << "could not run as an unprivileged user";
    auto got = *report;
    EXPECT_EQ(got["opened"], "0");
    EXPECT_EQ(got["s"], "odd");
    // Only the odd-named file is in the folder, so nothing was created under a shortened name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

TEST_F(KeyValueStoreTest, OpenFailsWhereNoFileCanBeCreatedAndFlushesSayNothingIsSaved) {
    const fs::path blocker = dir_ / "plain-file";
    WriteBytes(blocker, "not a folder");
    // Two ways to fail: the target is itself a folder, or its parent is a plain file.
    for (const fs::path& target : {dir_.path(), blocker / "store.db"}) {
        SCOPED_TRACE(target.string());
        LogCapture capture;
        KeyValueStore store;
        EXPECT_FALSE(store.Open(target));
        EXPECT_FALSE(store.IsOpen());
        EXPECT_EQ(store.backing(), KeyValueStore::Backing::None);
        EXPECT_NE(store.writeError().find("cannot open " + target.string()), std::string::npos)
            << store.writeError();
        // The caller reports the failure; the store only reports refused flushes, once.
        EXPECT_TRUE(capture.WarningsAndErrors().empty());
        store.SetInt("k", 1);  // still usable in memory
        EXPECT_EQ(store.GetInt("k"), 1);
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(store.PendingChanges(), 1u);
        // Two flushes failed but the log has one message, so repeated saving does not flood it.
        EXPECT_EQ(capture.Count("1 changes not saved"), 1u);
    }
    // An unusable target is not treated like an unreadable store: neither the folder nor the plain
    // file was moved or replaced.
    EXPECT_TRUE(fs::is_directory(dir_.path()));
    EXPECT_EQ(ReadBytes(blocker), "not a folder");
}

}  // namespace
