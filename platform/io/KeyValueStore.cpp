/*
 * Keeps int, float and string entries in a hash map and mirrors them to an SQLite table named
 * prefs. Opening a file checks it, loads its rows into the map and prepares the statements that
 * flushing reuses; getters and setters then touch memory alone. A setter or delete marks a map
 * node and queues its address, and Flush writes the queued nodes in one transaction, after which
 * Settle clears the marks. The queue points into the map, so the two are cleared together. Failed
 * connection attempts close the connection and are sorted into outcomes, from which Open decides
 * whether to retry, move the file aside or read without writing.
 */
#include "platform/io/KeyValueStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <thread>

#include <date/date.h>
#include <fmt/core.h>

#include "platform/core/Debug.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Short, so a flush that meets another writer's lock fails fast and stays pending for the
// next flush instead of stalling the frame.
constexpr int kFlushBusyTimeoutMs = 100;
// Between tries of a store that answers busy without waiting (a log being recovered, a
// read snapshot gone stale).
constexpr auto kBusyRetryPause = std::chrono::milliseconds(20);

// SQLite stores a bound NaN as NULL, which the NOT NULL column refuses; the float kind keeps
// NaN as this text instead.
constexpr char kNaNText[] = "NaN";

// These numbers are stored in the file and equal the index of the alternative in Value. Reordering
// the variant or renumbering them would make existing rows load as another kind or be skipped.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

// Extended result codes keep the primary code in their low byte, so the mask lets one comparison
// cover the variants: 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsUnreadableCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The stale-snapshot code SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff gives 5, SQLITE_BUSY, so it
// counts as busy too.
bool IsBusyCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite's message, with the system's reason where a file operation failed.
std::string ErrorText(sqlite3* db, int rc) {
    // Without a connection there is only the general text for the code; with one, the message
    // describes its latest failed call, so this has to run before another call on db.
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    if (db && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR ||
               primary == SQLITE_READONLY || primary == SQLITE_PERM)) {
        if (const int error = sqlite3_system_errno(db))
            text += " (" + std::generic_category().message(error) + ")";
    }
    return text;
}

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    // At least 1, because SQLite takes a timeout of zero or less as "do not wait at all". A
    // deadline that passed 40 ms ago gives -40 and becomes 1; the upper bound keeps a very long
    // wait within int.
    return static_cast<int>(std::clamp<long long>(left, 1, std::numeric_limits<int>::max()));
}

// A "file:" URI for SQLite with every byte outside the unreserved set escaped, so that no
// file name adds or changes a parameter.
std::string FileUri(const fs::path& file, std::string_view parameters) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec) absolute = file;
    std::string out = "file:";
    // A file named "a b?.db" comes out as "a%20b%3F.db", so its question mark cannot start the
    // parameter list. The cast to unsigned char makes a byte above 127 print as two hex digits,
    // not as a negative number.
    for (const char c : absolute.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain)
            out.push_back(c);
        else
            out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    out += '?';
    out += parameters;
    return out;
}

