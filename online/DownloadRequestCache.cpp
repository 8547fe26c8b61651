// The cache files of DownloadRequest: file names made from URLs, the content and header files
// of server results, reading a local copy's header file back, and when a copy expires.

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "foundation/FileHelper.h"
#include "online/DownloadRequest.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/io/WebRequest.h"
#include "platform/text/InvariantText.h"
#include "platform/text/LogExcerpt.h"

namespace fs = std::filesystem;

namespace {}  // namespace

// Copies the text once with each match swapped. The search goes on behind the match, so text that
// was put in is not searched again: "aaa" with "aa" turned into "b" gives "ba". `from` must not be
// empty, as the search would then never move on.
std::string DownloadRequest::ReplaceAll(std::string_view text, std::string_view from,
                                        std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos;
         found = text.find(from, at)) {
        out.append(text.substr(at, found - at)).append(to);
        at = found + from.size();
    }
    out.append(text.substr(at));
    return out;
}

namespace {

// A character the header file's plain quoting cannot carry.
bool BreaksHeaderFile(std::string_view text) {
    return text.find_first_of("\"{}\t\r\n") != std::string_view::npos;
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Writes the whole file through a temporary beside it, so a failed write leaves the earlier
// copy as it was. Empty on success, else the reason.
std::string WriteWhole(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename below, so the file is no longer open
        // when it takes its new name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return std::strerror(errno);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings out a write error, such as a full disk, while the stream can still
        // be asked; left to the destructor it would be lost.
        out.flush();
        if (!out) {
            const std::string reason = std::strerror(errno);
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return reason;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return ec.message();
    }
    return {};
}

}  // namespace

// The result is not unique: "a\b" and "a_b" both end as "a_b", so different URLs can get the same
// name.
std::string DownloadRequest::GenerateFileNameFromURL(std::string_view url) {
    std::string name(url);
    for (const char* part : URL_FILENAME_PARTS_TO_REPLACE)
        name = ReplaceAll(name, part, URL_FILENAME_REPLACEMENT);
    // Nor may a name hold what a file system reads as a separator or cannot show.
    for (char& c : name) {
        // A plain char may be signed, and a UTF-8 byte such as 0xC3 would then be negative and
        // count as below 0x20. The cast keeps those bytes in the name.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || byte < 0x20 || byte == 0x7F) c = '_';
    }
    return name;
}

std::string DownloadRequest::HeaderInfoPathOf(std::string_view path) {
    std::string base(path);
    // A dot starts an extension only behind the last slash: "data/a.json" becomes "data/a" plus
    // the suffix, while "data.v2/a" keeps its whole path. "a.json" and "a.txt" in one folder thus
    // share a header file path.
    const std::size_t dot = base.rfind('.');
    const std::size_t slash = base.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
    return base + HEADER_INFO_SUFFIX;
}

// Writes one quoted pair to a line, for ReadHeaderInfoPairs to read back. There is no escaping, so
// a header the format cannot carry is left out and its name handed back through `skipped`, which
// may be null.
std::string DownloadRequest::BuildHeaderInfoText(const Headers& headers,
                                                 std::vector<std::string>* skipped) {
    std::string text = "{";
    for (const auto& [name, value] : headers) {
        if (BreaksHeaderFile(name) || BreaksHeaderFile(value)) {
            if (skipped) skipped->push_back(name);
            continue;
        }
        text += fmt::format("{}{}\"{}\":\"{}\",", NEW_LINE, TAB, name, value);
    }
    text.pop_back();
    text += NEW_LINE;
    text += "}";
    return text;
}

// Takes off the layout but leaves the quotes, colons and commas. It does not look at what is
// quoted, so a brace or tab inside a value would go as well; that is why BuildHeaderInfoText
// leaves such values out.
std::string DownloadRequest::StripHeaderInfoText(std::string_view text) {
    std::string stripped = ReplaceAll(text, NEW_LINE, "");
    std::erase_if(stripped, [](char c) { return c == TAB || c == '{' || c == '}'; });
    return stripped;
}

// Collects the quoted pieces and reads them as name, value, name, value, ignoring what stands
// outside the quotes. "etag":"x1","age":"5" gives four pieces and adds ETAG and AGE. A last name
// without a value is dropped.
void DownloadRequest::ReadHeaderInfoPairs(std::string_view stripped, Headers& headers) {
    std::vector<std::string_view> quoted;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = stripped.find(QUOTE, at);
        if (open == std::string_view::npos) break;
        const std::size_t close = stripped.find(QUOTE, open + 1);
        if (close == std::string_view::npos) break;
        // An empty value has to be collected too, or the names and values after it would swap
        // roles. The pieces are views into `stripped`, which must stay alive for the whole call.
        quoted.push_back(stripped.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    for (std::size_t i = 0; i + 1 < quoted.size(); i += 2) {
        std::string name = UpperCase(std::string(quoted[i]));
        bool present = false;
        // The first entry under a name wins, so a header already in the list keeps its value. The
        // match is exact, against the upper-case name.
        for (const auto& header : headers) present = present || header.first == name;
        if (!present) headers.emplace_back(std::move(name), std::string(quoted[i + 1]));
    }
}

// The last directive that says something about time decides: "no-cache, max-age=60" gives 60
// seconds, the other way round gives -1. Minus one stands for a copy that is out of date at once,
// and is also the answer when no directive fits.
platform::TimeSpan DownloadRequest::ParseCacheTimeout(std::string_view cacheControl) {
    std::optional<int> seconds;
    std::size_t start = 0;
    while (start <= cacheControl.size()) {
        std::size_t comma = cacheControl.find(',', start);
        if (comma == std::string_view::npos) comma = cacheControl.size();
        const std::string_view directive = cacheControl.substr(start, comma - start);
        start = comma + 1;
        if (directive.find(MAX_AGE_KEY) != std::string_view::npos) {
            const std::size_t equals = directive.find('=');
            // Exactly two parts: "max-age=60=1" sets nothing.
            if (equals == std::string_view::npos ||
                directive.find('=', equals + 1) != std::string_view::npos)
                continue;
            int value = 0;
            if (!platform::InvariantText::TryParseInt(directive.substr(equals + 1), value))
                value = 0;
            // A number that cannot be read has become 0, and 0 becomes -1, so "max-age=abc" and
            // "max-age=0" have the same result.
            seconds = value == 0 ? -1 : value;
        } else if (directive.find("no-cache") != std::string_view::npos ||
                   directive.find("no-store") != std::string_view::npos) {
            seconds = -1;
        }
    }
    return platform::TimeSpan::FromSeconds(seconds.value_or(-1));
}

// ---- writing ----

bool DownloadRequest::EnsureDataFolder() {
    // Looks only at the folder of localFilePath. cacheHeaderInfo relies on this too, so the header
    // file has to lie in the same folder.
    const fs::path folder = fs::path(localFilePath).parent_path();
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return true;
    Log("Directory [" + folder.string() + "] did not exist, attempting to Create.");
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        platform::Debug::LogError("Failed to Create directory, EXEPTION: " +
                                  (ec ? ec.message() : std::string("not a folder")));
        return false;
    }
    return true;
}

// True means that nothing went wrong, not that a file was written: with caching off, a local
// source or an asset bundle, nothing is stored.
bool DownloadRequest::cacheDownload(const std::string& bytes) {
    if (!doCacheDownload || _downloadLocation != DownloadLocation::REMOTE) return true;
    if (_engineWebRequest &&
        _engineWebRequest->downloadHandler() == platform::DownloadHandlerType::AssetBundle)
        return true;
    Log("Download complete. Writing download to file [" + localFilePath + "]");
    if (!EnsureDataFolder()) return false;
    const std::string problem = WriteWhole(localFilePath, bytes);
    if (!problem.empty()) {
        platform::Debug::LogError("Failed to write download [" + requestName +
                                  "] to file! Error [" + problem + "]");
        return false;
    }
    return true;
}

bool DownloadRequest::cacheHeaderInfo() {
    if (!doCacheHeaderInfo || _downloadLocation != DownloadLocation::REMOTE) return true;
    std::vector<std::string> skipped;
    const std::string text = BuildHeaderInfoText(_responseHeaders, &skipped);
    for (const auto& name : skipped)
        Log("Header [" + platform::LogExcerpt::Of(name) +
            "] holds a quote, brace, tab or line break and is not written to the header file");
    Log("Header info save location [" + _persistantHeaderInfoFilePath + "]");
    if (!EnsureDataFolder()) return false;
    const std::string problem = WriteWhole(_persistantHeaderInfoFilePath, text);
    if (!problem.empty()) {
        platform::Debug::LogError("Failed to write header info to file! Error [" + problem + "]");
        return false;
    }
    return true;
}

// ---- reading a local copy's header file ----

void DownloadRequest::fetchLocalHeaderInfo() {
    _hasCheckedForLocalHeaderInfo = true;
    _lastBytes = 0;
    _lastReceivedBytes = 0;
    _timeoutTimer = 0.0f;
    EnsureUpdateObject();
    const std::string address =
        _downloadLocation == DownloadLocation::LOCAL_STREAMING
            ? "jar:" + FileHelper::AddLocalFileUrlScheme(_streamingHeaderInfoFilePath)
            : FileHelper::AddLocalFileUrlScheme(_persistantHeaderInfoFilePath);
    Log("Fetching local header info from [" + address + "]");
    _localHeaderInfoDownload_EngineWebRequest = platform::WebRequest::Get(address);
    _localHeaderInfoDownload_EngineWebRequest->Send();
}

// Looks at the running fetch once per call. Each ending goes through EndHeaderInfoFetch, which
// frees the request, so `fetch` and `text` must not be touched after it.
void DownloadRequest::HeaderInfoStep() {
    const platform::WebRequest& fetch = *_localHeaderInfoDownload_EngineWebRequest;
    if (const std::string error = fetch.error(); !error.empty()) {
        Log("local header file download failed. Error [" + error + "]");
        EndHeaderInfoFetch();
        return;
    }
    if (!fetch.isDone()) {
        // Progress is a fraction, and as an int it would stay 0 until the end. Scaled up, 0.25
        // becomes 25000, so small steps still show as movement.
        UpdateTimeout(static_cast<int>(fetch.downloadProgress() * 100000.0f),
                      fetch.downloadedBytes());
        if (IsTimedOut()) {
            Log("local header file download failed. Timed out.");
            EndHeaderInfoFetch();
        }
        return;
    }
    const std::string& text = fetch.text();
    if (text.empty()) {
        Log("local header file download succeeded but was empty!");
        EndHeaderInfoFetch();
        return;
    }
    const std::string stripped = StripHeaderInfoText(text);
    Log("Local header file downloaded. [" + stripped + "]");
    ReadHeaderInfoPairs(stripped, _responseHeaders);
    EndHeaderInfoFetch();
}

// Ends in Success() however the fetch went: a header file that is missing or empty does not fail
// the request, which then simply lacks those headers.
void DownloadRequest::EndHeaderInfoFetch() {
    _localHeaderInfoDownload_EngineWebRequest.reset();
    RemoveUpdateObject();
    Success();
}

// ---- expiry ----

void DownloadRequest::parseDownloadTime() {
    // Before success neither flag is set, so a later call tries again.
    if (_currentStatus != DownloadStatus::SUCCEEDED) return;
    if (!_hasDLDateBeenSet) {
        const std::string* date = FindResponseHeader(DATE_KEY);
        // An RFC 1123 date is GMT and reads as local time; without one the copy is from now.
        if (!date || !platform::DateTime::TryParse(*date, _downloadTime))
            _downloadTime = platform::DateTime::Now();
        _hasDLDateBeenSet = true;
    }
    if (!_hasCacheTimeoutBeenSet) {
        if (const std::string* cacheControl = FindResponseHeader(CACHE_CONTROL_KEY)) {
            _cacheTimeout = ParseCacheTimeout(*cacheControl);
        } else {
            // Without cache control the copy never expires.
            _cacheTimeout = platform::TimeSpan::Zero;
            // The zero timeout by itself would read as expired in _pIsCacheInDate; this switch is
            // what tells that no limit applies.
            doUseCacheTimeout = false;
        }
        _hasCacheTimeoutBeenSet = true;
    }
}

platform::DateTime DownloadRequest::_pDownloadDate() {
    if (!_hasDLDateBeenSet) parseDownloadTime();
    return _downloadTime;
}

platform::TimeSpan DownloadRequest::_pCacheTimeout() {
    if (!_hasCacheTimeoutBeenSet) parseDownloadTime();
    return _cacheTimeout;
}

// A zero or negative timeout is never in date. Otherwise the age must be below the timeout: a copy
// from 10:00 with 3600 seconds is in date at 10:59 and out at 11:00 exactly. A date ahead of the
// clock gives a negative age and counts as in date.
bool DownloadRequest::_pIsCacheInDate() {
    const platform::DateTime date = _pDownloadDate();
    const platform::TimeSpan timeout = _pCacheTimeout();
    // now < date + timeout, without adding past the calendar's end.
    return timeout > platform::TimeSpan::Zero && platform::DateTime::Now() - date < timeout;
}
