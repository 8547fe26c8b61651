#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

// What every fuzz target shares: the input as text, a quiet log, a scratch folder of the
// process, and a fresh headless engine per input, so that one input never sees another's
// state and a crash found once is found again from its input alone.
namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The log would print a line for nearly every input; the sanitizers still report.
inline void QuietLog() {
    platform::Debug::SetEchoToStderr(false);
}

// A folder of this process under the system's temporary folder, removed at exit.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag)
        : path_(std::filesystem::temp_directory_path() /
                ("vemlak-fuzz-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A headless engine on the fixed clock with the store in memory, its folders in the scratch
// folder; the per-type statics start afresh with it and again after it.
class FreshEngine {
public:
    FreshEngine(const std::filesystem::path& folder, bool start) {
        StaticResets::ResetAll();
        // Nothing an input builds may reach past this machine.
        ::setenv("VEMLAK_TIME_SOURCE_URL", "http://127.0.0.1:9/", 1);
        platform::EngineOptions options;
        options.dataDir = folder / "data";
        options.cacheDir = folder / "cache";
        options.contentDir = folder / "content";
        options.loadFirstScene = false;
        options.openStore = false;
        engine_ = std::make_unique<platform::Engine>(options);
        if (start) engine_->Start();
    }
    ~FreshEngine() {
        engine_.reset();
        StaticResets::ResetAll();
    }
    FreshEngine(const FreshEngine&) = delete;
    FreshEngine& operator=(const FreshEngine&) = delete;

    platform::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace fuzz