// Steps a statement to its end and resets it; SQLITE_OK when it ran through.
int Run(sqlite3_stmt* statement) {
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    // The reset makes the statement ready for its next use and ends its hold on the database. Its
    // own result is ignored because rc already holds the one from the step.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The first column of the first row, or empty when there is no row.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    out.clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        // The text is fetched before its byte count, so that the count refers to the UTF-8 form,
        // and it is copied before the finalize below frees it.
        if (const auto* text = sqlite3_column_text(statement, 0))
            out.assign(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        // One row is all that is wanted, so having it counts as having run through; the finalize
        // drops any further rows.
        rc = SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
    // The persistent flag tells SQLite that the statement will be kept and reused many times, as
    // the flush statements are until Disconnect.
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC: the text outlives the step; an explicit length keeps embedded NULs.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    // SQL NULL comes back as a null pointer and is turned into an empty string here; a caller that
    // must tell the two apart checks the column type first.
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

bool Exists(const fs::path& file) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling symbolic link still counts as a
    // taken name. A failed lookup yields false instead of throwing.
    return fs::exists(fs::symlink_status(file, ec));
}

// Renames an unreadable store (and the journal files that belong to it) to a free
// "<name>.unreadable-<UTC stamp>[-N]" name, so a fresh store never replays a stale log and
// nothing is overwritten.
bool MoveAside(const fs::path& file, fs::path& moved, std::string& error) {
    using namespace std::chrono;
    const std::string stamp = date::format("%Y%m%d-%H%M%S", floor<seconds>(system_clock::now()));
    const fs::path base = WithSuffix(file, ".unreadable-" + stamp);
    moved = base;
    // A candidate is free only if the store name and both journal names derived from it are free,
    // as a rename may replace an existing file. With base and base-1 taken, the loop ends at
    // base-2.
    for (int n = 1; Exists(moved) || Exists(WithSuffix(moved, "-wal")) ||
                    Exists(WithSuffix(moved, "-journal"));
         ++n)
        moved = WithSuffix(base, fmt::format("-{}", n));

    std::error_code ec;
    // The journals move before the store. SQLite pairs them with a store by name, so the store's
    // name must not become free for a new file while an old log still sits beside it. If a journal
    // cannot be moved, the store stays where it is.
    for (const char* companion : {"-wal", "-journal"}) {
        const fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(moved, companion), ec);
        if (ec) {
            error = fmt::format("{}: {}", from.string(), ec.message());
            return false;
        }
    }
    fs::rename(file, moved, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // Only an index into the log, rebuilt by SQLite.
    fs::remove(WithSuffix(file, "-shm"), ec);
    return true;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    // The result has nowhere to go from a destructor; a flush that fails on an open file logs its
    // own error.
    Close();
}

KeyValueStore& KeyValueStore::Device() {
    // Statics die in reverse order: the log is set up first so that it outlives the store,
    // whose destructor may report a failed flush.
    static const bool logReady = (Debug::logMessageReceived(), true);
    static KeyValueStore store;
    (void)logReady;
    return store;
}

bool KeyValueStore::Open(const fs::path& file, std::chrono::milliseconds busyWait) {
    // Closing flushes to the earlier file. What is still pending afterwards, from a failed flush
    // or from changes made with no file open, is counted in the warning below and then dropped.
    if (IsOpen()) Close();
    if (PendingChanges() > 0)
        Debug::LogWarning(fmt::format("KeyValueStore: {} unsaved changes dropped on opening {}",
                                      PendingChanges(), file.string()));
    entries_.clear();
    dirty_.clear();
    deleteAllPending_ = false;
    backing_ = Backing::None;
    writeError_.clear();
    refusalLogged_ = false;
    path_.clear();

    std::error_code ec;
    // The error code is not read: if the folder is still missing, the open below fails and
    // supplies the reason.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    // One deadline covers all attempts in this call. With a wait of 5000 ms, if the first attempt
    // used 3000, the one after moving the file aside or the read-only one has about 2000 left.
    const Deadline deadline = std::chrono::steady_clock::now() + busyWait;
    std::string reason;
    Outcome outcome = Attempt(file, deadline, false, reason);
    if (outcome == Outcome::Unreadable) {
        fs::path moved;
        std::string error;
        if (!MoveAside(file, moved, error)) {
            writeError_ =
                fmt::format("{} cannot be read as a store ({}) and could not be moved aside: {}",
                            file.string(), reason, error);
            return false;
        }
        Debug::LogError(fmt::format(
            "KeyValueStore: {} cannot be read as a store ({}); moved it to {} and starting empty",
            file.string(), reason, moved.string()));
        outcome = Attempt(file, deadline, false, reason);
    }
    if (outcome == Outcome::Opened) {
        backing_ = Backing::File;
        path_ = file;
        return true;
    }
    // A busy file is left out because its lock says nothing about write access, and an unreadable
    // one because reading it has already failed.
    if ((outcome == Outcome::ReadOnly || outcome == Outcome::Failed) && Exists(file)) {
        // What cannot be written may still be read: the entries stay visible.
        std::string readReason;
        const Outcome read = Attempt(file, deadline, true, readReason);
        if (read == Outcome::Opened) {
            backing_ = Backing::ReadOnly;
            path_ = file;
            writeError_ = fmt::format(
                "{} {}: {}", file.string(),
                outcome == Outcome::ReadOnly ? "is read-only" : "can be read but not written",
                reason);
            return false;
        }
        // These two outcomes explain more than the refused write did, so they replace it. For
        // other failures both reasons are kept in one message.
        if (read == Outcome::Busy || read == Outcome::Unreadable) {
            outcome = read;
            reason = readReason;
        } else {
            reason += "; reading it failed too: " + readReason;
        }
    }
    switch (outcome) {
        case Outcome::Busy:
            writeError_ = fmt::format("{} stayed busy for {} ms, locked by another program ({})",
                                      file.string(), busyWait.count(), reason);
            break;
        case Outcome::Unreadable:
            writeError_ = fmt::format("{} cannot be read as a store ({}) and takes no writes",
                                      file.string(), reason);
            break;
        default:
            writeError_ = fmt::format("cannot open {}: {}", file.string(), reason);
            break;
    }
    return false;
}

void KeyValueStore::OpenInMemory() {
    Close();
    entries_.clear();
    dirty_.clear();
    deleteAllPending_ = false;
    // Set after Close, which leaves Backing::None and a "closed" error behind when the store was
    // not memory-only already.
    backing_ = Backing::Memory;
    writeError_.clear();
    refusalLogged_ = false;
}

KeyValueStore::Outcome KeyValueStore::Attempt(const fs::path& file, Deadline deadline,
                                              bool readOnly, std::string& reason) {
    for (;;) {
        const Outcome outcome =
            readOnly ? ConnectReadOnly(file, deadline, reason) : Connect(file, deadline, reason);
        // The clock is checked after the attempt, so a wait of 0 still gives one try. Each
        // unsuccessful attempt leaves db_ null, which lets the next one open a new connection
        // without leaking the last.
        if (outcome != Outcome::Busy || std::chrono::steady_clock::now() >= deadline)
            return outcome;
        std::this_thread::sleep_for(kBusyRetryPause);
    }
}

KeyValueStore::Outcome KeyValueStore::Fail(int rc, std::string& reason) {
    // The message belongs to the connection, so it is taken before Disconnect closes it. The
    // entries go too, since loading may have stopped halfway and a partial set must not pass for
    // the file's contents.
    reason = ErrorText(db_, rc);
    Disconnect();
    entries_.clear();
    if (IsBusyCode(rc)) return Outcome::Busy;
    if (IsUnreadableCode(rc)) return Outcome::Unreadable;
    if ((rc & 0xff) == SQLITE_READONLY) return Outcome::ReadOnly;
    return Outcome::Failed;
}

KeyValueStore::Outcome KeyValueStore::Connect(const fs::path& file, Deadline deadline,
                                              std::string& reason) {
    // SQLite can hand back a connection even when opening fails, so the error path also goes
    // through Fail, which closes it. NOMUTEX leaves out the connection's own lock: two threads
    // must not use this store at the same time.
    int rc =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, reason);
    sqlite3_extended_result_codes(db_, 1);
    // SQLite may answer a read-write open of a write-protected file by opening it read-only and
    // reporting success, so the result code alone does not show that writes will work.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Disconnect();
        reason = "it cannot be opened for writing";
        return Outcome::ReadOnly;
    }
    // Another connection's lock is waited for up to the deadline, as a busy store is not a
    // broken one.
    sqlite3_busy_timeout(db_, RemainingMs(deadline));

    // Before anything writes to the file: a damaged store must be moved aside as it is.
    std::string text;
    if ((rc = QueryText(db_, "PRAGMA quick_check", text)) != SQLITE_OK) return Fail(rc, reason);
    // QueryText keeps the first row, which is either "ok" or the first problem found; that problem
    // becomes part of the reason.
    if (text != "ok") {
        Disconnect();
        reason = "integrity check: " + text;
        return Outcome::Unreadable;
    }
    bool exists = false;
    auto wrongShape = [&](std::string& wrong) {
        Disconnect();
        reason = std::move(wrong);
        return Outcome::Unreadable;
    };
    if ((rc = CheckShape(exists, text)) != SQLITE_OK) return Fail(rc, reason);
    if (!text.empty()) return wrongShape(text);

    // WAL with synchronous=FULL: a commit is one append to the log and one sync of it, so a
    // flush that returned true survives a killed process and a power loss, and a flush cut
    // short leaves an incomplete log tail that SQLite ignores. Rollback journalling (with
    // the same sync level) is the fallback where the file system cannot share the WAL index.
    if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK)
        return Fail(rc, reason);
    if (text != "wal") {
        Debug::LogWarning(fmt::format(
            "KeyValueStore: write-ahead log unavailable for {}, using a rollback journal",
            file.string()));
        if ((rc = QueryText(db_, "PRAGMA journal_mode=DELETE", text)) != SQLITE_OK)
            return Fail(rc, reason);
    }
    if ((rc = Exec(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return Fail(rc, reason);

    // Checked again inside the transaction that creates and loads, as another process may
    // have changed the file meanwhile.
    if ((rc = Exec(db_, "BEGIN IMMEDIATE")) != SQLITE_OK) return Fail(rc, reason);
    // BEGIN IMMEDIATE took the write lock, so no other writer can get between this check, the
    // creation and the load. Returns before COMMIT need no ROLLBACK, because closing the
    // connection undoes the open transaction.
    if ((rc = CheckShape(exists, text)) != SQLITE_OK) return Fail(rc, reason);
    if (!text.empty()) return wrongShape(text);
    if (!exists && (rc = Exec(db_,
                              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                              "value NOT NULL)")) != SQLITE_OK)
        return Fail(rc, reason);
    if ((rc = LoadRows()) != SQLITE_OK) return Fail(rc, reason);
    if ((rc = Exec(db_, "COMMIT")) != SQLITE_OK) return Fail(rc, reason);

    // Preparing a statement resolves its table, so this has to follow the creation of prefs. The
    // upsert overwrites both kind and value, which lets a key change its kind without being
    // deleted first.
    if ((rc = Prepare(db_, "BEGIN IMMEDIATE", &begin_)) != SQLITE_OK ||
        (rc = Prepare(db_, "COMMIT", &commit_)) != SQLITE_OK ||
        (rc = Prepare(db_, "ROLLBACK", &rollback_)) != SQLITE_OK ||
        (rc = Prepare(db_,
                      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                      &upsert_)) != SQLITE_OK ||
        (rc = Prepare(db_, "DELETE FROM prefs WHERE key = ?1", &delete_)) != SQLITE_OK ||
        (rc = Prepare(db_, "DELETE FROM prefs", &deleteAll_)) != SQLITE_OK)
        return Fail(rc, reason);
    // The long wait was for opening; from here on the timeout applies to flushes during play.
    sqlite3_busy_timeout(db_, kFlushBusyTimeoutMs);
    return Outcome::Opened;
}

KeyValueStore::Outcome KeyValueStore::ConnectReadOnly(const fs::path& file, Deadline deadline,
                                                      std::string& reason) {
    // A folder that takes no writes cannot hold the write-ahead log's index, without which
    // SQLite reads a log-mode store only as immutable. That misses nothing while no log
    // file holds commits beside the store.
    const bool immutableMissesNothing = !Exists(WithSuffix(file, "-wal"));
    Outcome outcome = Outcome::Failed;
    // The ordinary read-only open goes first because it respects locks and reads the log. The
    // immutable one skips locking and change detection, so it is tried only after a ReadOnly or
    // Failed outcome and when there is no "-wal" file. Otherwise the first outcome and its reason
    // stand.
    for (const bool immutable : {false, true}) {
        if (immutable && !immutableMissesNothing) break;
        int rc =
            sqlite3_open_v2(FileUri(file, immutable ? "immutable=1" : "mode=ro").c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, RemainingMs(deadline));
            outcome = LoadReadOnly(reason);
        } else {
            outcome = Fail(rc, reason);
        }
        if (outcome == Outcome::Opened || outcome == Outcome::Busy ||
            outcome == Outcome::Unreadable)
            break;
    }
    return outcome;
}

KeyValueStore::Outcome KeyValueStore::LoadReadOnly(std::string& reason) {
    std::string text;
    int rc;
    if ((rc = QueryText(db_, "PRAGMA quick_check", text)) != SQLITE_OK) return Fail(rc, reason);
    bool exists = false;
    if (text == "ok") {
        // One read transaction, so the entries come from one state of the file.
        if ((rc = Exec(db_, "BEGIN")) != SQLITE_OK) return Fail(rc, reason);
        if ((rc = CheckShape(exists, text)) != SQLITE_OK) return Fail(rc, reason);
        // A file without the table is accepted as an empty store, as nothing can be created here.
        if (text.empty() && exists && (rc = LoadRows()) != SQLITE_OK) return Fail(rc, reason);
        if (text.empty()) Exec(db_, "COMMIT");
    } else {
        text = "integrity check: " + text;
    }
    // The connection closes on success too, since the entries now live in memory. db_ is therefore
    // null for a read-only store, so IsOpen is false and Flush refuses.
    Disconnect();
    if (!text.empty()) {
        entries_.clear();
        reason = std::move(text);
        return Outcome::Unreadable;
    }
    return Outcome::Opened;
}

// The return value tells whether the queries ran, and wrong tells what they found. A table that is
// absent is no fault: it gives SQLITE_OK, exists false and wrong empty.
int KeyValueStore::CheckShape(bool& exists, std::string& wrong) {
    wrong.clear();
    std::string type;
    int rc =
        QueryText(db_, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", type);
    if (rc != SQLITE_OK) return rc;
    exists = !type.empty();
    if (!exists) return SQLITE_OK;
    // SQLite compares names without regard to case and lets views and indexes occupy them, so a
    // view called "Prefs" would block creating the table. It is reported here as a wrong shape.
    if (type != "table") {
        wrong = "'prefs' is a " + type + ", not a table";
        return SQLITE_OK;
    }

    sqlite3_stmt* info = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &info, nullptr)) != SQLITE_OK)
        return rc;
    static const char* const kColumns[] = {"key", "kind", "value"};
    std::string columns;
    bool expected = true;
    int count = 0;
    // In each row, field 1 is the column's name and field 5 its place in the primary key, 0 for
    // none. A key over (key, kind) gives kind the place 2, so it fails the test that only the
    // first column is a key.
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        const std::string name = ColumnText(info, 1);
        const bool primaryKey = sqlite3_column_int(info, 5) != 0;
        if (!columns.empty()) columns += ", ";
        columns += name;
        // The count is tested first, so a fourth column marks the shape wrong without indexing
        // past the three names.
        if (count >= 3 || sqlite3_stricmp(name.c_str(), kColumns[count]) != 0 ||
            primaryKey != (count == 0))
            expected = false;
        ++count;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return rc;
    // A table with just key and kind passes every test in the loop; the count of 2 is what rejects
    // it.
    if (!expected || count != 3)
        wrong = "'prefs' has columns (" + columns + "), not (key primary key, kind, value)";
    return SQLITE_OK;
}

