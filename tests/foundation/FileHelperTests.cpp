#include "foundation/FileHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class FileHelperTest : public ::testing::Test {
protected:
    std::string At(const std::string& relative) const { return (dir_ / relative).string(); }

    TempDir dir_{"filehelper"};
    platform::LogCapture log_;
};

TEST(FileHelperUrlTest, RootedPathsKeepTheirOwnSlash) {
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme("/data/x.bin"), "file:///data/x.bin");
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme("C:/x"), "file:///C:/x");
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme(""), "file:///");
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme("/a%20b"), "file:///a%20b");
}

TEST(FileHelperPathTest, ARootedPartStartsThePathAfresh) {
    EXPECT_EQ(FileHelper::CombinePaths("a", "b", "c.txt"), "a/b/c.txt");
    EXPECT_EQ(FileHelper::CombinePaths("a/", "", "b"), "a/b");
    EXPECT_EQ(FileHelper::CombinePaths("a", "/c", "d"), "/c/d");
}

TEST_F(FileHelperTest, WriteTextFileMakesTheFolderAndWritesPlainUtf8) {
    FileHelper::WriteTextFile(At("deep/er/file.txt"), "h\xC3\xA9llo");
    EXPECT_EQ(ReadBytes(At("deep/er/file.txt")), "h\xC3\xA9llo");
    FileHelper::WriteTextFile(At("lines.txt"), std::vector<std::string>{"one", "two"});
    EXPECT_EQ(ReadBytes(At("lines.txt")), "one\ntwo\n");

    Write(dir_ / "blocker", "a file where a folder should be");
    FileHelper::WriteTextFile(At("blocker/x.txt"), "x");
    EXPECT_TRUE(log_.Contains("[FileHelper] EnsureDirectoryExists: Failed to create directory: " +
                              At("blocker")));
    EXPECT_TRUE(
        log_.Contains("[FileHelper] WriteTextFile: Failed to write file:" + At("blocker/x.txt")));
}

