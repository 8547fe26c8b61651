/*
 * Checks the bytes of a bundle and turns its manifest into a list of named byte ranges. Parse goes
 * from the front: magic, manifest length, then one line of size, MD5 and name per entry, where an
 * entry's offset is the sum of everything before it. The digests are compared last, once all the
 * ranges are known to fit. Entries hold offsets and not pointers, so a caller needs the same bytes
 * again to read their content.
 */
#include "platform/core/AssetBundleFile.h"

#include <fmt/format.h>

#include <cstring>
#include <set>

#include "platform/io/Md5.h"
#include "platform/text/LogExcerpt.h"

namespace platform {
namespace {

// Plain ranges do not depend on the locale, and a negative char simply fails them.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Parse compares digests as text, so only the lower-case spelling is accepted.
bool IsHexDigest(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Decimal digits without sign or leading zeros, at most the largest file.
bool ParseSize(std::string_view text, std::size_t& out) {
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return false;
    std::size_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    // 268435456 (256 << 20) still passes and 268435457 does not; out is written only on success.
    if (value > AssetBundleFile::kMaxFileBytes) return false;
    out = value;
    return true;
}

// The text has to be longer than the ending, so a leaf of just ".json" does not match and an
// accepted leaf has a stem.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool AssetBundleFile::IsValidEntryName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = name.find('/', start);
        std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // A leading, trailing or doubled slash gives an empty part: "scenes//a.json" splits into
        // "scenes", "" and "a.json".
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!IsNameChar(c)) return false;
        parts.push_back(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (parts.size() < 2) return false;
    const std::string_view leaf = parts.back();
    // Scenes sit directly under "scenes/", while resources may be nested: "resources/ui/a.txt"
    // passes and "scenes/ui/a.json" does not.
    if (parts[0] == "scenes") return parts.size() == 2 && EndsWith(leaf, ".json");
    if (parts[0] == "resources")
        return EndsWith(leaf, ".json") || EndsWith(leaf, ".txt") || EndsWith(leaf, ".bytes");
    return false;
}

std::string AssetBundleFile::SceneNameOf(std::string_view entryName) {
    constexpr std::string_view kPrefix = "scenes/";
    constexpr std::string_view kSuffix = ".json";
    if (!entryName.starts_with(kPrefix) || !EndsWith(entryName, kSuffix)) return {};
    // The prefix holds no '.', so the suffix starts after it and the length cannot wrap:
    // "scenes/a.json" gives 13 - 7 - 5 = 1, the stem "a".
    std::string_view stem =
        entryName.substr(kPrefix.size(), entryName.size() - kPrefix.size() - kSuffix.size());
    return stem.find('/') == std::string_view::npos ? std::string(stem) : std::string();
}

bool AssetBundleFile::Parse(std::string_view bytes, std::vector<Entry>& entries,
                            std::string& error) {
    entries.clear();
    // Failures return through here, so a false result never comes with a half-filled list.
    auto fail = [&](std::string reason) {
        entries.clear();
        error = std::move(reason);
        return false;
    };
    if (bytes.size() > kMaxFileBytes)
        return fail(fmt::format("{} bytes is more than a bundle may hold", bytes.size()));
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 8) != 0)
        return fail("not a bundle file");
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.data()) + 8;
    // Little-endian, read as unsigned char so that bytes from 0x80 up are not sign-extended: 10 01
    // 00 00 (hex) gives 16 + 256 = 272, and the first entry then starts at 12 + 272 = 284.
    const std::size_t manifestBytes = std::size_t(head[0]) | std::size_t(head[1]) << 8 |
                                      std::size_t(head[2]) << 16 | std::size_t(head[3]) << 24;
    if (manifestBytes == 0 || manifestBytes > kMaxManifestBytes ||
        manifestBytes > bytes.size() - kHeaderBytes)
        return fail(fmt::format("the manifest length {} does not fit the file", manifestBytes));
    std::string_view manifest = bytes.substr(kHeaderBytes, manifestBytes);
    // This final line end means the search for '\n' in the loop below always finds one.
    if (manifest.back() != '\n') return fail("the manifest does not end with a line end");

    std::size_t offset = kHeaderBytes + manifestBytes;
    std::set<std::string, std::less<>> names;
    std::vector<std::string> digests;
    std::size_t lineStart = 0;
    while (lineStart < manifest.size()) {
        const std::size_t lineEnd = manifest.find('\n', lineStart);
        const std::string_view line = manifest.substr(lineStart, lineEnd - lineStart);
        // Each earlier line added exactly one entry, so the count gives the line number, from 1.
        const std::size_t lineNumber = entries.size() + 1;
        lineStart = lineEnd + 1;
        if (entries.size() == kMaxEntries)
            return fail(fmt::format("more than {} entries", kMaxEntries));
        const std::size_t space1 = line.find(' ');
        const std::size_t space2 =
            space1 == std::string_view::npos ? space1 : line.find(' ', space1 + 1);
        if (space2 == std::string_view::npos)
            return fail(fmt::format("manifest line {} is not SIZE MD5 NAME", lineNumber));
        Entry entry;
        const std::string_view digest = line.substr(space1 + 1, space2 - space1 - 1);
        const std::string_view name = line.substr(space2 + 1);
        if (!ParseSize(line.substr(0, space1), entry.size))
            return fail(fmt::format("manifest line {} has a bad size", lineNumber));
        if (!IsHexDigest(digest))
            return fail(fmt::format("manifest line {} has a bad MD5", lineNumber));
        if (!IsValidEntryName(name))
            return fail(fmt::format("entry name '{}' is not allowed", LogExcerpt::Of(name)));
        if (!names.emplace(name).second) return fail(fmt::format("entry '{}' appears twice", name));
        // offset never passes the end of the file, so this subtraction cannot wrap, as offset +
        // size could. An empty entry fits even at the very end.
        if (entry.size > bytes.size() - offset)
            return fail(fmt::format("entry '{}' runs past the end of the file", name));
        entry.name = std::string(name);
        entry.offset = offset;
        offset += entry.size;
        entries.push_back(std::move(entry));
        digests.emplace_back(digest);
    }
    // The entries have to cover the rest of the file exactly, so no bytes go unnamed.
    if (offset != bytes.size())
        return fail(fmt::format("{} bytes after the last entry", bytes.size() - offset));
    // Both lists grow together in the loop above, so digests[i] belongs to entries[i].
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (Md5::HexDigest(bytes.substr(entry.offset, entry.size)) != digests[i])
            return fail(fmt::format("entry '{}' does not match its MD5", entry.name));
    }
    return true;
}

}  // namespace platform
