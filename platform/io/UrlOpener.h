#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens web addresses in the desktop's browser. Addresses often come from content (links in
// texts), so only http and https are opened; any other scheme (file:, javascript:, a
// program's own) is refused with a warning. Nothing goes through a shell: the desktop
// opener starts "xdg-open" with the address as its one argument, and a headless run only
// logs the address.
class UrlOpener {
public:
    static constexpr const char* LOG_TAG = "[UrlOpener] ";

    virtual ~UrlOpener() = default;
    // An address that passed the scheme check.
    virtual void OpenAddress(const std::string& url) = 0;

    // Checks the scheme, then hands the address to the current opener; whether it did.
    static bool Open(std::string_view url);
    // "http" or "https" (in any case) followed by ':'.
    static bool IsAllowedScheme(std::string_view url);

    // The desktop opener unless another was set; none restores it.
    static UrlOpener* Current();
    static void SetCurrent(UrlOpener* opener);
    static UrlOpener* Desktop();
};

// Starts xdg-open without a shell; headless, it logs the address instead.
class DesktopUrlOpener final : public UrlOpener {
public:
    void OpenAddress(const std::string& url) override;
};

// Records the addresses it is handed, for tests.
class RecordingUrlOpener final : public UrlOpener {
public:
    void OpenAddress(const std::string& url) override { opened_.push_back(url); }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace platform
