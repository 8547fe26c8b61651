/*
 * Turns names, byte counts and colours into forms for storage or display, and matches text against
 * wildcard patterns, keeping no state between calls. The identifier and label helpers work on
 * UTF-16 units and test ASCII ranges only, so the result does not depend on a locale. Matching has
 * two steps: the pattern is split into parts, then the parts are looked for from left to right. A
 * caller with many texts can split once and pass the parts again.
 */
#include "foundation/Utils.h"

#include <array>
#include <cmath>

#include "platform/text/InvariantText.h"
#include "platform/text/Utf16.h"

namespace Utils {
namespace {

constexpr std::array<std::string_view, 5> kFileSizeSuffixes{"B", "KB", "MB", "GB", "TB"};

bool IsSafeIdUnit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
           (unit >= u'0' && unit <= u'9') || unit == u'_';
}

bool IsUpper(char16_t c) {
    return c >= u'A' && c <= u'Z';
}
bool IsLower(char16_t c) {
    return c >= u'a' && c <= u'z';
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool StartsWith(std::string_view text, std::string_view part) {
    // substr stops at the end of the text, so a text shorter than part compares unequal instead of
    // reading past it.
    return text.substr(0, part.size()) == part;
}

}  // namespace

std::string MakeSafeIDStr(std::string_view unsafeIDStr, int maxLength) {
    if (unsafeIDStr.empty()) return std::string();
    const std::u16string units = platform::Utf16::ToUtf16(unsafeIDStr);
    std::string safe;
    safe.reserve(units.size());
    // The narrowing cast loses nothing, as only ASCII units pass the test.
    for (char16_t unit : units) safe.push_back(IsSafeIdUnit(unit) ? static_cast<char>(unit) : '_');
    // Every unit is now one ASCII byte, so bytes and units count alike.
    if (maxLength >= 0 && safe.size() > static_cast<std::size_t>(maxLength))
        safe.resize(static_cast<std::size_t>(maxLength));
    return safe;
}

std::string MemSizeToString(std::int64_t bytes, std::string_view numberFormat,
                            int minSuffixLength) {
    // To float before the magnitude, so the most negative size has one too.
    double v = std::fabs(static_cast<double>(static_cast<float>(bytes)));
    std::size_t i = 0;
    // Stops at the last suffix, so 2^50 bytes stay 1024 TB rather than running off the table.
    while (v >= 1024.0 && i + 1 < kFileSizeSuffixes.size()) {
        ++i;
        v *= 1.0 / 1024.0;
    }
    // The loop worked on the magnitude; the sign comes back from the integer, so -1536 shows as
    // -1.5 KB.
    std::string text = platform::InvariantText::ToString(bytes < 0 ? -v : v, numberFormat);
    text += ' ';
    text += kFileSizeSuffixes[i];
    if (minSuffixLength >= 1 &&
        kFileSizeSuffixes[i].size() < static_cast<std::size_t>(minSuffixLength))
        text.append(static_cast<std::size_t>(minSuffixLength) - kFileSizeSuffixes[i].size(), ' ');
    return text;
}

std::string FormatLikeInspectorVariable(std::string_view fieldName) {
    std::u16string s = platform::Utf16::ToUtf16(fieldName);
    std::size_t lead = 0;
    while (lead < s.size() && s[lead] == u'_') ++lead;
    s.erase(0, lead);
    // A name of underscores alone ends here; below, s has a first character and so has every word.
    if (s.empty()) return std::string();

    std::vector<std::u16string> words;
    std::size_t wordStart = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char16_t a = s[i - 1];
        const char16_t b = s[i];
        const char16_t c = i + 1 < s.size() ? s[i + 1] : u' ';
        // No break next to an underscore, which stays in the label: "my_Field" gives "My_Field".
        if (a == u'_' || b == u'_' || c == u'_') continue;
        if (IsDigit(b) && (IsDigit(a) || IsUpper(a))) continue;
        const bool upperBeforeLower = i + 1 < s.size() && IsUpper(b) && IsLower(c);
        if (upperBeforeLower || (IsUpper(b) && IsLower(a))) {
            words.push_back(s.substr(wordStart, i - wordStart));
            wordStart = i;
        }
    }
    words.push_back(s.substr(wordStart));

    std::u16string joined;
    for (std::u16string& word : words) {
        if (IsLower(word[0])) word[0] = static_cast<char16_t>(word[0] - u'a' + u'A');
        if (!joined.empty()) joined += u' ';
        joined += word;
    }
    return platform::Utf16::ToUtf8(joined);
}

platform::Ref<platform::Texture2D> GetSolidTexture(const platform::Color& colour, int width,
                                                   int height) {
    auto* texture = platform::Texture2D::Create(width, height);
    // The texel count is taken from the texture itself and multiplied as size_t, not as int.
    texture->SetPixels32(std::vector<platform::Color32>(
        static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()),
        platform::Color32(colour)));  // hands the texels to the drawing side
    return platform::Ref(texture);
}

std::vector<std::string> GetWildcardPatternParts(std::string_view pattern, char wildcard) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one step past the end to close the last part; the size test comes first, so pattern[i]
    // is not read there. "ab*" gives "ab" and "".
    for (std::size_t i = 0; i <= pattern.size(); ++i) {
        if (i == pattern.size() || pattern[i] == wildcard) {
            parts.emplace_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool TextMatchesWildcardPattern(std::string_view text, const std::vector<std::string>& parts) {
    if (parts.empty()) return false;
    if (parts.size() == 1) return parts[0].empty() || text == parts[0];
    if (!StartsWith(text, parts.front())) return false;
    // Byte offsets: UTF-8 keeps every match where UTF-16 finds it.
    std::size_t p = parts.front().size();
    // p is the first byte not yet claimed. Taking the earliest match of each middle part leaves
    // the most text for the later ones, so no backtracking is needed.
    for (std::size_t k = 1; k + 1 < parts.size(); ++k) {
        if (parts[k].empty()) continue;
        const std::size_t found = text.find(parts[k], p);
        if (found == std::string_view::npos) return false;
        p = found + parts[k].size();
    }
    const std::string& last = parts.back();
    // The first test keeps the unsigned subtraction from wrapping. The second prevents overlap:
    // "aba" against "ab*ba" has p = 2 but the tail starts at 1, so it fails.
    return text.size() >= last.size() && text.size() - last.size() >= p &&
           text.substr(text.size() - last.size()) == last;
}

bool TextMatchesWildcardPattern(std::string_view text, const std::vector<std::string>* parts) {
    // Null parts match nothing, unlike the empty pattern.
    return parts && TextMatchesWildcardPattern(text, *parts);
}

bool TextMatchesWildcardPattern(std::string_view text, std::string_view pattern, char wildcard) {
    return TextMatchesWildcardPattern(text, GetWildcardPatternParts(pattern, wildcard));
}

}  // namespace Utils
