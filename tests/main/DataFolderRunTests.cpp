// How the executable treats its data folder: a folder it cannot save to ends the run
// before the first scene with one clear line and exit code 1, a busy store is waited for,
// and one data folder serves one running game at a time.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "support/VemlakProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The lifetime open seconds the app keeps in the store: each run adds its own length.
constexpr const char* kOpenSecondsKey = "AOCE_SAOL";

// A key's stored number, read with a connection of its own; none when the store or the
// key is missing.
std::optional<double> StoredNumber(const fs::path& dataDir, const std::string& key) {
    // Starts as null because SQLite accepts a null handle in sqlite3_close. A failed open usually
    // still hands back a handle, so the close below runs on both paths.
    sqlite3* db = nullptr;
    std::optional<double> out;
    const fs::path file = dataDir / "prefs.sqlite3";
    // Read-only without the create flag: a missing store makes the open fail and the result stays
    // empty, so asking for a number cannot itself create the file the tests look for.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &query, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW) out = sqlite3_column_double(query, 0);
        }
        // The statement has to go before the connection, as sqlite3_close refuses with SQLITE_BUSY
        // while one is outstanding. After a failed prepare the pointer is null and this does
        // nothing.
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return out;
}

// A second connection that holds the store's write lock while it lives.
class WriteLockHolder {
public:
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. If the open or the lock fails, held_ stays false, so a test must check held() before
    // relying on the store being busy.
    explicit WriteLockHolder(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db_) == SQLITE_OK)
            held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLockHolder() {
        Release();
        sqlite3_close(db_);
    }
    // A copy would share the handle and close it a second time.
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    bool held() const { return held_; }
    // Nothing was written under the lock, so the rollback leaves the store as it was. Clearing
    // held_ makes a second call do nothing, which matters because the tests release early and the
    // destructor releases again.
    void Release() {
        if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        held_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// The extra arguments follow the fixed ones: {"--frames", "120"} gives --headless --data-dir
// <folder> --frames 120. Without a frame count the tests end the game with a signal.
std::vector<std::string> Args(const fs::path& dataDir, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--data-dir", dataDir.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Used both on finished output and as the condition ReadUntil waits for, where the line marks the
// moment a running game has accepted its folder.
bool SavesIn(const std::string& output) {
    return output.find("vemlak: saves in") != std::string::npos;
}

// The run ended before its first scene with exit code 1 and one line naming the folder.
void ExpectCannotSave(const VemlakResult& run, const fs::path& dataDir, const std::string& why) {
    EXPECT_TRUE(run.ExitedWith(1))
        << "code " << run.exit.code << ", signal " << run.exit.signal << "\n"
        << run.output;
    const auto lines = LinesWith(run.output, "cannot save to");
    // Has to be fatal: with no matching line, lines[0] below would read past the end.
    ASSERT_EQ(lines.size(), 1u) << run.output;
    EXPECT_NE(lines[0].find("cannot save to " + dataDir.string() + ": "), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(why), std::string::npos) << lines[0];
    EXPECT_FALSE(SavesIn(run.output)) << run.output;
}

// A finished run that saved normally, so the folder holds a store.
void SeedStore(const fs::path& dataDir) {
    const VemlakResult seed = RunVemlak(Args(dataDir, {"--frames", "120"}));
    // A failed ASSERT leaves only this helper, not the test that called it, so callers look at
    // HasFatalFailure() before they use the store.
    ASSERT_TRUE(seed.ExitedWith(0)) << seed.output;
    ASSERT_TRUE(StoredNumber(dataDir, kOpenSecondsKey)) << seed.output;
}

class DataFolderRun : public ::testing::Test {
protected:
    // Declared before data_, whose initialiser uses it. data_ is just a path at this point; no
    // folder is created for it here.
    TempDir dir_{"datafolder"};
    fs::path data_ = dir_ / "data";
};

// ---------------------------------------------------------------- folders it cannot save to

struct UnusableFolder {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Refused writes need a user whom file modes bind.
    bool refusedWrites;
    // Prepares the data folder under the test's folder and returns it.
    fs::path (*make)(const fs::path& root);
    const char* reason;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the struct's raw bytes.
void PrintTo(const UnusableFolder& c, std::ostream* out) {
    *out << c.name;
}

class UnusableDataFolder : public DataFolderRun,
                           public ::testing::WithParamInterface<UnusableFolder> {};

fs::path MakeFile(const fs::path& root) {
    std::ofstream(root / "data") << "a file, not a folder";
    return root / "data";
}

// The parent is a regular file, so the folder can be neither opened nor created; the expected
// reason is the system's own text for that error.
fs::path MakeUnderAFile(const fs::path& root) {
    std::ofstream(root / "file") << "a file, not a folder";
    return root / "file" / "data";
}

fs::path MakeUnwritableFolder(const fs::path& root) {
    fs::create_directories(root / "data");
    unprivileged::DenyWrites(root / "data");
    return root / "data";
}

// The seeding run comes first because it has to write. After that both the files and the folder
// refuse writes, unlike the next case, where the store file alone is denied.
fs::path MakeUnwritableFolderWithAStore(const fs::path& root) {
    SeedStore(root / "data");
    for (const auto& entry : fs::directory_iterator(root / "data"))
        unprivileged::DenyWrites(entry.path());
    unprivileged::DenyWrites(root / "data");
    return root / "data";
}

fs::path MakeReadOnlyStore(const fs::path& root) {
    SeedStore(root / "data");
    unprivileged::GrantWrites(root / "data");
    unprivileged::DenyWrites(root / "data" / "prefs.sqlite3");
    return root / "data";
}

TEST_P(UnusableDataFolder, EndsTheRunInOneLine) {
    const UnusableFolder& c = GetParam();
    // File modes do not bind a privileged user, so these cases are skipped with the helper's
    // explanation when it has one. The two cases built on a plain file run regardless.
    if (c.refusedWrites && !unprivileged::Unavailable().empty())
        GTEST_SKIP() << unprivileged::Unavailable();
    const fs::path folder = c.make(dir_.path());
    if (HasFatalFailure()) return;
    // Empty when the case has no store. Two empty optionals compare equal, so the check after the
    // run also covers a store appearing where there was none.
    const std::optional<double> before = StoredNumber(folder, kOpenSecondsKey);

    const VemlakResult run = RunVemlak(Args(folder, {"--frames", "30"}), c.refusedWrites);
    ExpectCannotSave(run, folder, c.reason);
    EXPECT_EQ(StoredNumber(folder, kOpenSecondsKey), before) << "the store changed";

    std::error_code ec;
    // The error code overload returns false instead of throwing for a path below a file. The two
    // plain-file cases end here, with no modes to put back.
    if (!fs::is_directory(folder, ec)) return;
    // Deleting files needs write permission on their folder, so it is restored before the
    // temporary folder goes. A failed ASSERT inside ExpectCannotSave returns only from that
    // helper, so this is still reached.
    unprivileged::RestoreWrites(folder);
    for (const auto& entry : fs::directory_iterator(folder, ec))
        unprivileged::RestoreWrites(entry.path());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableDataFolder,
    ::testing::Values(
        UnusableFolder{"aFile", false, MakeFile, "not a folder"},
        UnusableFolder{"underAFile", false, MakeUnderAFile, "Not a directory"},
        UnusableFolder{"unwritableFolder", true, MakeUnwritableFolder, "Permission denied"},
        UnusableFolder{"unwritableWithStore", true, MakeUnwritableFolderWithAStore, "read-only"},
        UnusableFolder{"readOnlyStore", true, MakeReadOnlyStore, "read-only"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolderRun, NoSaveRunsWithoutTouchingTheFolder) {
    std::ofstream(dir_ / "file") << "a file, not a folder";
    // One path does not exist and the other is a regular file; without --no-save the second kind
    // ends the run with code 1.
    for (const fs::path& folder : {data_, dir_ / "file"}) {
        SCOPED_TRACE(folder.string());
        const VemlakResult run = RunVemlak(Args(folder, {"--frames", "30", "--no-save"}));
        EXPECT_TRUE(run.ExitedWith(0)) << run.output;
        EXPECT_EQ(LinesWith(run.output, "saves nothing").size(), 1u) << run.output;
    }
    EXPECT_FALSE(fs::exists(data_));
    const VemlakResult help = RunVemlak({"--help"});
    EXPECT_NE(help.output.find("--no-save"), std::string::npos) << help.output;
}

TEST_F(DataFolderRun, WithoutAHomeItRefusesUnlessToldWhereOrNotToSave) {
    auto runWithoutHome = [](const std::vector<std::string>& args) {
        // env removes both variables for the child alone and then becomes the game, so the exit
        // code read back is the game's own.
        std::vector<std::string> command{"-u",          "HOME",       "-u",       "XDG_DATA_HOME",
                                         VEMLAK_BINARY, "--headless", "--frames", "30"};
        command.insert(command.end(), args.begin(), args.end());
        ChildProcess run("/usr/bin/env", command, {});
        return FinishVemlak(run);
    };
    const VemlakResult refused = runWithoutHome({});
    EXPECT_TRUE(refused.ExitedWith(1)) << refused.output;
    EXPECT_EQ(
        LinesWith(refused.output, "cannot save: neither XDG_DATA_HOME nor HOME is set").size(), 1u)
        << refused.output;

    EXPECT_TRUE(runWithoutHome({"--no-save"}).ExitedWith(0));
    const VemlakResult told = runWithoutHome({"--data-dir", data_.string()});
    EXPECT_TRUE(told.ExitedWith(0)) << told.output;
    EXPECT_TRUE(StoredNumber(data_, kOpenSecondsKey));
}

// ---------------------------------------------------------------- a busy store

TEST_F(DataFolderRun, AStoreBusyForAMomentIsWaitedForAndSaved) {
    SeedStore(data_);
    ASSERT_FALSE(HasFatalFailure());
    // Dereferencing is allowed because SeedStore asserted that the key is there.
    const double before = *StoredNumber(data_, kOpenSecondsKey);
    WriteLockHolder holder(data_ / "prefs.sqlite3");
    ASSERT_TRUE(holder.held());
    auto run = StartVemlak(Args(data_, {"--frames", "120"}));
    // Keeps the lock while the game starts up, so that it meets a busy store, and lets go well
    // within the four seconds the next test expects a game to wait.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    holder.Release();
    const VemlakResult result = FinishVemlak(*run);

    ASSERT_TRUE(result.ExitedWith(0)) << result.output;
    const std::optional<double> after = StoredNumber(data_, kOpenSecondsKey);
    ASSERT_TRUE(after);
    // 120 frames have 119 steps between them, and at 1/60 s each that is about 1.983 s. The
    // tolerance of 1 ms would not let the second spent on the lock count as open time.
    EXPECT_NEAR(*after - before, 119.0 / 60.0, 1e-3) << "the run's open time was not saved";
}

TEST_F(DataFolderRun, AStoreThatStaysBusyEndsTheRunWithCode1) {
    SeedStore(data_);
    ASSERT_FALSE(HasFatalFailure());
    const double before = *StoredNumber(data_, kOpenSecondsKey);
    WriteLockHolder holder(data_ / "prefs.sqlite3");
    ASSERT_TRUE(holder.held());
    const auto start = Clock::now();
    const VemlakResult run = RunVemlak(Args(data_, {"--frames", "120"}));
    const auto waited = Clock::now() - start;
    holder.Release();

    ExpectCannotSave(run, data_, "busy");
    // A lower bound alone: the run may take longer, but ending sooner means it did not wait for
    // the lock.
    EXPECT_GE(waited, std::chrono::seconds(4)) << "gave up without waiting";
    EXPECT_EQ(StoredNumber(data_, kOpenSecondsKey), before);
}

// ---------------------------------------------------------------- one game per folder

TEST_F(DataFolderRun, ASecondGameOnTheFolderIsTurnedAwayAndTheFirstSaves) {
    auto first = StartVemlak(Args(data_));
    // The second game must not start until the first has the folder, or either of them could be
    // the one turned away.
    ASSERT_TRUE(first->ReadUntil(SavesIn, Clock::now() + std::chrono::seconds(30)))
        << first->output();

    // The frame limit ends this run even if it is let in, so a failure shows up as a wrong exit
    // code and not as a hang.
    const VemlakResult second = RunVemlak(Args(data_, {"--frames", "30"}));
    EXPECT_TRUE(second.ExitedWith(1)) << second.output;
    EXPECT_EQ(LinesWith(second.output, "another vemlak is running with " + data_.string()).size(),
              1u)
        << second.output;
    EXPECT_FALSE(SavesIn(second.output));

    // Some frames, so that the first has an open time to save.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    first->Kill(SIGTERM);
    const VemlakResult ended = FinishVemlak(*first);
    EXPECT_TRUE(ended.ExitedWith(0)) << ended.output;
    const std::optional<double> saved = StoredNumber(data_, kOpenSecondsKey);
    ASSERT_TRUE(saved);
    // The folder was new, so any stored time comes from the first game, saved on its way out after
    // SIGTERM.
    EXPECT_GT(*saved, 0.0);
}

TEST_F(DataFolderRun, AKilledGameLeavesNoLockBehind) {
    auto first = StartVemlak(Args(data_));
    ASSERT_TRUE(first->ReadUntil(SavesIn, Clock::now() + std::chrono::seconds(30)))
        << first->output();
    // SIGKILL cannot be caught, so the game gets no chance to clean up; whatever guards the folder
    // has to lapse with the process.
    first->Kill(SIGKILL);
    // Also waits for the killed process to end before the next game tries the folder.
    EXPECT_EQ(FinishVemlak(*first).exit.signal, SIGKILL);

    const VemlakResult next = RunVemlak(Args(data_, {"--frames", "30"}));
    EXPECT_TRUE(next.ExitedWith(0)) << next.output;
    EXPECT_TRUE(SavesIn(next.output)) << next.output;
}

}  // namespace
