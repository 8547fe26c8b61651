#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Delegate.h"

// File and folder helpers over std::filesystem. The Safe... operations report failure as
// false and never throw; ForEachLine, CombinePaths and the ForEach... walks pass failures
// on. Folder walks never follow symbolic links to folders.
class FileHelper {
public:
    // Edits the line list in place; returns how many further lines to step over.
    using DForEachLineAction =
        platform::Delegate<int(std::vector<std::string>& lines, int lineIdx)>;
    // May rename the file; false leaves it out.
    using DDirectoryCopyFilter = platform::Delegate<bool(std::string& fileName)>;
    using DEntryAction = platform::Delegate<void(const std::filesystem::directory_entry&)>;
    using DEntryMatch = platform::Delegate<bool(const std::filesystem::directory_entry&)>;

    // "file://" before a path that starts with '/', else "file:///"; the path is not escaped.
    static std::string AddLocalFileUrlScheme(std::string_view absolutePath);

    // Warns "[FileHelper] EnsureDirectoryExists: Failed to create directory: " + folder.
    static void EnsureContainingDirectoryExists(const std::string& filePath);
    // The whole file as UTF-8 without byte-order mark; warns on failure.
    static void WriteTextFile(const std::string& filePath, std::string_view fileContents);
    // Each line followed by a line feed.
    static void WriteTextFile(const std::string& filePath,
                              const std::vector<std::string>& fileLines);

    // Reads every line (CR LF, LF or CR end a line), lets lineAction edit the list while
    // idx += lineAction(lines, idx) + 1 stays inside it, then writes the list to
    // saveFilePath when that is not empty. A read failure is logged as "Failed to read
    // file: " + path and thrown on as std::runtime_error; a write failure is thrown.
    static void ForEachLine(const std::string& filePath, const DForEachLineAction& lineAction,
                            const std::string& saveFilePath = "");

    // The parts joined with '/'; a part that starts with '/' starts the path afresh, so
    // names from outside data must be made safe before they are combined.
    static std::string CombinePaths(const std::vector<std::string>& paths);
    template <typename... P>
    static std::string CombinePaths(const P&... paths) {
        return CombinePaths(std::vector<std::string>{std::string(paths)...});
    }

    // Files (or sub-folders) directly in the folder that match (all when match is none),
    // in listing order; nothing when the folder does not exist.
    static void ForEachFileInDirectory(const std::filesystem::path& directory,
                                       const DEntryAction& action, const DEntryMatch& match = {});
    static void ForEachSubDirectory(const std::filesystem::path& directory,
                                    const DEntryAction& action, const DEntryMatch& match = {});
    static void ForEachFile(const std::vector<std::filesystem::directory_entry>& fileInfos,
                            const DEntryAction& action, const DEntryMatch& match = {});
    static void ForEachDirectory(const std::vector<std::filesystem::directory_entry>& dirInfos,
                                 const DEntryAction& action, const DEntryMatch& match = {});

    // True unless deleting fails; a missing file in an existing folder is no failure.
    static bool SafeDeleteFile(const std::string& file);
    // False on any failure, a missing folder included.
    static bool SafeDeleteDirectory(const std::string& dir, bool recursive);
    // Make the target's folder and never overwrite; a failure is logged as a message.
    static bool SafeCopyFile(const std::string& fromFile, const std::string& toFile);
    static bool SafeMoveFile(const std::string& fromFile, const std::string& toFile);
    // Replaces toDir with fromDir. Refused (false, nothing touched) when the source is not a
    // folder or the two paths are the same or one lies inside the other.
    static bool SafeMoveDirectory(const std::string& fromDir, const std::string& toDir);
    // Moves every file and sub-folder of the source into the target; the source stays.
    static void SafeMoveDirectoryContents(const std::string& sourceDirName,
                                          const std::string& destDirName);
    // Copies the files (overwriting), and with copySubDirs every real sub-folder, through the
    // filter; a file that cannot be copied is logged and skipped. Links to folders are not
    // followed, and a target inside the source is not copied into itself.
    static void DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName,
                              bool copySubDirs = true, const DDirectoryCopyFilter& filter = {});

    static constexpr std::string_view LOG_TAG = "[FileHelper] ";
};
