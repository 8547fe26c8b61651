/*
 * Measures writing 1,000 changed rows through the key-value store and through plain SQLite calls.
 * Each benchmark works in a temporary folder of its own, takes its keys and values from the same
 * helpers, and advances a round number after each successful iteration so that the next one writes
 * different values. The store's timing covers its setters as well as the flush, just as the bare
 * version's covers binding and stepping.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/io/KeyValueStore.h"

// A flush of 1,000 changed keys against the floor it stands on: one bare SQLite transaction
// writing the same rows into the same table with the same durability settings.

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 1000;

// Owns a temporary directory named after the process id and a tag, emptied on creation and removed
// at the end. Declare it before whatever opens the file: locals are destroyed in reverse order, so
// the file is closed before its folder goes.
class BenchFolder {
public:
    explicit BenchFolder(const char* tag)
        : path_(fs::temp_directory_path() /
                ("vemlak-kvs-bench-" + std::to_string(::getpid()) + "-" + tag)) {
        // File errors land in ec instead of being thrown; a folder that could not be made shows up
        // later as a failed open.
        std::error_code ec;
        fs::remove_all(path_, ec);
        fs::create_directories(path_, ec);
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / "store.db"; }

private:
    fs::path path_;
};

// Made once, so both benchmarks write the same keys and values. Kinds go int, float,
// string; strings alternate between two sets so every flush really changes every row.
struct Rows {
    std::vector<std::string> keys;
    std::array<std::vector<std::string>, 2> strings;
};

const Rows& SharedRows() {
    // Built on the first call, which both benchmarks make ahead of their timed loops.
    static const Rows rows = [] {
        Rows r;
        for (int i = 0; i < kRows; ++i) {
            // The item number alone keeps the keys unique; the slot only repeats 0 to 6, as in
            // save.slot1.item8 for row 8.
            r.keys.push_back("save.slot" + std::to_string(i % 7) + ".item" + std::to_string(i));
            r.strings[0].push_back("inventory entry " + std::to_string(i) + " first");
            r.strings[1].push_back("inventory entry " + std::to_string(i) + " second");
        }
        return r;
    }();
    return rows;
}

// Consecutive rounds differ by one: row 3 gives 93, then 94.
int IntValue(int row, int round) {
    return row * 31 + round;
}
float FloatValue(int row, int round) {
    return static_cast<float>(row) * 0.25f + round;
}

void BM_KeyValueStoreFlush1000(benchmark::State& state) {
    BenchFolder folder("store");
    platform::KeyValueStore store;
    if (!store.Open(folder.File())) {
        state.SkipWithError("could not open the store");
        return;
    }
    const Rows& rows = SharedRows();
    int round = 0;
    for (auto _ : state) {
        // The low bit of the round alternates the two sets, so neighbouring rounds never share a
        // string.
        const auto& strings = rows.strings[round & 1];
        for (int i = 0; i < kRows; ++i) {
            // Over 1,000 rows this makes 334 ints, 333 floats and 333 strings.
            switch (i % 3) {
                case 0:
                    store.SetInt(rows.keys[i], IntValue(i, round));
                    break;
                case 1:
                    store.SetFloat(rows.keys[i], FloatValue(i, round));
                    break;
                default:
                    store.SetString(rows.keys[i], strings[i]);
                    break;
            }
        }
        if (!store.Flush()) {
            state.SkipWithError("flush failed");
            // The loop must be left after an error is reported, and the round does not advance.
            break;
        }
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_KeyValueStoreFlush1000)->Unit(benchmark::kMicrosecond);

void BM_SqliteBareTransaction1000(benchmark::State& state) {
    BenchFolder folder("bare");
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* upsert = nullptr;
    // The chain stops at its first failure, leaving later statements null. The table has to exist
    // before the upsert is prepared, since preparing resolves its names. With the write-ahead log,
    // synchronous=FULL syncs the log at each commit.
    bool ready =
        sqlite3_open(folder.File().c_str(), &db) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                     "value NOT NULL)",
                     nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON "
                           "CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = "
                           "excluded.value",
                           -1, &upsert, nullptr) == SQLITE_OK;
    // No return here: the loop breaks at once and control still reaches the clean-up below.
    if (!ready) state.SkipWithError(sqlite3_errmsg(db));

    const Rows& rows = SharedRows();
    int round = 0;
    // The result is taken before the reset, which readies the statement for its next run. None of
    // these statements returns rows, so SQLITE_DONE is the only success.
    auto run = [](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    };
    for (auto _ : state) {
        if (!ready) break;
        const auto& strings = rows.strings[round & 1];
        bool ok = run(begin);
        for (int i = 0; ok && i < kRows; ++i) {
            const std::string& key = rows.keys[i];
            // SQLITE_STATIC makes SQLite use the text in place without copying; the shared rows
            // are static and outlive the statement.
            sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_int(upsert, 2, i % 3);
            switch (i % 3) {
                case 0:
                    sqlite3_bind_int(upsert, 3, IntValue(i, round));
                    break;
                case 1:
                    sqlite3_bind_double(upsert, 3, FloatValue(i, round));
                    break;
                default:
                    sqlite3_bind_text64(upsert, 3, strings[i].data(), strings[i].size(),
                                        SQLITE_STATIC, SQLITE_UTF8);
                    break;
            }
            // The first round inserts the rows; later rounds hit the key conflict and update them.
            ok = run(upsert);
        }
        // A failed row skips the commit, and closing the connection rolls the open transaction
        // back.
        if (!ok || !run(commit)) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    // Statements go before the connection, because sqlite3_close refuses to close while one is
    // unfinalized. Finalizing a null statement does nothing, so this also serves a failed set-up.
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteBareTransaction1000)->Unit(benchmark::kMicrosecond);

}  // namespace
