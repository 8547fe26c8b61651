#pragma once

#include <filesystem>
#include <string>

namespace platform {

// An exclusive hold on a data folder, so that one running game at a time saves there: a
// flock on a lock file in the folder, which the kernel drops when the process ends, however
// it ends. The file itself stays.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "vemlak.lock";

    enum class Result {
        Held,
        InUse,        // another process holds it
        Unsupported,  // the file system offers no such lock
        Failed,       // the lock file cannot be made or opened
    };

    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock without waiting; on Unsupported and Failed the error says why.
    Result Acquire(const std::filesystem::path& folder, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace platform