TEST_F(FileHelperTest, ForEachLineStepsByTheActionsAnswerAndSavesTheEditedLines) {
    Write(dir_ / "in.txt", "l0\r\nl1\nl2\rl3\nl4\nl5\n");
    std::vector<int> visited;
    FileHelper::ForEachLine(
        At("in.txt"), FileHelper::DForEachLineAction([&](std::vector<std::string>& lines, int idx) {
            visited.push_back(idx);
            lines[static_cast<std::size_t>(idx)] += "!";
            return 1;
        }),
        At("out/saved.txt"));
    EXPECT_EQ(visited, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(ReadBytes(At("out/saved.txt")), "l0!\nl1\nl2!\nl3\nl4!\nl5\n");

    // An action may insert lines; the walk follows the list.
    FileHelper::ForEachLine(
        At("out/saved.txt"),
        FileHelper::DForEachLineAction([](std::vector<std::string>& lines, int idx) {
            if (idx == 0) lines.insert(lines.begin(), "new");
            return idx == 0 ? 1 : 0;
        }),
        At("out/again.txt"));
    EXPECT_EQ(ReadBytes(At("out/again.txt")).substr(0, 9), "new\nl0!\nl");

    EXPECT_THROW(FileHelper::ForEachLine(At("missing.txt"), {}), std::runtime_error);
    EXPECT_TRUE(log_.Contains("Failed to read file: " + At("missing.txt")));
}

TEST_F(FileHelperTest, DeletesCopiesAndMovesReportFailureAsFalse) {
    Write(dir_ / "a.txt", "A");
    Write(dir_ / "b.txt", "B");
    EXPECT_FALSE(FileHelper::SafeCopyFile(At("a.txt"), At("b.txt")));  // never overwrites
    EXPECT_EQ(ReadBytes(At("b.txt")), "B");
    EXPECT_TRUE(FileHelper::SafeCopyFile(At("a.txt"), At("copies/a.txt")));
    EXPECT_EQ(ReadBytes(At("copies/a.txt")), "A");
    EXPECT_FALSE(FileHelper::SafeMoveFile(At("a.txt"), At("b.txt")));
    EXPECT_EQ(ReadBytes(At("b.txt")), "B");
    EXPECT_TRUE(FileHelper::SafeMoveFile(At("a.txt"), At("moved/a.txt")));
    EXPECT_FALSE(fs::exists(At("a.txt")));

    EXPECT_TRUE(FileHelper::SafeDeleteFile(At("b.txt")));
    EXPECT_TRUE(FileHelper::SafeDeleteFile(At("b.txt")));  // already gone
    EXPECT_FALSE(FileHelper::SafeDeleteFile(At("no-folder/b.txt")));
    EXPECT_FALSE(FileHelper::SafeDeleteDirectory(At("no-folder"), true));
    EXPECT_FALSE(FileHelper::SafeDeleteDirectory(At("copies"), false));  // not empty
    EXPECT_TRUE(FileHelper::SafeDeleteDirectory(At("copies"), true));
    EXPECT_FALSE(fs::exists(At("copies")));
}

TEST_F(FileHelperTest, SafeMoveDirectoryRefusesMovesThatWouldLoseData) {
    Write(dir_ / "src/keep.txt", "S");
    Write(dir_ / "src/inner/deep.txt", "D");
    Write(dir_ / "dst/old.txt", "T");
    struct Case {
        std::string from;
        std::string to;
    };
    for (const Case& c : std::vector<Case>{{"missing", "dst"},
                                           {"src", "src"},
                                           {"src", "src/../src/"},
                                           {"src", "src/inner"},
                                           {"src", "src/new"},
                                           {"src/inner", "src"}}) {
        EXPECT_FALSE(FileHelper::SafeMoveDirectory(At(c.from), At(c.to))) << c.from << " " << c.to;
        EXPECT_EQ(ReadBytes(At("src/keep.txt")), "S");
        EXPECT_EQ(ReadBytes(At("src/inner/deep.txt")), "D");
        EXPECT_EQ(ReadBytes(At("dst/old.txt")), "T");
        EXPECT_FALSE(fs::exists(At("src/new")));
    }
    EXPECT_TRUE(FileHelper::SafeMoveDirectory(At("src"), At("dst")));
    EXPECT_FALSE(fs::exists(At("src")));
    EXPECT_FALSE(fs::exists(At("dst/old.txt")));
    EXPECT_EQ(ReadBytes(At("dst/inner/deep.txt")), "D");
}

TEST_F(FileHelperTest, MovingContentsKeepsTheSourceFolder) {
    Write(dir_ / "src/a.txt", "A");
    Write(dir_ / "src/sub/b.txt", "B");
    Write(dir_ / "dst/sub/old.txt", "O");
    FileHelper::SafeMoveDirectoryContents(At("src"), At("dst"));
    EXPECT_TRUE(fs::is_directory(At("src")));
    EXPECT_TRUE(fs::is_empty(At("src")));
    EXPECT_EQ(ReadBytes(At("dst/a.txt")), "A");
    EXPECT_EQ(ReadBytes(At("dst/sub/b.txt")), "B");
    EXPECT_FALSE(fs::exists(At("dst/sub/old.txt")));  // the sub-folder was replaced
}

TEST_F(FileHelperTest, DirectoryCopyFiltersOverwritesAndEndsOverLinkLoops) {
    Write(dir_ / "src/a.txt", "A");
    Write(dir_ / "src/skip.tmp", "X");
    Write(dir_ / "src/sub/b.txt", "B");
    fs::create_directory_symlink(dir_ / "src", dir_ / "src/sub/loop");
    Write(dir_ / "dst/a.txt", "old");

    FileHelper::DirectoryCopy(At("src"), At("dst"), true,
                              FileHelper::DDirectoryCopyFilter([](std::string& name) {
                                  if (name == "skip.tmp") return false;
                                  if (name == "b.txt") name = "renamed.txt";
                                  return true;
                              }));
    EXPECT_EQ(ReadBytes(At("dst/a.txt")), "A");
    EXPECT_FALSE(fs::exists(At("dst/skip.tmp")));
    EXPECT_EQ(ReadBytes(At("dst/sub/renamed.txt")), "B");
    EXPECT_FALSE(fs::exists(fs::symlink_status(At("dst/sub/loop"))));

    // A target inside the source is not copied into itself.
    FileHelper::DirectoryCopy(At("src"), At("src/sub/copy"));
    EXPECT_EQ(ReadBytes(At("src/sub/copy/sub/b.txt")), "B");
    EXPECT_FALSE(fs::exists(At("src/sub/copy/sub/copy")));

    FileHelper::DirectoryCopy(At("src"), At("flat"), false);
    EXPECT_TRUE(fs::exists(At("flat/a.txt")));
    EXPECT_FALSE(fs::exists(At("flat/sub")));
}

TEST_F(FileHelperTest, WalksListDirectFilesAndRealSubFolders) {
    Write(dir_ / "w/one.txt", "1");
    Write(dir_ / "w/two.log", "2");
    Write(dir_ / "w/sub/three.txt", "3");
    fs::create_directory_symlink(dir_ / "w", dir_ / "w/link");
    std::vector<std::string> files, dirs;
    FileHelper::ForEachFileInDirectory(dir_ / "w",
                                       FileHelper::DEntryAction([&](const fs::directory_entry& e) {
                                           files.push_back(e.path().filename());
                                       }),
                                       FileHelper::DEntryMatch([](const fs::directory_entry& e) {
                                           return e.path().extension() == ".txt";
                                       }));
    FileHelper::ForEachSubDirectory(dir_ / "w",
                                    FileHelper::DEntryAction([&](const fs::directory_entry& e) {
                                        dirs.push_back(e.path().filename());
                                    }));
    EXPECT_EQ(files, std::vector<std::string>{"one.txt"});
    EXPECT_EQ(dirs, std::vector<std::string>{"sub"});
    FileHelper::ForEachFileInDirectory(
        dir_ / "nowhere", FileHelper::DEntryAction([](const fs::directory_entry&) { FAIL(); }));
}

}  // namespace