// Rows that do not fit are left out of memory with a warning, and the load goes on; nothing is
// deleted from the file. The caller holds a transaction around this, so that the rows come from
// one state.
int KeyValueStore::LoadRows() {
    int rc;
    sqlite3_stmt* rows = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr)) !=
        SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        // SQLite allows NULL in a primary key that is not an INTEGER one, so a table of the right
        // shape can still hold such a row.
        if (sqlite3_column_type(rows, 0) == SQLITE_NULL) {
            Debug::LogWarning("KeyValueStore: skipped an entry without a key");
            continue;
        }
        std::string key = ColumnText(rows, 0);
        // The types are read before the values, because SQLite leaves a column's type undefined
        // once its value has been converted. The kind is read as 64 bits: 4294967297 cut to 32
        // would pass for 1, a float.
        const int kindType = sqlite3_column_type(rows, 1);
        const sqlite3_int64 kind = sqlite3_column_int64(rows, 1);
        if (kindType != SQLITE_INTEGER || kind < kKindInt || kind > kKindString) {
            Debug::LogWarning(fmt::format("KeyValueStore: skipped entry '{}' of unknown kind {}",
                                          key, ColumnText(rows, 1)));
            continue;
        }
        const int valueType = sqlite3_column_type(rows, 2);
        Value value;
        bool fits = false;
        if (kind == kKindInt && valueType == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(rows, 2);
            // A stored 3000000000 is beyond int, so fits stays false and the converted value is
            // thrown away with the row.
            fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
            value = static_cast<int>(v);
        } else if (kind == kKindFloat &&
                   (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            // Whole numbers stored as integers are accepted for this kind, so 3 loads as 3.0.
            fits = true;
            value = static_cast<float>(sqlite3_column_double(rows, 2));
        } else if (kind == kKindFloat && valueType == SQLITE_TEXT &&
                   ColumnText(rows, 2) == kNaNText) {
            fits = true;
            value = std::numeric_limits<float>::quiet_NaN();
        } else if (kind == kKindString && valueType == SQLITE_TEXT) {
            fits = true;
            value = ColumnText(rows, 2);
        }
        if (!fits) {
            Debug::LogWarning(fmt::format(
                "KeyValueStore: skipped entry '{}' whose value does not fit its kind {}", key,
                kind));
            continue;
        }
        // Loaded entries start clean, as they match the file; a flush right after opening has
        // nothing to write.
        entries_.insert_or_assign(std::move(key), Entry{std::move(value), true, false});
    }
    sqlite3_finalize(rows);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Statements go before the connection, because sqlite3_close_v2 keeps a connection alive while any
