#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The device's persistent key-value store: int, float and string entries by key. Every
// entry lives in memory; the changes since the last flush go to one SQLite file in a single
// transaction, so a crash leaves either the previous flush or the new one on disk. Until a
// file is opened it is a memory-only table, which lets tests of other code use it.
class KeyValueStore {
public:
    // How long Open waits for a store file that another connection keeps locked.
    static constexpr std::chrono::milliseconds kOpenBusyWait{5000};

    // Where flushed changes go.
    enum class Backing {
        Memory,    // no file, by choice: a flush settles the changes in memory
        File,      // the open file takes every flush
        ReadOnly,  // the file's entries were read, but it takes no writes
        None,      // no file could be opened, or it was closed: flushes fail
    };

    KeyValueStore();
    // Flushes if open.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (or creates) the store file and loads every entry, replacing what memory held.
    // A file that cannot be read as a store is moved aside to
    // "<name>.unreadable-<UTC yyyyMMdd-HHmmss>[-N]" next to it with an error line, and the
    // store starts empty. A file that another connection keeps locked is waited for up to
    // busyWait and never taken for an unreadable one. True when the file takes writes;
    // otherwise writeError() says why (the caller reports it), the entries of a file that
    // can be read but not written are loaded all the same, and flushes fail.
    [[nodiscard]] bool Open(const std::filesystem::path& file,
                            std::chrono::milliseconds busyWait = kOpenBusyWait);
    // Closes any file (flushing to it first) and drops every entry: from here on the store
    // is memory-only by choice and nothing is written (tests, a run that saves nothing).
    void OpenInMemory();
    // Flushes, then closes; whether every change reached the file. The entries stay
    // readable in memory, but later flushes fail until a file is opened.
    bool Close();
    bool IsOpen() const { return db_ != nullptr; }
    Backing backing() const { return backing_; }
    // Why flushes cannot reach a file; empty while they can or the store is memory-only.
    const std::string& writeError() const { return writeError_; }
    // The open (or read-only) file; empty otherwise.
    const std::filesystem::path& path() const { return path_; }

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // The default when the key is missing or holds another kind.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // The text entry under the key; none when the key is missing or holds a number.
    std::optional<std::string> TryGetString(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last flush as one transaction. True on success or when
    // there is nothing to do; a memory-only store settles them in memory. On failure logs an
    // error, keeps the changes pending and returns false; without a file that takes writes
    // it fails too, logging only the first refusal.
    bool Flush();
    // Changed or deleted keys waiting for the next flush, plus one for a pending delete-all.
    std::size_t PendingChanges() const { return dirty_.size() + (deleteAllPending_ ? 1 : 0); }

    // The store the game uses; the engine opens it in the persistent data folder.
    static KeyValueStore& Device();

private:
    // The variant's index is the kind stored in the file: 0 int, 1 float, 2 string.
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        Value value;
        // False for a deleted key, kept until its deletion is flushed.
        bool present = false;
        bool dirty = false;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    using Node = Map::value_type;

    using Deadline = std::chrono::steady_clock::time_point;
    enum class Outcome { Opened, ReadOnly, Busy, Unreadable, Failed };

    Outcome Connect(const std::filesystem::path& file, Deadline deadline, std::string& reason);
    // Loads the entries of a file that takes no writes.
    Outcome ConnectReadOnly(const std::filesystem::path& file, Deadline deadline,
                            std::string& reason);
    // Connects (read-only or not), trying again while the file is busy until the deadline.
    Outcome Attempt(const std::filesystem::path& file, Deadline deadline, bool readOnly,
                    std::string& reason);
    Outcome LoadReadOnly(std::string& reason);
    // Disconnects and classifies a failed SQLite result.
    Outcome Fail(int rc, std::string& reason);
    // Whether the prefs table exists, and what is wrong with its shape (empty when nothing);
    // the SQLite result of the queries.
    int CheckShape(bool& exists, std::string& wrong);
    int LoadRows();
    void Disconnect();
    const Entry* Find(std::string_view key) const;
    Node& Slot(std::string_view key);
    void MarkDirty(Node& node);
    int Write(const Node& node);
    void Settle();

    Map entries_;
    // Nodes of changed keys; unordered_map nodes keep their address across rehashing.
    std::vector<Node*> dirty_;
    bool deleteAllPending_ = false;

    Backing backing_ = Backing::Memory;
    std::string writeError_;
    // The first refused flush is logged, the rest only return false.
    bool refusalLogged_ = false;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace platform
