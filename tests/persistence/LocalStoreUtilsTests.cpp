/*
 * Checks the typed helpers that keep longs, doubles, dates, decimals and bools in the device
 * key-value store. Most of them write text, so the tests look at both sides: the exact text left
 * in the store, and the value read back from text that a helper or the test itself put there.
 * Unparsable text, a missing key and an entry of another kind all lead to the caller's default.
 * The tests therefore pass defaults that differ from the values they expect, so that a failed read
 * cannot pass for a good one.
 */
#include "persistence/LocalStoreUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "persistence/Decimal.h"
#include "persistence/LenientNumberText.h"
#include "platform/io/KeyValueStore.h"
#include "support/EngineFixture.h"

using platform::DateTime;
using platform::KeyValueStore;
using ZarvikEngine::Decimal;
using ZarvikEngine::LocalStoreUtils;

namespace {

KeyValueStore& Store() {
    return KeyValueStore::Device();
}

// The store's own view of an entry: its text, or how it is not a text.
std::string StoredText(const std::string& key) {
    if (!Store().HasKey(key)) return "<missing>";
    // One read cannot tell a stored text "<a>" from the default. If the first read gives "<a>", a
    // second read with another default decides: a real text comes back unchanged, while an entry
    // of another kind gives "<b>".
    const std::string a = Store().GetString(key, "<a>");
    if (a != "<a>") return a;
    return Store().GetString(key, "<b>") == "<b>" ? "<not text>" : a;
}

// Comparing bits tells -0.0 from 0.0, which == treats as equal.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

class LocalStoreUtilsTest : public EngineTest {};

TEST_F(LocalStoreUtilsTest, DoublesAreWrittenInTheGeneralFormWithRoundTripDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Plain notation is used from 0.0001 up to fifteen integer digits; 1e15 and 1e-5 switch to an
    // exponent of at least two digits. The digits are the fewest that read back to the same
    // double, so 0.1 stays short while 0.1 + 0.2 needs seventeen.
    const std::vector<Case> cases = {
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1e20, "1E+20"},
        {1e15, "1E+15"},
        {999999999999999.0, "999999999999999"},
        {1234567890123456.0, "1.234567890123456E+15"},
        {1e16 + 2, "1.0000000000000002E+16"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {-0.0, "-0"},
        {0.0, "0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456789012345.67, "123456789012345.67"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-1.5e300, "-1.5E+300"},
        {5e-324, "5E-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LocalStoreUtils::SetDouble("d", c.value);
        EXPECT_EQ(StoredText("d"), c.text);
        // No case equals 42, so getting the default back would fail the comparison.
        EXPECT_TRUE(SameBits(LocalStoreUtils::GetDouble("d", 42.0), c.value));
    }
    // NaN has many bit patterns and never equals itself, so it is tested apart from the table.
    LocalStoreUtils::SetDouble("d", std::nan(""));
    EXPECT_EQ(StoredText("d"), "NaN");
    EXPECT_TRUE(std::isnan(LocalStoreUtils::GetDouble("d", 42.0)));
}

TEST_F(LocalStoreUtilsTest, FloatTextSwitchesToTheExponentAtSevenDigits) {
    EXPECT_EQ(LocalStoreUtils::FloatToString(0.1f), "0.1");
    EXPECT_EQ(LocalStoreUtils::FloatToString(1234567.0f), "1234567");
    EXPECT_EQ(LocalStoreUtils::FloatToString(1e7f), "1E+07");
    // The switch depends on the magnitude, not on the digits printed: 16777216 is above seven
    // digits and takes the exponent, yet all eight digits are kept so that it reads back exactly.
    EXPECT_EQ(LocalStoreUtils::FloatToString(16777216.0f), "1.6777216E+07");
    EXPECT_EQ(LocalStoreUtils::FloatToString(1e-5f), "1E-05");
}

TEST_F(LocalStoreUtilsTest, DoubleReadingAllowsEveryNumberStyle) {
    struct Case {
        const char* text;
        std::optional<double> value;  // none: unparsable, the default comes back
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Parentheses mean a negative number, commas may group digits, and a sign may stand before or
    // after. Two signs are refused, in (-5) as in -5-. The bytes C2 A4 are the general currency
    // sign, allowed once on either side; the literals are split after it because a hex escape
    // would swallow the digits that follow. A blank between sign and digits is accepted only when
    // the currency sign comes in between. 1E400 is too large and gives infinity, not the default.
    const std::vector<Case> cases = {
        {" (1,234.5) ", -1234.5},
        {"1.5E3", 1500.0},
        {"1.5e-3", 0.0015},
        {"5-", -5.0},
        {"5+", 5.0},
        {"+5", 5.0},
        {"\t-7.25\n", -7.25},
        {"1,234,567.25", 1234567.25},
        {"\xC2\xA4"
         "12.5",
         12.5},
        {"(\xC2\xA4"
         "1,000)",
         -1000.0},
        {"12.5 \xC2\xA4", 12.5},
        {"-\xC2\xA4 3", -3.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"007", 7.0},
        {"0.30000000000000004", 0.1 + 0.2},
        {"1E400", inf},
        {"-infinity", -inf},
        {" Infinity ", inf},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"- 5", std::nullopt},
        {"(5", std::nullopt},
        {"5)", std::nullopt},
        {"(-5)", std::nullopt},
        {"-5-", std::nullopt},
        {",5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.234,5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"0x10", std::nullopt},
        {"\xC2\xA4"
         "5\xC2\xA4",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.text + "]");
        Store().SetString("d", c.text);
        EXPECT_TRUE(SameBits(LocalStoreUtils::GetDouble("d", 42.0), c.value.value_or(42.0)));
    }
    // A negative zero must keep its sign, which only the bit comparison can show.
    Store().SetString("d", "-0");
    EXPECT_TRUE(SameBits(LocalStoreUtils::GetDouble("d", 42.0), -0.0));
    // The special names are read in any of the letter cases tried, though NaN is what gets
    // written.
    Store().SetString("d", "nan");
    EXPECT_TRUE(std::isnan(LocalStoreUtils::GetDouble("d", 42.0)));
}

TEST_F(LocalStoreUtilsTest, IntegersRoundTripAsDecimalText) {
    LocalStoreUtils::SetLong("l", -42);
    EXPECT_EQ(StoredText("l"), "-42");
    EXPECT_EQ(LocalStoreUtils::GetLong("l", 0), -42);

    // The smallest long has no positive counterpart in 64 bits, so a reader that parsed the digits
    // first and negated them afterwards would fail on it.
    for (std::int64_t v : {std::numeric_limits<std::int64_t>::min(), std::int64_t{0},
                           std::numeric_limits<std::int64_t>::max()}) {
        LocalStoreUtils::SetLong("l", v);
        EXPECT_EQ(LocalStoreUtils::GetLong("l", 1), v);
    }
    LocalStoreUtils::SetULong("u", std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(StoredText("u"), "18446744073709551615");
    EXPECT_EQ(LocalStoreUtils::GetULong("u", 0), std::numeric_limits<std::uint64_t>::max());
}

TEST_F(LocalStoreUtilsTest, IntegerReadingAllowsWhiteSpaceAndALeadingSignOnly) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> asLong;
        std::optional<std::uint64_t> asULong;
    };
    // Unlike doubles, integers take no group commas, decimal point or trailing sign.
    // 9223372036854775808 is one above the largest long, so only the unsigned read accepts it, and
    // 18446744073709551616 is one too many for both. A minus sign rules out an unsigned value
    // except in -0.
    const std::vector<Case> cases = {
        {" -42 ", -42, std::nullopt},
        {"+7", 7, 7},
        {"-0", 0, 0},
        {"12abc", std::nullopt, std::nullopt},
        {"1,000", std::nullopt, std::nullopt},
        {"1.0", std::nullopt, std::nullopt},
        {"5-", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"9223372036854775807", 9223372036854775807LL, 9223372036854775807ULL},
        {"9223372036854775808", std::nullopt, 9223372036854775808ULL},
        {"-9223372036854775809", std::nullopt, std::nullopt},
        {"18446744073709551616", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.text + "]");
        Store().SetString("n", c.text);
        EXPECT_EQ(LocalStoreUtils::GetLong("n", 99), c.asLong.value_or(99));
        EXPECT_EQ(LocalStoreUtils::GetULong("n", 99), c.asULong.value_or(99));
    }
}

TEST_F(LocalStoreUtilsTest, BoolIsAnIntEntry) {
    // Both defaults are tried on the missing key, so a fixed answer could not pass.
    EXPECT_TRUE(LocalStoreUtils::GetBool("b", true));
    EXPECT_FALSE(LocalStoreUtils::GetBool("b", false));
    LocalStoreUtils::SetBool("b", true);
    EXPECT_EQ(Store().GetInt("b", -1), 1);
    EXPECT_TRUE(LocalStoreUtils::GetBool("b", false));
    LocalStoreUtils::SetBool("b", false);
    EXPECT_EQ(Store().GetInt("b", -1), 0);
    EXPECT_FALSE(LocalStoreUtils::GetBool("b", true));
    // Written past the helper: a nonzero int other than 1 reads as true as well.
    Store().SetInt("b", 7);
    EXPECT_TRUE(LocalStoreUtils::GetBool("b", false));
}

// The store keeps one kind per key; reading another kind gives the default.
TEST_F(LocalStoreUtilsTest, AnEntryOfAnotherKindReadsAsTheDefault) {
    const DateTime fallback(1999, 12, 31, 23, 59, 59);
    Store().SetInt("i", 12);
    // The stored 12 would fit a long, but it is an int entry and is not converted.
    EXPECT_EQ(LocalStoreUtils::GetLong("i", 5), 5);
    EXPECT_EQ(LocalStoreUtils::GetULong("i", 5), 5u);
    EXPECT_EQ(LocalStoreUtils::GetDouble("i", 0.5), 0.5);
    EXPECT_EQ(LocalStoreUtils::GetDateTime("i", fallback), fallback);
    Store().SetFloat("f", 1.5f);
    EXPECT_TRUE(LocalStoreUtils::GetBool("f", true));
    EXPECT_FALSE(LocalStoreUtils::GetBool("f", false));
    EXPECT_EQ(LocalStoreUtils::GetLong("f", 5), 5);
    // SetLong stores text, so to GetBool and GetInt this 12 is an entry of another kind, and both
    // return their defaults.
    LocalStoreUtils::SetLong("s", 12);
    EXPECT_TRUE(LocalStoreUtils::GetBool("s", true));
    EXPECT_EQ(Store().GetInt("s", 5), 5);
}

TEST_F(LocalStoreUtilsTest, DateTimesAreWrittenWithoutKindOrFraction) {
    // The 123 milliseconds and the UTC kind are there to be lost: the text has no place for
    // either.
    const DateTime value(2024, 3, 5, 14, 7, 9, 123, platform::DateTimeKind::Utc);
    LocalStoreUtils::SetDateTime("t", value);
    EXPECT_EQ(StoredText("t"), "03/05/2024 14:07:09");
    const DateTime back = LocalStoreUtils::GetDateTime("t", DateTime());
    EXPECT_EQ(back, DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(back.Kind(), platform::DateTimeKind::Unspecified);

    LocalStoreUtils::SetDate("t", value);
    EXPECT_EQ(StoredText("t"), "03/05/2024");
    // A date without a time reads back as midnight.
    EXPECT_EQ(LocalStoreUtils::GetDateTime("t", DateTime()), DateTime(2024, 3, 5));

    LocalStoreUtils::SetDateTime("t", DateTime(1, 1, 1, 0, 0, 0));
    EXPECT_EQ(StoredText("t"), "01/01/0001 00:00:00");
}

TEST_F(LocalStoreUtilsTest, DateTimeReadingTakesTheWrittenFormsAndAFewCommonOnes) {
    struct Case {
        const char* text;
        std::optional<DateTime> value;
    };
    // The month comes first in the slash forms, so 13/05/2024 is refused and not read as 13 May.
    // Days and hours must exist, which rules out 30 February and 25:00. In the twelve-hour form
    // 2:07:09 PM is 14:07:09, and 12:00 AM is midnight.
    const std::vector<Case> cases = {
        {"03/05/2024 14:07:09", DateTime(2024, 3, 5, 14, 7, 9)},
        {"03/05/2024", DateTime(2024, 3, 5)},
        {"3/5/2024 14:07", DateTime(2024, 3, 5, 14, 7, 0)},
        {"3/5/2024 2:07:09 PM", DateTime(2024, 3, 5, 14, 7, 9)},
        {"3/5/2024 12:00 AM", DateTime(2024, 3, 5)},
        {"2024-03-05T14:07:09", DateTime(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05", DateTime(2024, 3, 5)},
        {" 03/05/2024 14:07:09 ", DateTime(2024, 3, 5, 14, 7, 9)},
        {"", std::nullopt},
        {"13/05/2024", std::nullopt},
        {"02/30/2024", std::nullopt},
        {"03/05/2024 25:00:00", std::nullopt},
        {"yesterday", std::nullopt},
    };
    const DateTime fallback(2000, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.text + "]");
        Store().SetString("t", c.text);
        EXPECT_EQ(LocalStoreUtils::GetDateTime("t", fallback), c.value.value_or(fallback));
    }
    EXPECT_EQ(LocalStoreUtils::GetDateTime("missing", fallback), fallback);
}

TEST_F(LocalStoreUtilsTest, DecimalsKeepTheirWrittenScale) {
    struct Case {
        const char* text;
        std::optional<std::string> value;  // the value's own text
    };
    // Trailing zeros belong to the value, so 1.50 stays 1.50, but a negative zero loses its sign.
    // The limit is 79228162514264337593543950335, or 2^96 - 1; one more, or 1E29, gives the
    // default. At most 28 decimals are kept, so the 31 in the long fraction round to an end of
    // 679. In 7922816251426433759354395033.56 even one decimal would leave the digits
    // 79228162514264337593543950336, one above the limit, so it rounds to a whole number.
    const std::vector<Case> cases = {
        {"1.50", "1.50"},
        {" (1,234.50) ", "-1234.50"},
        {"1.5E3", "1500"},
        {"0.00", "0.00"},
        {"-0", "0"},
        {"0.05", "0.05"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"79228162514264337593543950336", std::nullopt},
        {"1E29", std::nullopt},
        {"0.1234567890123456789012345678901", "0.1234567890123456789012345679"},
        {"7922816251426433759354395033.56", "7922816251426433759354395034"},
        {"12abc", std::nullopt},
        // Below half of the last place: rounds to zero rather than failing.
        {"1E-40", "0.0000000000000000000000000000"},
        {"-0.0000000000000000000000000000001", "0.0000000000000000000000000000"},
    };
    const Decimal fallback(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.text + "]");
        Store().SetString("m", c.text);
        EXPECT_EQ(LocalStoreUtils::GetDecimal("m", fallback).ToString(), c.value.value_or("99"));
    }
    Decimal value;
    ASSERT_TRUE(Decimal::TryParse("-12.340", value));
    LocalStoreUtils::SetDecimal("m", value);
    EXPECT_EQ(StoredText("m"), "-12.340");
    EXPECT_EQ(LocalStoreUtils::GetDecimal("m", fallback).ToString(), "-12.340");
    Decimal same;
    ASSERT_TRUE(Decimal::TryParse("-12.34", same));
    // Equality goes by the number and ignores the scale, although the two print differently.
    EXPECT_EQ(value, same);
}

TEST_F(LocalStoreUtilsTest, GenericStringHelpersUseTheGivenParser) {
    LocalStoreUtils::SetValueAsString("g", 2.5);
    EXPECT_EQ(StoredText("g"), "2.5");
    // This parser yields half the length of the text, so "2.5" with its three characters gives 1,
    // a result that no real number parser would produce.
    const auto parseHalf = [](std::string_view text, int& value) {
        value = static_cast<int>(text.size()) / 2;
        return !text.empty();
    };
    EXPECT_EQ(LocalStoreUtils::GetStringAsValue<int>("g", 7, parseHalf), 1);
    EXPECT_EQ(LocalStoreUtils::GetStringAsValue<int>("missing", 7, parseHalf), 7);
    // For the empty text the parser sets its output to 0 and returns false; the default 7 must win
    // over that 0.
    Store().SetString("g", "");
    EXPECT_EQ(LocalStoreUtils::GetStringAsValue<int>("g", 7, parseHalf), 7);
}
