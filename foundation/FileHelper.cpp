#include "foundation/FileHelper.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/Debug.h"

namespace fs = std::filesystem;

namespace {

bool IsRealDirectory(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_directory(ec) && !entry.is_symlink(ec);
}

bool IsFileEntry(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec);
}

// Lines as the system reads them: CR LF, LF and CR each end one, and a final line break
// makes no empty last line. A leading UTF-8 byte-order mark is dropped.
bool ReadAllLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Could not open " + path;
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "Could not read " + path;
        return false;
    }
    std::string text = buffer.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return true;
}

bool WriteWhole(const std::string& path, std::string_view contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.flush();
    return static_cast<bool>(out);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// Whether one path is the other or lies inside it, after resolving both.
bool SameOrNested(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    const auto within = [](const fs::path& inner, const fs::path& outer) {
        auto i = inner.begin();
        for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
            if (o->empty()) continue;  // a trailing separator
            if (i == inner.end() || *i != *o) return false;
        }
        return true;
    };
    return within(ca, cb) || within(cb, ca);
}

// A rename, or a copy and delete across file systems.
bool MovePath(const fs::path& from, const fs::path& to, std::error_code& ec) {
    fs::rename(from, to, ec);
    if (ec != std::errc::cross_device_link) return !ec;
    ec.clear();
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) return false;
    fs::remove_all(from, ec);
    return !ec;
}

void LogFailure(const std::string& text) {
    platform::Debug::Log(text);
}

// One folder of a copy. Sub-folders are real folders only, and the copy's own target is
// never copied into itself.
void CopyTree(const fs::path& source, const fs::path& dest, bool copySubDirs,
              const FileHelper::DDirectoryCopyFilter& filter, const fs::path& rootDest) {
    std::error_code ec;
    fs::create_directories(dest, ec);
    std::vector<fs::directory_entry> files, dirs;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsRealDirectory(*it))
            dirs.push_back(*it);
        else if (IsFileEntry(*it))
            files.push_back(*it);
    }
    if (ec) LogFailure(ec.message() + ": " + source.string());
    for (const auto& file : files) {
        std::string name = file.path().filename().string();
        if (filter && !filter(name)) continue;
        if (!fs::copy_file(file.path(), dest / name, fs::copy_options::overwrite_existing, ec))
            LogFailure(ec.message() + ": " + file.path().string());
    }
    if (!copySubDirs) return;
    for (const auto& dir : dirs) {
        if (fs::equivalent(dir.path(), rootDest, ec)) continue;
        CopyTree(dir.path(), dest / dir.path().filename(), true, filter, rootDest);
    }
}

}  // namespace

std::string FileHelper::AddLocalFileUrlScheme(std::string_view absolutePath) {
    if (!absolutePath.empty() && absolutePath.front() == '/')
        return "file://" + std::string(absolutePath);
    return "file:///" + std::string(absolutePath);
}

void FileHelper::EnsureContainingDirectoryExists(const std::string& filePath) {
    const fs::path folder = fs::path(filePath).parent_path();
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        platform::Debug::LogWarning(
            std::string(LOG_TAG) +
            "EnsureDirectoryExists: Failed to create directory: " + folder.string());
}

void FileHelper::WriteTextFile(const std::string& filePath, std::string_view fileContents) {
    EnsureContainingDirectoryExists(filePath);
    if (!WriteWhole(filePath, fileContents))
        platform::Debug::LogWarning(std::string(LOG_TAG) +
                                    "WriteTextFile: Failed to write file:" + filePath);
}

void FileHelper::WriteTextFile(const std::string& filePath,
                               const std::vector<std::string>& fileLines) {
    WriteTextFile(filePath, Joined(fileLines));
}

void FileHelper::ForEachLine(const std::string& filePath, const DForEachLineAction& lineAction,
                             const std::string& saveFilePath) {
    std::vector<std::string> lines;
    std::string error;
    if (!ReadAllLines(filePath, lines, error)) {
        platform::Debug::LogError("Failed to read file: " + filePath);
        throw std::runtime_error(error);
    }
    if (lineAction) {
        int idx = 0;
        while (idx < static_cast<int>(lines.size())) idx += lineAction(lines, idx) + 1;
    }
    if (saveFilePath.empty()) return;
    const fs::path folder = fs::path(saveFilePath).parent_path();
    if (!folder.empty()) fs::create_directories(folder);
    if (!WriteWhole(saveFilePath, Joined(lines)))
        throw std::runtime_error("Could not write " + saveFilePath);
}

std::string FileHelper::CombinePaths(const std::vector<std::string>& paths) {
    std::string combined;
    for (const std::string& part : paths) {
        if (part.empty()) continue;
        if (part.front() == '/' || combined.empty()) {
            combined = part;
        } else {
            if (combined.back() != '/') combined += '/';
            combined += part;
        }
    }
    return combined;
}

