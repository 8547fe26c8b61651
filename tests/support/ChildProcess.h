#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A program started without a shell, with this process's environment plus some settings,
// its standard output and error read through one pipe. It can be waited for or killed at
// any point; one that is still running when this object goes is killed.
class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    struct Exit {
        bool exited = false;  // ended by exit(), not a signal
        int code = -1;
        int signal = 0;
    };

    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& settings) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        std::vector<std::string> argStore{program};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<std::string> envStore;
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            if (!settings.count(entry.substr(0, entry.find('=')))) envStore.push_back(entry);
        }
        for (const auto& [name, value] : settings) envStore.push_back(name + "=" + value);
        std::vector<char*> argv, envp;
        for (auto& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        pid_t pid = -1;
        const int rc =
            ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            return;
        }
        pid_ = pid;
        readFd_ = fds[0];
    }

    ~ChildProcess() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            Reap(true);
        }
        if (readFd_ >= 0) ::close(readFd_);
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    const std::string& output() const { return output_; }

    // Reads until the output so far satisfies the check, the output ends or the deadline
    // passes; whether the check was met.
    bool ReadUntil(const std::function<bool(const std::string&)>& done,
                   Clock::time_point deadline) {
        while (!done(output_)) {
            if (!ReadSome(deadline)) return done(output_);
        }
        return true;
    }

    void Kill(int signal) {
        if (pid_ > 0 && !reaped_) ::kill(pid_, signal);
    }

    // Reads the rest of the output and waits for the end; a child that outlives the
    // deadline is killed.
    Exit Finish(Clock::time_point deadline) {
        while (ReadSome(deadline)) {
        }
        if (!reaped_ && !Reap(false)) {
            // Still running at the deadline, or holding the pipe open past it.
            while (Clock::now() < deadline && !Reap(false))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!reaped_) {
                ::kill(pid_, SIGKILL);
                Reap(true);
                timedOut_ = true;
            }
        }
        return exit_;
    }

    // Finish killed the child at its deadline.
    bool timedOut() const { return timedOut_; }

private:
    // False at the end of the output or the deadline.
    bool ReadSome(Clock::time_point deadline) {
        if (readFd_ < 0) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{readFd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) return true;
        if (ready <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(readFd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) return true;
        if (n <= 0) {
            ::close(readFd_);
            readFd_ = -1;
            return false;
        }
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    bool Reap(bool block) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
        if (r != pid_) return false;
        reaped_ = true;
        exit_.exited = WIFEXITED(status);
        exit_.code = exit_.exited ? WEXITSTATUS(status) : -1;
        exit_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return true;
    }

    pid_t pid_ = -1;
    int readFd_ = -1;
    bool reaped_ = false;
    bool timedOut_ = false;
    Exit exit_;
    std::string output_;
};
