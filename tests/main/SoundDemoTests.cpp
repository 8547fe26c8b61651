// The boot scene's sound facade keeps the player's levels across runs of the executable.

#include <gtest/gtest.h>

#include <string>

#include "platform/io/KeyValueStore.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

// What the store should hold for one channel; the index in kChannels is the number that ends the
// keys, so entry 2 is checked against sfv_2 and sfm_2.
struct Expected {
    float level;
    int mute;
};
// sfv_1 = 0.5 and sfm_2 = 1 as seeded; everything else at its default.
constexpr Expected kChannels[] = {{1.0f, 0}, {0.5f, 0}, {1.0f, 1}, {1.0f, 0}, {1.0f, 0}};

// A failed ASSERT returns from this helper only, and the calling test goes on to its next step.
void ExpectLevels(const std::filesystem::path& file, const char* when) {
    platform::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    for (int ch = 0; ch < 5; ++ch) {
        const std::string n = std::to_string(ch);
        ASSERT_TRUE(store.HasKey("sfv_" + n)) << when << ", channel " << n;
        ASSERT_TRUE(store.HasKey("sfm_" + n)) << when << ", channel " << n;
        // The fallback of -1 equals no expected level or mute value, so it cannot pass for a
        // stored one.
        EXPECT_FLOAT_EQ(store.GetFloat("sfv_" + n, -1.0f), kChannels[ch].level) << when << n;
        EXPECT_EQ(store.GetInt("sfm_" + n, -1), kChannels[ch].mute) << when << n;
    }
    store.Close();
}

TEST(SoundDemo, TwoHeadlessRunsKeepTheStoredLevels) {
    TempDir dir("sound-demo");
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    {
        // Two keys are seeded, while ExpectLevels requires ten, so the other eight must come from
        // the run itself.
        platform::KeyValueStore seed;
        ASSERT_TRUE(seed.Open(data / "prefs.sqlite3"));
        seed.SetFloat("sfv_1", 0.5f);
        seed.SetInt("sfm_2", 1);
        seed.Close();
    }
    const std::string run = std::string(VEMLAK_BINARY) + " --headless --scene Boot --frames 30" +
                            " --data-dir " + ShellQuote(data.string());

    CommandResult first = RunCommand(run);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Initialising Sound Facade"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("[E]"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("[W]"), std::string::npos) << first.output;
    ExpectLevels(data / "prefs.sqlite3", "after the first run");

    // The same command on the same folder starts from what the first run stored, so a level
    // changed on loading or saving again shows up here.
    CommandResult second = RunCommand(run);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Initialising Sound Facade"), std::string::npos);
    ExpectLevels(data / "prefs.sqlite3", "after the second run");
}

}  // namespace
