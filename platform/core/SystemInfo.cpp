/*
 * Answers questions about the device from one of three sources, tried in order: an override set in
 * code, the environment variable, then a new measurement. Current makes that choice and the three
 * measure getters go through it, so they change source together; operatingSystem asks the kernel
 * directly. The override, the parsed environment and the reported graphics figure live in one
 * State for the whole process.
 */
#include "platform/core/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <thread>

#include "platform/core/Debug.h"

namespace platform {
namespace {

struct State {
    std::optional<DeviceFacts> code;
    // Kept apart from the override, because it replaces only the graphics figure inside a
    // measurement.
    std::optional<int> reportedGraphics;
    bool environmentRead = false;
    std::optional<DeviceFacts> environment;
};

State& S() {
    static State state;
    return state;
}

// from_chars stops at the first character it cannot use, so the end is compared too: "512MB" reads
// 512 but is refused. `out` may already be written when this returns false.
bool ParseWhole(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// Read once: the environment is the process's.
const std::optional<DeviceFacts>& FromEnvironment(State& s) {
    if (s.environmentRead) return s.environment;
    // Set before parsing, so an unset or malformed variable is not tried again and its warning
    // appears once.
    s.environmentRead = true;
    const char* text = std::getenv(SystemInfo::DEVICE_FACTS_ENV);
    if (!text || !*text) return s.environment;
    DeviceFacts facts;
    if (SystemInfo::TryParse(text, facts))
        s.environment = facts;
    else
        Debug::LogWarning(std::string(SystemInfo::DEVICE_FACTS_ENV) + " is not three whole " +
                          "numbers (processors,systemMB,graphicsMB): '" + text +
                          "'; the device's own facts are used");
    return s.environment;
}

}  // namespace

DeviceFacts SystemInfo::Measured() {
    DeviceFacts facts;
    // hardware_concurrency may return 0 when the count is unknown.
    facts.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 on failure, and the memory then stays 0. The product is formed in long
    // long: 4194304 pages of 4096 bytes give 16384 MB.
    if (pages > 0 && pageSize > 0)
        facts.systemMemoryMB =
            static_cast<int>(static_cast<long long>(pages) * pageSize / (1024LL * 1024LL));
    facts.graphicsMemoryMB = S().reportedGraphics.value_or(kFallbackGraphicsMemoryMB);
    return facts;
}

DeviceFacts SystemInfo::Current() {
    State& s = S();
    if (s.code) return *s.code;
    if (const auto& env = FromEnvironment(s)) return *env;
    return Measured();
}

int SystemInfo::processorCount() {
    return Current().processorCount;
}

int SystemInfo::systemMemorySize() {
    return Current().systemMemoryMB;
}

int SystemInfo::graphicsMemorySize() {
    return Current().graphicsMemoryMB;
}

std::string SystemInfo::operatingSystem() {
    utsname name{};
    if (::uname(&name) != 0) return "Unknown";
    return std::string(name.sysname) + " " + name.release;
}

void SystemInfo::Override(std::optional<DeviceFacts> facts) {
    S().code = facts;
}

bool SystemInfo::TryParse(std::string_view text, DeviceFacts& out) {
    int values[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',');
        const bool last = i == 2;
        // A comma must follow the first two numbers and not the third: "4,2000" fails at the
        // second number, "1,2,3,4" at the third.
        if (last != (comma == std::string_view::npos)) return false;
        if (!ParseWhole(text.substr(0, comma), values[i])) return false;
        if (!last) text.remove_prefix(comma + 1);
    }
    out = {values[0], values[1], values[2]};
    return true;
}

void SystemInfo::ReportGraphicsMemory(int megabytes) {
    if (megabytes <= 0) return;
    S().reportedGraphics = megabytes;
}

}  // namespace platform
