/*
 * Takes snapshots of the loaded assets and drives the debug page that reports them. Assets are
 * created or destroyed between two snapshots, and the changes are read from the grouped entries,
 * their counts and the coloured text. Saved snapshots live in numbered slots of the logger, and a
 * diff compares one of them with what is loaded now. The page is worked through its buttons, with
 * a fixed clock and time zone so that the report's file name is known.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "devtools/AssetLogger.h"
#include "devtools/AssetLoggerAssetInfo.h"
#include "platform/core/Application.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/text/DateTime.h"
#include "tests/devtools/DebugMenuFixture.h"

using platform::Object;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class AssetLoggerTest : public DebugMenuTest {};

TEST_F(AssetLoggerTest, AlikeTexturesAreOneEntryWhoseMemoryCountsTheFirstTwice) {
    // Other assets may be loaded already, so the counts below are taken against this first
    // snapshot.
    auto before = AssetLogger::CreateSnapshot();
    platform::Texture2D::Create(256, 256, "Tex");
    platform::Texture2D::Create(256, 256, "Tex");
    platform::Texture2D::Create(128, 128, "Tex");
    auto snapshot = AssetLogger::CreateSnapshot();
    // Three textures make two entries: the equal 256 x 256 pair share one, while the 128 x 128
    // texture gets its own in spite of the same name.
    ASSERT_EQ(snapshot->_textureInfos.size(), before->_textureInfos.size() + 2);
    auto big = snapshot->_textureInfos[0];
    EXPECT_EQ(big->_name, "Tex");
    EXPECT_EQ(big->_count, 2);
    // The size is that of one texture, 256 * 256 * 4 bytes = 256 KB. The summary multiplies it by
    // the count, which gives 512 KB for the pair.
    EXPECT_EQ(big->_memSize, 256 * 1024);
    EXPECT_TRUE(big->ToString(false).starts_with("  2 x  256.0 KB ")) << big->ToString(false);
    EXPECT_EQ(snapshot->_pTotalAssets() - before->_pTotalAssets(), 3);
    if (before->_textureInfos.empty()) {
        // Only the three of this test are loaded: 2 x 256 KB + 64 KB.
        EXPECT_TRUE(Contains(snapshot->ToString(false), "Texture:         3 ( 576.0 KB)\n"));
    }

    // The summary line of a group of two 256 KB textures alone.
    AssetLogger::Snapshot empty = *before;
    // The texture list of this copy holds just the pair, so the summary does not depend on what
    // else is loaded.
    empty._textureInfos = {big};
    EXPECT_TRUE(Contains(empty.ToString(false), "Texture:         2 ( 512.0 KB)\n"))
        << empty.ToString(false);
    EXPECT_TRUE(Contains(empty.ToString(false),
                         "---------------------------- Texture ----------------------------\n"));
}

TEST_F(AssetLoggerTest, DifferencesColourTheirChanges) {
    platform::Shader* shader = platform::Shader::Find("Standard");
    ASSERT_NE(shader, nullptr);
    platform::Material* stays = platform::Material::Create(shader, "Stays");
    platform::Material* goes = platform::Material::Create(shader, "Goes");
    (void)stays;
    AssetLogger::SaveSnapshot(0);

    // Nothing has changed since the save, so entries with a difference of 0, Stays among them, are
    // dropped instead of being listed.
    auto same = AssetLogger::GetDiffWithSavedSnapshot(0);
    ASSERT_NE(same, nullptr);
    EXPECT_TRUE(same->_textureInfos.empty() && same->_meshInfos.empty() &&
                same->_materialInfos.empty());
    EXPECT_TRUE(Contains(same->ToString(true), "<color=#7F7F7F>    ±0</color>"));

    platform::Mesh::Create("NewMesh");
    // Destroyed at once, since no frame runs before the next snapshot is taken.
    Object::DestroyImmediate(goes);
    platform::Material::Create(shader, "Arrived");
    auto diff = AssetLogger::GetDiffWithSavedSnapshot(0);
    ASSERT_EQ(diff->_meshInfos.size(), 1u);
    EXPECT_EQ(diff->_meshInfos[0]->_count, 1);
    // A rise is red and carries a plus sign; a fall, as for Goes below, is white with a minus.
    EXPECT_TRUE(Contains(diff->_meshInfos[0]->ToString(true), "<color=#FF0000>  +1 x</color>"));
    ASSERT_EQ(diff->_materialInfos.size(), 2u);
    EXPECT_EQ(diff->_materialInfos[0]->_name, "Arrived");
    EXPECT_EQ(diff->_materialInfos[1]->_name, "Goes") << "what vanished sorts last";
    EXPECT_EQ(diff->_materialInfos[1]->_count, -1);
    EXPECT_TRUE(Contains(diff->_materialInfos[1]->ToString(true), "<color=#FFFFFF>  -1 x</color>"));
    EXPECT_TRUE(Contains(diff->ToString(true), "Mesh:        <color=#FF0000>    +1</color>"));
}

TEST_F(AssetLoggerTest, SlotsOutsideTheListOrUnsavedGiveNothing) {
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(0), nullptr);
    EXPECT_EQ(AssetLogger::GetDiffWithSavedSnapshot(0), nullptr);
    // Saving to slot 2 extends the list to three slots and leaves 0 and 1 empty, so a null result
    // can mean an unsaved slot as well as an index outside the list.
    AssetLogger::SaveSnapshot(2);
    EXPECT_EQ(AssetLogger::_pSavedSlotCount(), 3);
    const int outside[] = {-5, -1, 0, 1, 3, 4, 1000};
    for (int index : outside) EXPECT_EQ(AssetLogger::GetSavedSnapshot(index), nullptr) << index;
    EXPECT_NE(AssetLogger::GetSavedSnapshot(2), nullptr);
    // A negative slot is logged and ignored, and the list keeps its three slots.
    AssetLogger::SaveSnapshot(-1);
    EXPECT_TRUE(log_.Contains("[AssetLogger] SaveSnapshot: Slot -1"));
    EXPECT_EQ(AssetLogger::_pSavedSlotCount(), 3);
}

TEST_F(AssetLoggerTest, TheAssetPageSavesAReportNamedByTheLocalTime) {
    const char* oldTz = std::getenv("TZ");
    // Copied, since setenv may invalidate the string that getenv returned. Afterwards oldTz only
    // tells whether TZ was set at all.
    std::string saved = oldTz ? oldTz : "";
    // With UTC as the local zone the fixed time of 14:07:09 appears unchanged in the file name.
    // tzset makes the C library read the new value.
    setenv("TZ", "UTC0", 1);
    tzset();
    platform::DateTime::SetUtcNowSource(
        [] { return platform::DateTime(2024, 3, 5, 14, 7, 9, platform::DateTimeKind::Utc); });
    auto* m = MakeManager();
    std::shared_ptr<ZarvikDebugMenu> page;
    for (const auto& root : ZarvikDebugMenuManager::_rootMenus())
        if (root->debugMenuName() == "ASSET REPORT") page = root;
    ASSERT_NE(page, nullptr);
    m->NavigateTo(page);
    std::vector<std::string> captions;
    for (const auto& b : page->buttons()) captions.push_back(b->buttonText());
    EXPECT_EQ(captions,
              (std::vector<std::string>{
                  "...", "Show asset report", "Save asset report to file", "Unload unused assets",
                  "Save snapshot 1", "Diff with snapshot 1", "Save snapshot 2",
                  "Diff with snapshot 2", "Save snapshot 3", "Diff with snapshot 3"}));
    // Buttons are reached by their position in the caption list above, where 0 is the "..." entry,
    // so a button added before these would shift the indices.
    page->buttons()[2]->Press();
    const auto file = std::filesystem::path(platform::Application::persistentDataPath()) /
                      "asset_report_05-03-24_14.07.09.txt";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(page->debugText(), "File saved to \"" + file.string() + "\"");

    page->buttons()[1]->Press();
    EXPECT_TRUE(Contains(page->debugText(), "AudioClip:"));
    page->buttons()[5]->Press();
    EXPECT_EQ(page->debugText(), "") << "no snapshot in slot 1 yet";
    // Saving fills the slot and adds a second line to the button's own caption. The diff pressed
    // next then finds a snapshot and reports ±0 for what has not changed.
    page->buttons()[4]->Press();
    EXPECT_TRUE(Contains(page->buttons()[4]->buttonText(), "Save snapshot 1\n"));
    page->buttons()[5]->Press();
    EXPECT_TRUE(Contains(page->debugText(), "±0"));

    platform::Texture2D::Create(8, 8, "Unused");
    page->buttons()[3]->Press();
    EXPECT_TRUE(page->debugText().starts_with("Assets unloaded: "));

    // The clock source and the time zone outlast the test, so both are put back; TZ is removed
    // again if it was not set before.
    platform::DateTime::SetUtcNowSource({});
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
