/*
 * Pins down the text, size, matching and id helpers, mostly with tables of inputs and exact
 * expected results. Text is given as UTF-8 but lengths and indices are counted in UTF-16 units,
 * which the rows with accents and emoji bring out. The tests share no state, and just the texture
 * test at the end runs on the engine fixture.
 */
#include "foundation/Utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/ExtensionsText.h"
#include "foundation/SimpleIntegerIdGenerator.h"
#include "support/EngineFixture.h"

namespace {

// A maxLength of -1 means no limit, while 0 is a real limit and gives an empty string. Two emoji
// are four units, so a limit of 3 leaves three underscores, cutting through the second pair.
TEST(UtilsSafeIdTest, EveryUtf16UnitOutsideTheSafeSetBecomesOneUnderscore) {
    struct Case {
        std::string text;
        int maxLength;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"My Save-Slot #2", -1, "My_Save_Slot__2"},
             {"My Save-Slot #2", 4, "My_S"},
             {"My Save-Slot #2", 0, ""},
             {"\xC3\xA9t\xC3\xA9", -1, "_t_"},                // é: one unit each
             {"a\xF0\x9F\x98\x80z", -1, "a__z"},              // an emoji: a surrogate pair
             {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 3, "___"},  // cut in units
             {"Already_Safe_09", 100, "Already_Safe_09"},
             {"", -1, ""},
         }) {
        EXPECT_EQ(Utils::MakeSafeIDStr(c.text, c.maxLength), c.expected) << c.text;
    }
}

TEST(UtilsMemSizeTest, TheSizeIsScaledToTheLargestUnitThroughSinglePrecision) {
    struct Case {
        std::int64_t bytes;
        const char* format;
        int minSuffixLength;
        std::string expected;
    };
    // The sign does not affect the choice of unit, and TB is the largest: 2^50 / 2^40 stays 1024
    // TB, and -2^63 / 2^40 is -8388608 TB. With full precision the 2^24 + 1 row would end in
    // 16.0000010. The suffix is padded on the right up to minSuffixLength, so "KB" with 3 gains
    // one space and with 1 none.
    for (const Case& c : std::vector<Case>{
             {0, "0.0", 0, "0.0 B"},
             {1023, "0.0", 0, "1023.0 B"},
             {1024, "0.0", 0, "1.0 KB"},
             {1536, "0.0", 0, "1.5 KB"},
             {1048576, "0.0", 0, "1.0 MB"},
             {-2048, "0.0", 0, "-2.0 KB"},
             // 2^24 + 1 is not a float: its last byte is lost.
             {(std::int64_t{1} << 24) + 1, "0.0000000", 0, "16.0000000 MB"},
             {std::int64_t{1} << 50, "0.0", 0, "1024.0 TB"},
             {std::numeric_limits<std::int64_t>::min(), "0.0", 0, "-8388608.0 TB"},
             {1536, "0.0", 3, "1.5 KB "},
             {0, "0.0", 3, "0.0 B  "},
             {1536, "0.00", 1, "1.50 KB"},
         }) {
        EXPECT_EQ(Utils::MemSizeToString(c.bytes, c.format, c.minSuffixLength), c.expected)
            << c.bytes;
    }
}

TEST(UtilsInspectorLabelTest, FieldNamesBecomeCapitalisedWords) {
    // Leading underscores are dropped, but one inside the name stays, as in "M_value". In a run of
    // capitals the last one starts a new word when a small letter follows, so "HTTPServer" splits
    // before "Server" while "ABC" stays whole.
    for (const auto& [name, label] : std::vector<std::pair<std::string, std::string>>{
             {"_myFieldName", "My Field Name"},
             {"HTTPServer", "HTTP Server"},
             {"level2Count", "Level2 Count"},
             {"m_value", "M_value"},
             {"x", "X"},
             {"", ""},
             {"__", ""},
             {"A", "A"},
             {"ABC", "ABC"},
         }) {
        EXPECT_EQ(Utils::FormatLikeInspectorVariable(name), label) << name;
    }
}