// remain. Null statements are ignored and the pointers are nulled, so calling this twice or after
// a partial Connect does no harm.
void KeyValueStore::Disconnect() {
    for (sqlite3_stmt** statement :
         {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool KeyValueStore::Close() {
    // A memory-only store has nothing to close: its entries, pending changes and backing stay as
    // they are.
    if (backing_ == Backing::Memory) return true;
    // This answer stands when there is no connection. A read-only store with two changed keys
    // reports false, one without changes true.
    bool saved = PendingChanges() == 0;
    if (db_) {
        // Nothing comes after the last flush: it waits for a busy file as an open does.
        sqlite3_busy_timeout(db_, static_cast<int>(kOpenBusyWait.count()));
        saved = Flush();
        Disconnect();
    }
    backing_ = Backing::None;
    writeError_ = "the store is closed";
    // The reason for refusing has changed, so the next refused flush is logged once more.
    refusalLogged_ = false;
    path_.clear();
    return saved;
}

const KeyValueStore::Entry* KeyValueStore::Find(std::string_view key) const {
    const auto it = entries_.find(key);
    // A deleted key stays in the map until its deletion is flushed, so finding a node is not
    // enough to call the key present.
    if (it == entries_.end() || !it->second.present) return nullptr;
    return &it->second;
}

// A new node holds int 0 with present false, so it reads as missing until the calling setter fills
// it in. A key whose deletion is pending gets its old node back, with the dirty mark it already
// has.
KeyValueStore::Node& KeyValueStore::Slot(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
    return *it;
}

void KeyValueStore::MarkDirty(Node& node) {
    // The flag keeps each node in the queue once: ten changes to a key before a flush cost one row
    // write, with the last value. Settle relies on this when it erases nodes.
    if (node.second.dirty) return;
    node.second.dirty = true;
    dirty_.push_back(&node);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Node& node = Slot(key);
    Entry& entry = node.second;
    // The present test matters for 0: a new or deleted node already holds int 0, and without the
    // test SetInt(key, 0) would return with the key still missing.
    if (const int* old = std::get_if<int>(&entry.value); old && entry.present && *old == value)
        return;
    entry.value = value;
    entry.present = true;
    MarkDirty(node);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Node& node = Slot(key);
    Entry& entry = node.second;
    // Bitwise, so that -0 replaces 0 and NaN counts as unchanged.
    if (const float* old = std::get_if<float>(&entry.value);
        old && entry.present &&
        std::bit_cast<std::uint32_t>(*old) == std::bit_cast<std::uint32_t>(value))
        return;
    entry.value = value;
    entry.present = true;
    MarkDirty(node);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Node& node = Slot(key);
    Entry& entry = node.second;
    if (std::string* old = std::get_if<std::string>(&entry.value)) {
        if (entry.present && *old == value) return;
        old->assign(value);
    } else {
        // Reached when the node holds a number. std::string is built from a string_view only
        // explicitly, hence the emplace in place of an assignment.
        entry.value.emplace<std::string>(value);
    }
    entry.present = true;
    MarkDirty(node);
}

// Kinds are not converted: with 2.0f stored under the key, GetInt(key, 7) returns 7.
int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const Entry* entry = Find(key);
    const int* value = entry ? std::get_if<int>(&entry->value) : nullptr;
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* entry = Find(key);
    const float* value = entry ? std::get_if<float>(&entry->value) : nullptr;
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Entry* entry = Find(key);
    const std::string* value = entry ? std::get_if<std::string>(&entry->value) : nullptr;
    return value ? *value : std::string(defaultValue);
}

// Stored empty text comes back as an empty string and not as none, a difference that GetString
// with its usual default cannot show.
std::optional<std::string> KeyValueStore::TryGetString(std::string_view key) const {
    const Entry* entry = Find(key);
    const std::string* value = entry ? std::get_if<std::string>(&entry->value) : nullptr;
    if (!value) return std::nullopt;
    return *value;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.present) return;
    Node& node = *it;
    // Replacing the value frees any text. The node must stay, as the queue points to it and Write
    // needs its key. A key set and deleted between two flushes still issues a DELETE, which then
    // matches no row.
    node.second.value = 0;
    node.second.present = false;
    MarkDirty(node);
}

// Clearing the map destroys the nodes the queue points to, so both go at once. Keys set later
// queue up as usual: DeleteAll followed by one SetInt makes two pending changes, and the flush
// empties the table before writing that key.
void KeyValueStore::DeleteAll() {
    entries_.clear();
    dirty_.clear();
    deleteAllPending_ = true;
}

int KeyValueStore::Write(const Node& node) {
    const std::string& key = node.first;
    const Entry& entry = node.second;
    int rc;
    if (!entry.present) {
        if ((rc = BindText(delete_, 1, key)) != SQLITE_OK) return rc;
        return Run(delete_);
    }
    const int kind = static_cast<int>(entry.value.index());
    // Bindings point into the node and survive the reset, so all three parameters are bound afresh
    // before each run and the node must not change until the step is over.
    if ((rc = BindText(upsert_, 1, key)) != SQLITE_OK) return rc;
    if ((rc = sqlite3_bind_int(upsert_, 2, kind)) != SQLITE_OK) return rc;
    if (const int* i = std::get_if<int>(&entry.value)) {
        rc = sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&entry.value)) {
        // Each float has an exact double, so narrowing it again in LoadRows gives back the same
        // number.
        rc = std::isnan(*f) ? BindText(upsert_, 3, kNaNText)
                            : sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        rc = BindText(upsert_, 3, std::get<std::string>(entry.value));
    }
    if (rc != SQLITE_OK) return rc;
    return Run(upsert_);
}

