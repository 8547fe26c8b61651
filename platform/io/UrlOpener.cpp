#include "platform/io/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/text/LogExcerpt.h"

extern char** environ;

namespace platform {
namespace {

UrlOpener*& Slot() {
    static UrlOpener* current = UrlOpener::Desktop();
    return current;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool UrlOpener::IsAllowedScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, colon);
    return EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https");
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowedScheme(url)) {
        Debug::LogWarning(std::string(LOG_TAG) + "Not opening an address that is not http(s): '" +
                          LogExcerpt::Of(url) + "'");
        return false;
    }
    UrlOpener* opener = Current();
    if (!opener) return false;
    opener->OpenAddress(std::string(url));
    return true;
}

UrlOpener* UrlOpener::Current() {
    return Slot();
}

void UrlOpener::SetCurrent(UrlOpener* opener) {
    Slot() = opener ? opener : Desktop();
}

UrlOpener* UrlOpener::Desktop() {
    static DesktopUrlOpener desktop;
    return &desktop;
}

void DesktopUrlOpener::OpenAddress(const std::string& url) {
    if (Application::isHeadless()) {
        Debug::Log(std::string(LOG_TAG) + "Headless, not opening '" + LogExcerpt::Of(url) + "'");
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser that xdg-open starts may outlive the game: it gets none of our files.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int failed = ::posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        Debug::LogWarning(std::string(LOG_TAG) + "Cannot start xdg-open: " + std::strerror(failed));
        return;
    }
    // xdg-open hands the address on and ends soon; it is reaped off the main thread.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace platform
