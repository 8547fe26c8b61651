/*
 * Keeps the app's folders and run flags in one process-wide record behind static functions. The
 * persistent, cache and content folders are worked out when first read, unless a setter has
 * supplied them. Quitting and pausing are only recorded here, for other code to poll.
 */
#include "platform/core/Application.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

// An empty path means "not set". The getters replace it with a default, except for the generated
// root, which is returned as it is.
struct AppState {
    std::filesystem::path persistent;
    std::filesystem::path cache;
    std::filesystem::path content;
    std::filesystem::path generated;
    bool quitRequested = false;
    int exitCode = 0;
    bool playing = false;
    bool paused = false;
    bool headless = true;
    int targetFrameRate = -1;
};

// Built on the first call, so it can be used even from the initializers of other files' static
// objects.
AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

std::filesystem::path Application::DefaultPersistentDataPath() {
    // A variable that is set but empty counts as unset; joining onto it would give a path relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "vemlak";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "vemlak";
    // A shared temporary folder would lose the saves on the next reboot, unseen.
    return {};
}

std::filesystem::path Application::DefaultContentRoot() {
    std::error_code ec;
    // On Linux this link leads to the running executable, so the search does not depend on the
    // working directory.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the executable's folder and stops before the root: for /opt/app/bin/run it
        // tries /opt/app/bin, /opt/app and /opt. Asking for content/scenes passes over an
        // unrelated folder that is merely called content.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "content" / "scenes", ec))
                return dir / "content";
        }
    }
#ifdef VEMLAK_SOURCE_ROOT
    return std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content";
#else
    return std::filesystem::current_path() / "content";
#endif
}

std::string Application::persistentDataPath() {
    auto& s = State();
    // Without a default the path stays empty, and the environment is looked at again on the next
    // call.
    if (s.persistent.empty()) s.persistent = DefaultPersistentDataPath();
    return s.persistent.string();
}

std::string Application::temporaryCachePath() {
    auto& s = State();
    // The folder is only named here, not created.
    if (s.cache.empty()) s.cache = std::filesystem::temp_directory_path() / "vemlak-cache";
    return s.cache.string();
}

std::filesystem::path Application::contentRoot() {
    auto& s = State();
    // The search runs once and its result is kept. Setting an empty content root makes the next
    // read search again.
    if (s.content.empty()) s.content = DefaultContentRoot();
    return s.content;
}

std::string Application::dataPath() {
    return contentRoot().string();
}
std::string Application::packagePath() {
    return dataPath();
}
std::string Application::streamingAssetsPath() {
    return (contentRoot() / "streaming").string();
}

void Application::SetPersistentDataPath(const std::filesystem::path& path) {
    State().persistent = path;
}
void Application::SetTemporaryCachePath(const std::filesystem::path& path) {
    State().cache = path;
}
void Application::SetContentRoot(const std::filesystem::path& path) {
    State().content = path;
}
void Application::SetGeneratedContentRoot(const std::filesystem::path& path) {
    State().generated = path;
}
std::filesystem::path Application::generatedContentRoot() {
    return State().generated;
}

// Only records the request and returns, so the caller's code goes on running. A later call
// replaces the exit code.
void Application::Quit(int exitCode) {
    State().quitRequested = true;
    State().exitCode = exitCode;
}
bool Application::isQuitRequested() {
    return State().quitRequested;
}
int Application::exitCode() {
    return State().exitCode;
}
bool Application::isPlaying() {
    return State().playing;
}
bool Application::isPaused() {
    return State().paused;
}
bool Application::isHeadless() {
    return State().headless;
}
int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::targetFrameRate(int value) {
    State().targetFrameRate = value;
}
void Application::SetState(bool playing, bool headless) {
    State().playing = playing;
    State().headless = headless;
}
void Application::SetPaused(bool paused) {
    State().paused = paused;
}
// Clears the request and its code together, so neither carries over into a later run in the same
// process.
void Application::ResetQuit() {
    State().quitRequested = false;
    State().exitCode = 0;
}

}  // namespace platform