bool KeyValueStore::Flush() {
    if (PendingChanges() == 0) return true;
    if (backing_ == Backing::Memory) {
        Settle();
        return true;
    }
    if (!db_) {
        // Nothing durable without a file: a caller that waits for the save must learn so.
        if (!refusalLogged_)
            Debug::LogError(fmt::format("KeyValueStore: {} changes not saved: {}", PendingChanges(),
                                        writeError_));
        refusalLogged_ = true;
        return false;
    }
    // Each step runs only if those before it succeeded, so a commit means that everything was
    // written. Delete-all comes first; after the writes it would wipe the keys set since.
    int rc = Run(begin_);
    if (rc == SQLITE_OK && deleteAllPending_) rc = Run(deleteAll_);
    for (std::size_t i = 0; rc == SQLITE_OK && i < dirty_.size(); ++i) rc = Write(*dirty_[i]);
    if (rc == SQLITE_OK) rc = Run(commit_);
    if (rc != SQLITE_OK) {
        // Taken before the rollback, whose own result would replace the message.
        const std::string message = sqlite3_errmsg(db_);
        // Autocommit is on when no transaction is open, either because BEGIN failed or because
        // SQLite has rolled back by itself, as it can on a full disk. A ROLLBACK would then be an
        // error.
        if (!sqlite3_get_autocommit(db_)) Run(rollback_);
        Debug::LogError(fmt::format("KeyValueStore: could not flush {} changes to {}: {}",
                                    PendingChanges(), path_.string(), message));
        // The queue and the delete-all mark are untouched, so the next flush tries the same
        // changes again together with newer ones.
        return false;
    }
    Settle();
    return true;
}

// Runs only once the changes have taken effect. With "a" set and "b" deleted, "a" is marked clean
// and stays while the node of "b" is erased. Erasing one node leaves the addresses of the others
// valid, so the rest of the queue can still be followed.
void KeyValueStore::Settle() {
    for (Node* node : dirty_) {
        if (node->second.present)
            node->second.dirty = false;
        else
            entries_.erase(entries_.find(node->first));
    }
    dirty_.clear();
    deleteAllPending_ = false;
}

}  // namespace platform