void FileHelper::ForEachFileInDirectory(const fs::path& directory, const DEntryAction& action,
                                        const DEntryMatch& match) {
    if (!fs::is_directory(directory)) return;
    std::vector<fs::directory_entry> files;
    for (const auto& entry : fs::directory_iterator(directory))
        if (IsFileEntry(entry)) files.push_back(entry);
    ForEachFile(files, action, match);
}

void FileHelper::ForEachSubDirectory(const fs::path& directory, const DEntryAction& action,
                                     const DEntryMatch& match) {
    if (!fs::is_directory(directory)) return;
    std::vector<fs::directory_entry> dirs;
    for (const auto& entry : fs::directory_iterator(directory))
        if (IsRealDirectory(entry)) dirs.push_back(entry);
    ForEachDirectory(dirs, action, match);
}

void FileHelper::ForEachFile(const std::vector<fs::directory_entry>& fileInfos,
                             const DEntryAction& action, const DEntryMatch& match) {
    for (const auto& entry : fileInfos)
        if (!match || match(entry)) action(entry);
}

void FileHelper::ForEachDirectory(const std::vector<fs::directory_entry>& dirInfos,
                                  const DEntryAction& action, const DEntryMatch& match) {
    ForEachFile(dirInfos, action, match);
}

bool FileHelper::SafeDeleteFile(const std::string& file) {
    std::error_code ec;
    const fs::path path(file);
    if (path.empty()) return false;
    const fs::path folder = path.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) return false;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_directory(status)) return false;
    if (!fs::exists(status)) return true;
    return fs::remove(path, ec) && !ec;
}

bool FileHelper::SafeDeleteDirectory(const std::string& dir, bool recursive) {
    std::error_code ec;
    const fs::path path(dir);
    if (!fs::is_directory(fs::symlink_status(path, ec))) return false;
    if (recursive) return fs::remove_all(path, ec) != static_cast<std::uintmax_t>(-1) && !ec;
    return fs::remove(path, ec) && !ec;
}

bool FileHelper::SafeCopyFile(const std::string& fromFile, const std::string& toFile) {
    EnsureContainingDirectoryExists(toFile);
    std::error_code ec;
    if (!fs::copy_file(fromFile, toFile, fs::copy_options::none, ec) || ec) {
        LogFailure(ec ? ec.message() + ": " + fromFile + " -> " + toFile : "Copy failed");
        return false;
    }
    return true;
}

bool FileHelper::SafeMoveFile(const std::string& fromFile, const std::string& toFile) {
    EnsureContainingDirectoryExists(toFile);
    std::error_code ec;
    if (!fs::is_regular_file(fromFile, ec)) {
        LogFailure("Could not find file " + fromFile);
        return false;
    }
    if (fs::exists(fs::symlink_status(toFile, ec))) {
        LogFailure("Cannot create a file when that file already exists: " + toFile);
        return false;
    }
    if (!MovePath(fromFile, toFile, ec)) {
        LogFailure(ec.message() + ": " + fromFile + " -> " + toFile);
        return false;
    }
    return true;
}

bool FileHelper::SafeMoveDirectory(const std::string& fromDir, const std::string& toDir) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(fromDir, ec))) return false;
    if (toDir.empty() || SameOrNested(fromDir, toDir)) return false;
    fs::create_directories(toDir, ec);
    if (ec) return false;
    fs::remove_all(toDir, ec);
    if (ec) return false;
    return MovePath(fromDir, toDir, ec);
}

void FileHelper::SafeMoveDirectoryContents(const std::string& sourceDirName,
                                           const std::string& destDirName) {
    std::error_code ec;
    if (!fs::is_directory(sourceDirName, ec)) return;
    fs::create_directories(destDirName, ec);
    std::vector<fs::directory_entry> files, dirs;
    for (const auto& entry : fs::directory_iterator(sourceDirName, ec)) {
        if (IsRealDirectory(entry))
            dirs.push_back(entry);
        else
            files.push_back(entry);
    }
    for (const auto& file : files)
        SafeMoveFile(file.path().string(),
                     (fs::path(destDirName) / file.path().filename()).string());
    for (const auto& dir : dirs)
        SafeMoveDirectory(dir.path().string(),
                          (fs::path(destDirName) / dir.path().filename()).string());
}

void FileHelper::DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName,
                               bool copySubDirs, const DDirectoryCopyFilter& filter) {
    std::error_code ec;
    if (!fs::is_directory(sourceDirName, ec)) return;
    fs::create_directories(destDirName, ec);
    CopyTree(sourceDirName, destDirName, copySubDirs, filter, destDirName);
}
