/*
 * Converts text between UTF-8 and UTF-16, and measures, cuts and searches UTF-8 text by UTF-16
 * code units. ToUtf16 and Utf16Length both walk the bytes through DecodeNext, so a length always
 * agrees with the converted text. The substring and search methods convert the whole input first,
 * check the index against the unit count, then work on the units. No state is kept between calls,
 * so each call pays for its own conversion.
 */
#include "platform/text/Utf16.h"

#include <stdexcept>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the scalar value at i and moves i past it. An ill-formed sequence yields one
// U+FFFD and i stops at the first byte that cannot continue it, so that byte starts afresh.
char32_t DecodeNext(std::string_view s, std::size_t& i) {
    // The caller must ensure i < s.size(). The cast matters where char is signed: a lead such as
    // 0xE2 would otherwise compare as negative.
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int trail;
    char32_t value;
    // The second byte's range also rules out overlong forms, surrogates and values past
    // U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong forms, so they fall to the last branch along with stray
    // continuation bytes and F5 upwards.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        ++i;
        return kReplacement;
    }
    std::size_t j = i + 1;
    for (int k = 0; k < trail; ++k, ++j) {
        // Text that ends inside a sequence gives one U+FFFD for the whole tail, and i lands on
        // s.size().
        if (j >= s.size()) {
            i = j;
            return kReplacement;
        }
        const auto b = static_cast<unsigned char>(s[j]);
        if (b < low || b > high) {
            i = j;
            return kReplacement;
        }
        // Only the second byte has a narrowed range; later ones take the full 80..BF.
        low = 0x80;
        high = 0xBF;
        // E2 82 AC: 0x02, then 0x82, then 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    i = j;
    return value;
}

// Encodes whatever it is given, so callers must replace lone surrogates first.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

std::u16string Utf16::ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: a unit takes at least one byte, and four bytes give two units.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = DecodeNext(utf8, i);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and gives D83D DE00.
            const char32_t v = c - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (IsHighSurrogate(u) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            const char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                               (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
            AppendUtf8(out, c);
            // The low half was used with the high one; without this step it would add a U+FFFD.
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::size_t Utf16::Utf16Length(std::string_view utf8) {
    std::size_t length = 0;
    std::size_t i = 0;
    while (i < utf8.size()) length += DecodeNext(utf8, i) >= 0x10000 ? 2 : 1;
    return length;
}

std::string Utf16::Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
    const std::u16string units = ToUtf16(utf8);
    // start equal to the length is allowed and gives an empty string.
    if (start > units.size())
        throw std::out_of_range("startIndex cannot be larger than length of string.");
    // Subtracting keeps a huge length from wrapping round, as start + length could; the check
    // above keeps the difference from going below zero.
    if (length > units.size() - start)
        throw std::out_of_range("Index and length must refer to a location within the string.");
    return ToUtf8(std::u16string_view(units).substr(start, length));
}

std::string Utf16::Utf16Substring(std::string_view utf8, std::size_t start) {
    const std::u16string units = ToUtf16(utf8);
    if (start > units.size())
        throw std::out_of_range("startIndex cannot be larger than length of string.");
    return ToUtf8(std::u16string_view(units).substr(start));
}

std::ptrdiff_t Utf16::Utf16IndexOf(std::string_view utf8, std::string_view value,
                                   std::size_t startIndex) {
    const std::u16string units = ToUtf16(utf8);
    if (startIndex > units.size())
        throw std::out_of_range(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection.");
    // The result counts UTF-16 units, so it is no byte offset into utf8.
    const std::size_t at = std::u16string_view(units).find(ToUtf16(value), startIndex);
    return at == std::u16string_view::npos ? -1 : static_cast<std::ptrdiff_t>(at);
}

}  // namespace platform
