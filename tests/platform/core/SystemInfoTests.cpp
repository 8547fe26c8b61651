#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/SystemInfo.h"

using platform::DeviceFacts;
using platform::SystemInfo;

namespace platform {
inline void PrintTo(const DeviceFacts& f, std::ostream* out) {
    *out << f.processorCount << "," << f.systemMemoryMB << "," << f.graphicsMemoryMB;
}
}  // namespace platform

namespace {

TEST(SystemInfo, FactsAreThreeWholeNumbersSeparatedByCommas) {
    struct Case {
        const char* text;
        bool ok;
        DeviceFacts facts;
    };
    const Case cases[] = {
        {"4,2000,512", true, {4, 2000, 512}},
        {"0,0,0", true, {0, 0, 0}},
        {"16,65536,24576", true, {16, 65536, 24576}},
        {"", false, {}},
        {"4,2000", false, {}},
        {"4,2000,512,1", false, {}},
        {"4,2000,", false, {}},
        {"-1,2000,512", false, {}},
        {"4, 2000,512", false, {}},
        {"4,2000,512 ", false, {}},
        {"4.5,2000,512", false, {}},
        {"four,2000,512", false, {}},
        {"4,99999999999,512", false, {}},
    };
    for (const Case& c : cases) {
        DeviceFacts out{7, 7, 7};
        EXPECT_EQ(SystemInfo::TryParse(c.text, out), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(out, (c.ok ? c.facts : DeviceFacts{7, 7, 7})) << "'" << c.text << "'";
    }
}

TEST(SystemInfo, AnOverrideBeatsTheEnvironmentWhichBeatsTheMachine) {
    // The test runner scores every test as this device.
    ASSERT_STREQ(std::getenv(SystemInfo::DEVICE_FACTS_ENV), "8,3000,1024");
    EXPECT_EQ(SystemInfo::Current(), (DeviceFacts{8, 3000, 1024}));
    SystemInfo::Override(DeviceFacts{2, 500, 128});
    EXPECT_EQ(SystemInfo::processorCount(), 2);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 500);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 128);
    SystemInfo::Override(std::nullopt);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 1024);
}

TEST(SystemInfo, TheMachinesOwnFacts) {
    const DeviceFacts measured = SystemInfo::Measured();
    EXPECT_EQ(measured.processorCount, static_cast<int>(std::thread::hardware_concurrency()));
    EXPECT_GT(measured.systemMemoryMB, 64);
    // A driver that tells its memory replaces the fixed figure; nothing else does.
    SystemInfo::ReportGraphicsMemory(0);
    SystemInfo::ReportGraphicsMemory(-5);
    const int before = SystemInfo::Measured().graphicsMemoryMB;
    EXPECT_GT(before, 0);
    SystemInfo::ReportGraphicsMemory(3072);
    EXPECT_EQ(SystemInfo::Measured().graphicsMemoryMB, 3072);
    EXPECT_EQ(SystemInfo::operatingSystem().rfind("Linux ", 0), 0u)
        << SystemInfo::operatingSystem();
}

}  // namespace
