/*
 * Converts text to a small flags enumeration and back, and checks which spellings are accepted.
 * The enumeration is made known to the platform through a table of names, which the conversions in
 * both directions depend on.
 */
#include "foundation/EnumUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

enum class ETestParts : int { NONE = 0, A = 1, B = 2, C = 4 };

}  // namespace

// Specialised outside the unnamed namespace, since a template of platform can be specialised only
// in a namespace that encloses it. It must also come before the first use of the table for this
// enumeration.
template <>
struct platform::EnumTable<ETestParts> {
    static constexpr std::array<EnumEntry<ETestParts>, 4> entries{{{ETestParts::NONE, "NONE"},
                                                                   {ETestParts::A, "A"},
                                                                   {ETestParts::B, "B"},
                                                                   {ETestParts::C, "C"}}};
    // Lets values combine, so 3 prints as "A, B".
    static constexpr bool isFlags = true;
};

namespace {

using ZarvikEngine::EnumUtils;

TEST(EnumUtilsTest, ToEnumReadsNamesNameListsAndIntegersAndRefusesTheRest) {
    struct Case {
        std::string text;
        std::optional<int> expected;  // none: refused
    };
    // Names in a list are joined by bits: "A,C" is 1 | 4 = 5. Spaces around names are ignored but
    // case counts. Integers need not match a member, yet they must be whole and fit into an int.
    for (const Case& c : std::vector<Case>{
             {"A", 1},
             {"a", std::nullopt},
             {"A, B", 3},
             {"A,C", 5},
             {" B ", 2},
             {"1", 1},
             {"7", 7},  // no member has it
             {"-3", -3},
             {"", std::nullopt},
             {"A,,B", std::nullopt},
             {"A, x", std::nullopt},
             {"99999999999", std::nullopt},  // too large for the enumeration's int
             {"1.5", std::nullopt},
         }) {
        // Starts at 4, which no accepted text here yields, so a refused text can be seen to leave
        // the value untouched.
        ETestParts value = ETestParts::C;
        const bool ok = EnumUtils::ToEnum(c.text, value);
        EXPECT_EQ(ok, c.expected.has_value()) << "'" << c.text << "'";
        EXPECT_EQ(static_cast<int>(value), c.expected.value_or(4)) << "'" << c.text << "'";
    }
}

TEST(EnumUtilsTest, EnumHasValueAcceptsOnlySingleExactNames) {
    EXPECT_TRUE(EnumUtils::EnumHasValue<ETestParts>("B"));
    // ToEnum takes this text as a number; here a single member name is required.
    EXPECT_FALSE(EnumUtils::EnumHasValue<ETestParts>("1"));
    EXPECT_FALSE(EnumUtils::EnumHasValue<ETestParts>("b"));
    EXPECT_FALSE(EnumUtils::EnumHasValue<ETestParts>("A, B"));
}

TEST(EnumUtilsTest, AFlagTextReadsBack) {
    const auto both = static_cast<ETestParts>(3);
    EXPECT_EQ(platform::EnumToString(both), "A, B");
    ETestParts read = ETestParts::NONE;
    ASSERT_TRUE(EnumUtils::ToEnum(platform::EnumToString(both), read));
    EXPECT_EQ(read, both);
    // No member covers bit 8, so the number is printed instead of a name.
    EXPECT_EQ(platform::EnumToString(static_cast<ETestParts>(8)), "8");
}

}  // namespace