TEST(UtilsWildcardTest, PartsAreMatchedInOrderWithoutOverlap) {
    struct Case {
        std::string text;
        std::string pattern;
        char wildcard;
        bool expected;
    };
    // The first part must sit at the start and the last at the end, without sharing characters:
    // "ab*ba" needs at least four, so "aba" fails and "abba" passes. A pattern without a wildcard
    // must equal the whole text.
    for (const Case& c : std::vector<Case>{
             {"report_2024.txt", "report*.txt", '*', true},
             {"report_2024.txt", "*.log", '*', false},
             {"anything", "#", '#', true},
             {"", "#", '#', true},
             {"anything", "", '*', true},  // no filter
             {"abc", "abc", '*', true},
             {"abcabc", "abc", '*', false},
             {"aba", "ab*ba", '*', false},
             {"abba", "ab*ba", '*', true},
             {"a", "a*", '*', true},
             {"a", "a**", '*', true},
             {"axbyc", "a*b*c", '*', true},
             {"acb", "a*b*c", '*', false},
             {"abc", "*b*", '*', true},
         }) {
        EXPECT_EQ(Utils::TextMatchesWildcardPattern(c.text, c.pattern, c.wildcard), c.expected)
            << c.text << " / " << c.pattern;
    }
    // An empty part at either end marks a wildcard there, which leaves that end of the text open.
    EXPECT_EQ(Utils::GetWildcardPatternParts("*a*"), (std::vector<std::string>{"", "a", ""}));
    EXPECT_EQ(Utils::GetWildcardPatternParts("a*b"), (std::vector<std::string>{"a", "b"}));
    // An empty part list matches nothing, unlike the empty pattern string above, which matches
    // everything. The cast on the null argument picks the pointer overload.
    EXPECT_FALSE(Utils::TextMatchesWildcardPattern("a", std::vector<std::string>{}));
    EXPECT_FALSE(
        Utils::TextMatchesWildcardPattern("a", static_cast<std::vector<std::string>*>(nullptr)));
}

TEST(UtilsCommonElementTest, TheFirstElementOfTheFirstListThatTheSecondHolds) {
    const std::vector<int> a{5, 3, 9, 1};
    const std::vector<int> b{1, 9};
    // Starts at -1 so that the reset to 0 after a failed search can be seen.
    int found = -1;
    EXPECT_TRUE(Utils::TryGetCommonListElement(a, b, found));
    // The order of the first list decides: 5 and 3 are not in b, so 9 is found, although b begins
    // with 1.
    EXPECT_EQ(found, 9);
    const std::vector<int> none{4};
    EXPECT_FALSE(Utils::TryGetCommonListElement(a, none, found));
    EXPECT_EQ(found, 0);
    found = -1;
    EXPECT_FALSE(
        Utils::TryGetCommonListElement(&a, static_cast<const std::vector<int>*>(nullptr), found));
    EXPECT_EQ(found, 0);
}

TEST(ExtensionsTextTest, SafeIndexOfCountsUtf16UnitsAndNeedsRoomForTheSearchText) {
    struct Case {
        std::string str;
        std::string other;
        int start;
        int expected;
    };
    // The search text must fit between start and the end: "bc" from 2 in "abc" does not. Even an
    // empty one needs start to be below the length, so 3 gives -1 and 2 gives 2. The emoji takes
    // two units, which puts "bc" at 2.
    for (const Case& c : std::vector<Case>{
             {"abc", "bc", 2, -1},  // one unit left
             {"abc", "bc", 1, 1},
             {"abc", "", 3, -1},
             {"abc", "", 2, 2},
             {"abc", "a", -1, -1},
             {"abc", "x", 0, -1},
             {"\xF0\x9F\x98\x80"
              "bc",
              "bc", 0, 2},
         }) {
        EXPECT_EQ(Extensions::SafeIndexOf(c.str, c.other, c.start), c.expected) << c.str;
        EXPECT_EQ(Extensions::SafeContains(c.str, c.other, c.start), c.expected >= 0);
    }
    EXPECT_EQ(Extensions::PrintFormatXML("<a x=\"1\">b</a>"), "&lt;a x=\"1\"&gt;b&lt;/a&gt;");
}

TEST(SimpleIntegerIdGeneratorTest, IdsCountFromZeroAndWrapWithoutOverflow) {
    ZarvikEngine::SimpleIntegerIdGenerator ids;
    EXPECT_EQ(ids._pNew(), 0);
    EXPECT_EQ(ids._pNew(), 1);
    EXPECT_EQ(ids._pNew(), 2);
    ids.Reset();
    EXPECT_EQ(ids._pNew(), 0);

    // Signed overflow is undefined in C++, so the step from INT_MAX to INT_MIN must not be a plain
    // increment of an int.
    ZarvikEngine::SimpleIntegerIdGenerator high(INT_MAX);
    EXPECT_EQ(high._pNew(), INT_MAX);
    EXPECT_EQ(high._pNew(), INT_MIN);
    EXPECT_EQ(high._pNew(), INT_MIN + 1);
}

class SolidTextureTest : public EngineTest {};

TEST_F(SolidTextureTest, EveryTexelHasTheColourAndTheTextureIsApplied) {
    const platform::Color colour(0.0f, 1.0f, 0.0f, 1.0f);
    platform::Ref<platform::Texture2D> texture = Utils::GetSolidTexture(colour, 3, 2);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_GT(texture->version(), 1u);  // applied
    // Comparing as Color32 checks each channel to eight bits rather than as an exact float.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(platform::Color32(texture->GetPixel(x, y)), platform::Color32(colour));
    EXPECT_EQ(Utils::GetSolidTexture(colour)->width(), 1);
}

}  // namespace
