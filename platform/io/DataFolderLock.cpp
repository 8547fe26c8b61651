#include "platform/io/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder,
                                               std::string& error) {
    Release();
    const std::filesystem::path file = folder / kFileName;
    // Not inherited by programs this process starts, and never through a link placed there.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    const int openError = errno;
    // A lock file that cannot be written can still be locked; the store then says whether
    // the folder takes writes.
    if (fd < 0 && (openError == EACCES || openError == EPERM || openError == EROFS))
        fd = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        error = fmt::format("cannot make the lock file {}: {}", file.string(),
                            std::generic_category().message(openError));
        return Result::Failed;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const int lockError = errno;
        ::close(fd);
        if (lockError == EWOULDBLOCK) return Result::InUse;
        error = fmt::format("cannot lock {}: {}", file.string(),
                            std::generic_category().message(lockError));
        return lockError == ENOLCK || lockError == EOPNOTSUPP || lockError == ENOSYS
                   ? Result::Unsupported
                   : Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    // Closing the only descriptor drops the lock.
    ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
