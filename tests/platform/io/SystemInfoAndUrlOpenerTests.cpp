#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/LogCapture.h"
#include "platform/core/SystemInfo.h"
#include "platform/io/Sha256.h"
#include "platform/io/UrlOpener.h"
#include "support/TempDir.h"

namespace {

using platform::SystemInfo;
using platform::UrlOpener;

class SystemInfoTest : public ::testing::Test {
protected:
    void TearDown() override { SystemInfo::SetMachineIdFiles(SystemInfo::DefaultMachineIdFiles()); }
    TempDir dir_{"systeminfo"};
};

TEST_F(SystemInfoTest, TheDeviceIdIsAnAppScopedHashOfTheFirstReadableMachineId) {
    std::ofstream(dir_ / "second") << "  0123456789abcdef0123456789abcdef\n";
    SystemInfo::SetMachineIdFiles({dir_ / "missing", dir_ / "second"});
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id, platform::Sha256::HexDigest("0123456789abcdef0123456789abcdef:vemlak"));
    EXPECT_EQ(id.find("0123456789abcdef0123"), std::string::npos);
    // Read once and kept.
    std::ofstream(dir_ / "second") << "another\n";
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
}

TEST_F(SystemInfoTest, NoReadableMachineIdGivesAnEmptyId) {
    std::ofstream(dir_ / "blank") << "   \n";
    SystemInfo::SetMachineIdFiles({dir_ / "blank", dir_ / "missing"});
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "");
}

TEST(UrlOpener, OnlyHttpAndHttpsReachTheOpener) {
    platform::LogCapture log;
    platform::RecordingUrlOpener recording;
    UrlOpener::SetCurrent(&recording);
    for (const char* url : {"https://example.org/a?b=c", "HTTP://example.org"})
        EXPECT_TRUE(UrlOpener::Open(url)) << url;
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "mailto:a@b.c",
                            "example.org", "", "httpx://a", " https://a"})
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
    UrlOpener::SetCurrent(nullptr);
    EXPECT_EQ(recording.opened(),
              (std::vector<std::string>{"https://example.org/a?b=c", "HTTP://example.org"}));
    EXPECT_EQ(log.Count("[UrlOpener] Not opening an address that is not http(s): "), 7u);
    EXPECT_EQ(UrlOpener::Current(), UrlOpener::Desktop());
}

}  // namespace
