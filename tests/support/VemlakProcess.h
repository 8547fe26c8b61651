#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/Unprivileged.h"

// The game executable started as a child process (as the unprivileged user when asked),
// with standard output and error collected.
struct VemlakResult {
    ChildProcess::Exit exit;
    std::string output;

    bool ExitedWith(int code) const { return exit.exited && exit.code == code; }
};

inline std::unique_ptr<ChildProcess> StartVemlak(const std::vector<std::string>& args,
                                                 bool asUnprivileged = false) {
    std::vector<std::string> command{VEMLAK_BINARY};
    command.insert(command.end(), args.begin(), args.end());
    if (asUnprivileged) command = unprivileged::Command(VEMLAK_BINARY, args);
    const std::string program = command.front();
    command.erase(command.begin());
    return std::make_unique<ChildProcess>(program, command, std::map<std::string, std::string>{});
}

// Waits for the end; a run still going after the deadline is killed.
inline VemlakResult FinishVemlak(ChildProcess& run,
                                 std::chrono::seconds deadline = std::chrono::seconds(60)) {
    VemlakResult r;
    r.exit = run.Finish(ChildProcess::Clock::now() + deadline);
    r.output = run.output();
    return r;
}

inline VemlakResult RunVemlak(const std::vector<std::string>& args, bool asUnprivileged = false) {
    auto run = StartVemlak(args, asUnprivileged);
    return FinishVemlak(*run);
}

// The lines of the output that contain the text.
inline std::vector<std::string> LinesWith(const std::string& output, const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        if (line.find(text) != std::string::npos) out.push_back(std::move(line));
        start = end + 1;
    }
    return out;
}
