/*
 * Checks conversion between UTF-8 and UTF-16, and string operations that take UTF-8 text but count
 * positions in UTF-16 code units. One mixed string with characters of one to four bytes serves
 * both the conversion and the substring tests. Bad input to a conversion turns into U+FFFD, while
 * bad positions throw.
 */
#include "platform/text/Utf16.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using platform::Utf16;

namespace {

// "a", "é" (2 bytes), "€" (3 bytes), "😀" (4 bytes, a surrogate pair in UTF-16).
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
// U+FFFD in UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

}  // namespace

TEST(Utf16Test, ConvertsBmpAndAstralBothWays) {
    const std::u16string units = Utf16::ToUtf16(kMixed);
    EXPECT_EQ(units, std::u16string(u"a\u00E9\u20AC\U0001F600"));
    EXPECT_EQ(units.size(), 5u);
    EXPECT_EQ(Utf16::Utf16Length(kMixed), 5u);
    EXPECT_EQ(Utf16::ToUtf8(units), kMixed);
    EXPECT_EQ(Utf16::Utf16Length(""), 0u);
}

TEST(Utf16Test, IllFormedInputBecomesReplacementCharacters) {
    // Some literals are split because a hex escape takes in all hex digits that follow: "\xFFb"
    // would be read as one oversized escape.
    const struct {
        const char* name;
        std::string utf8;
        std::u16string units;
    } cases[] = {
        {"stray byte",
         "a\xFF"
         "b",
         u"a\uFFFDb"},
        {"lone continuation", "\x80", u"\uFFFD"},
        // One replacement for the whole truncated sequence, then the next character.
        {"truncated",
         "\xE2\x82"
         "a",
         u"\uFFFDa"},
        {"truncated at end", "\xF0\x9F\x98", u"\uFFFD"},
        // Overlong forms, encoded surrogates and values past U+10FFFF are rejected at the
        // byte where they go wrong.
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"too large", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16::ToUtf16(c.utf8), c.units) << c.name;
        // The length is compared with the converted size, so counting and converting must agree on
        // how many replacements bad bytes produce.
        EXPECT_EQ(Utf16::Utf16Length(c.utf8), c.units.size()) << c.name;
    }
}

TEST(Utf16Test, LoneSurrogatesEncodeAsReplacement) {
    EXPECT_EQ(Utf16::ToUtf8(u"x\xD800y"), "x" + kReplacement + "y");
    EXPECT_EQ(Utf16::ToUtf8(std::u16string(1, char16_t{0xDC00})), kReplacement);
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{char16_t{0xDE00}, char16_t{0xD83D}}),
              kReplacement + kReplacement);  // a pair in the wrong order
}

TEST(Utf16Test, SubstringCountsCodeUnits) {
    // The code units of kMixed are a at 0, é at 1, € at 2 and the emoji at 3 and 4, so two units
    // from 1 are five bytes.
    EXPECT_EQ(Utf16::Utf16Substring(kMixed, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Utf16::Utf16Substring(kMixed, 3, 2), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16::Utf16Substring(kMixed, 3), "\xF0\x9F\x98\x80");
    // A start equal to the length is valid and gives an empty string; only one past it throws.
    EXPECT_EQ(Utf16::Utf16Substring(kMixed, 5, 0), "");
    EXPECT_EQ(Utf16::Utf16Substring(kMixed, 5), "");
    // Cutting a surrogate pair leaves halves that come back as replacements.
    EXPECT_EQ(Utf16::Utf16Substring(kMixed, 3, 1), kReplacement);
    EXPECT_EQ(Utf16::Utf16Substring(kMixed, 4), kReplacement);
}

TEST(Utf16Test, SubstringOutOfRangeThrows) {
    try {
        Utf16::Utf16Substring("abc", 1, 3);
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Index and length must refer to a location within the string.");
    }
    EXPECT_THROW(Utf16::Utf16Substring("abc", 4, 0), std::out_of_range);
    EXPECT_THROW(Utf16::Utf16Substring("abc", 4), std::out_of_range);
    // The largest size_t is a real count here and does not mean "to the end"; leaving out the
    // count does that.
    EXPECT_THROW(Utf16::Utf16Substring("abc", 0, static_cast<std::size_t>(-1)), std::out_of_range);
    // Four bytes, but two code units.
    EXPECT_THROW(Utf16::Utf16Substring("\xF0\x9F\x98\x80", 0, 3), std::out_of_range);
}

TEST(Utf16Test, IndexOfCountsCodeUnits) {
    // In code units, a is 0, the first emoji 1 and 2, b is 3 and the second emoji 4 and 5, six in
    // all. A search from 2 starts inside the first pair and must find the one at 4. An empty
    // needle matches at its start index, up to and including 6.
    const std::string text =
        "a\xF0\x9F\x98\x80"
        "b\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf16::Utf16IndexOf(text, "\xF0\x9F\x98\x80"), 1);
    EXPECT_EQ(Utf16::Utf16IndexOf(text, "\xF0\x9F\x98\x80", 2), 4);
    EXPECT_EQ(Utf16::Utf16IndexOf(text, "b"), 3);
    EXPECT_EQ(Utf16::Utf16IndexOf(text, "c"), -1);
    EXPECT_EQ(Utf16::Utf16IndexOf(text, ""), 0);
    EXPECT_EQ(Utf16::Utf16IndexOf(text, "", 6), 6);
    EXPECT_THROW(Utf16::Utf16IndexOf(text, "", 7), std::out_of_range);
}
