#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// File modes only bind a user without privileges: root writes to read-only files and
// folders regardless. Checks of refused writes therefore run their subject as the
// unprivileged "nobody" user when the tests run as root, and as the tests' own user
// otherwise.
namespace unprivileged {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr const char* kSetpriv = "/usr/bin/setpriv";

inline bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// Why a refused write cannot be shown here; empty when it can.
inline std::string Unavailable() {
    if (RunningAsRoot() && ::access(kSetpriv, X_OK) != 0)
        return "running as root without setpriv to drop to an unprivileged user";
    return {};
}

// The program and its arguments, started as the unprivileged user.
inline std::vector<std::string> Command(const std::string& program,
                                        const std::vector<std::string>& args) {
    std::vector<std::string> out;
    if (RunningAsRoot())
        out = {kSetpriv, "--reuid=" + std::to_string(kNobody),
               "--regid=" + std::to_string(kNogroup), "--clear-groups", "--"};
    out.push_back(program);
    out.insert(out.end(), args.begin(), args.end());
    return out;
}

// Lets the unprivileged user write to a file or folder that the tests made.
inline void GrantWrites(const std::filesystem::path& path) {
    if (RunningAsRoot()) {
        [[maybe_unused]] int rc = ::chown(path.c_str(), kNobody, kNogroup);
    }
}

// Takes away the unprivileged user's right to write to a file or folder, leaving it
// readable.
inline void DenyWrites(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    if (RunningAsRoot()) {
        // Owned by root and writable by its owner only.
        [[maybe_unused]] int rc = ::chown(path.c_str(), 0, 0);
        fs::permissions(path, fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    } else {
        fs::permissions(path,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
}

// Gives a file or folder that DenyWrites changed back to the tests' own user, so that it
// can be removed.
inline void RestoreWrites(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!RunningAsRoot()) fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
}

// Runs the body in a forked child as the unprivileged user; its exit status (0-255), or
// -1 when the child could not become that user or did not exit normally.
inline int RunForked(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (RunningAsRoot() &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNogroup, kNogroup, kNogroup) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(255);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace unprivileged
