#include "platform/text/InvariantText.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

using platform::FormatArg;
using platform::InvariantText;

namespace {

template <class F>
void ExpectThrowsWithMessage(F&& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(e.what(), message);
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(e.what(), message);
    }
}

constexpr const char* kBadInput = "Input string was not in a correct format.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";

}  // namespace

TEST(InvariantTextTest, DoubleDefaultTextIsShortestRoundTrip) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {5.0, "5"},
        {-2.5, "-2.5"},
        {123.456, "123.456"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-60.0, "-60"},  // few digits stay plain, not "-6E+01"
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {1e-5, "1E-05"},
        {1.23e-7, "1.23E-07"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        // Scientific once the exponent reaches 15 or the digit count, whichever is larger.
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {-1e15, "-1E+15"},
        {1e16, "1E+16"},
        {1234567890123456.0, "1234567890123456"},  // 16 digits, exponent 15
        {9007199254740992.0, "9007199254740992"},
        {1e16 + 2, "10000000000000002"},
        {1e17, "1E+17"},
        {1.2345e20, "1.2345E+20"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {1e20, "1E+20"},
        {1e100, "1E+100"},
        {1.5e300, "1.5E+300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::lowest(), "-1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(InvariantText::ToString(c.value), c.text) << c.text;
}

TEST(InvariantTextTest, FloatDefaultTextUsesFloatDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {2.5f, "2.5"},
        {3.14159f, "3.14159"},
        {1.0f / 3, "0.33333334"},
        {1e6f, "1000000"},
        {1234567.0f, "1234567"},
        // Scientific once the exponent reaches 7 or the digit count, whichever is larger.
        {1e7f, "1E+07"},
        {16777216.0f, "16777216"},  // 8 digits, exponent 7
        {1e8f, "1E+08"},
        {1.5e8f, "1.5E+08"},
        {1e9f, "1E+09"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {1e-5f, "1E-05"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(InvariantText::ToString(c.value), c.text) << c.text;
}

TEST(InvariantTextTest, DefaultTextParsesBackToTheSameBits) {
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        const double d = std::bit_cast<double>(random());
        if (!std::isfinite(d)) continue;
        const std::string text = InvariantText::ToString(d);
        double back = 0;
        ASSERT_TRUE(InvariantText::TryParseDouble(text, back)) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(d)) << text;

        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(f)) continue;
        const std::string floatText = InvariantText::ToString(f);
        float floatBack = 0;
        ASSERT_TRUE(InvariantText::TryParseFloat(floatText, floatBack)) << floatText;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(floatBack), std::bit_cast<std::uint32_t>(f))
            << floatText;
    }
}

TEST(InvariantTextTest, IntegerAndBoolTexts) {
    EXPECT_EQ(InvariantText::ToString(0), "0");
    EXPECT_EQ(InvariantText::ToString(-123), "-123");
    EXPECT_EQ(InvariantText::ToString(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(InvariantText::ToString(std::numeric_limits<std::int64_t>::min()),
              "-9223372036854775808");
    EXPECT_EQ(InvariantText::ToString(std::numeric_limits<std::uint64_t>::max()),
              "18446744073709551615");
    EXPECT_EQ(InvariantText::ToString(static_cast<std::uint8_t>(200)), "200");
    EXPECT_EQ(InvariantText::ToString(true), "True");
    EXPECT_EQ(InvariantText::ToString(false), "False");
}

TEST(InvariantTextTest, CustomFormatsRoundHalfAwayFromZero) {
    const struct {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {2.25, "0.0", "2.3"},
        {0.05, "0.0", "0.1"},
        {3.14159, "0.00", "3.14"},
        // 1.005 is 1.00499999999999989...; its 15 significant digits end in 5.
        {1.005, "0.00", "1.01"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {-0.04, "0.0", "-0.0"},  // a negative float keeps its sign when it rounds to zero
        {-0.0, "0.00", "-0.00"},
        {1.5, "00.00", "01.50"},
        {1234.5678, "#.##", "1234.57"},
        {1.0, "#.##", "1"},
        {0.5, "#.##", ".5"},
        {0.0, "#.##", ""},
        {1.5, "0.###", "1.5"},
        {1.23456, "0.###", "1.235"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {12345678.0, "#,#", "12,345,678"},
        {1234567.0, "0,,", "1"},  // each comma before the point divides by 1000
        {0.256, "0%", "26%"},
        {12345.678, "0.00E+00", "1.23E+04"},
        {0.000123, "0.0e0", "1.2e-4"},
        {-1.5, "0.0;(0.0)", "(1.5)"},
        {0.0, "0.0;-0.0;zero", "zero"},
        {-0.001, "0.0;-0.0;zero", "zero"},  // rounds to zero, so the zero section
        {-0.001, "+0.00;-0.00", "+0.00"},   // the positive section writes its own sign
        {5.0, "'#'0", "#5"},
        {5.0, "\\#0", "#5"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0", "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InvariantText::Format(c.value, c.format), c.text) << c.format << " " << c.text;
}

TEST(InvariantTextTest, CustomFormatsOfAFloatStartFromSevenDigits) {
    EXPECT_EQ(InvariantText::ToString(0.1f, "0.000000000"), "0.100000000");
    EXPECT_EQ(InvariantText::ToString(static_cast<double>(0.1f), "0.000000000"), "0.100000001");
    EXPECT_EQ(InvariantText::ToString(2.25f, "0.0"), "2.3");
}

TEST(InvariantTextTest, StandardFormatsOfDoubles) {
    const struct {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {1234.5678, "F2", "1234.57"},
        {3.14159, "F6", "3.141590"},
        {1.5, "F0", "2"},
        // Standard formats round the exact binary value, ties to even, unlike custom ones.
        {2.5, "F0", "2"},
        {0.125, "F2", "0.12"},
        {-0.001, "F2", "-0.00"},
        {1234.5678, "F", "1234.57"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234.5, "N1", "-1,234.5"},
        {999.9, "N0", "1,000"},
        {0.5, "P0", "50 %"},
        {0.1234, "P1", "12.3 %"},
        {-0.1234, "P1", "-12.3 %"},
        {1234.5678, "E3", "1.235E+003"},
        {1234.5678, "e3", "1.235e+003"},
        {0.0, "E2", "0.00E+000"},
        {123.456, "G4", "123.5"},
        {123456.0, "G3", "1.23E+05"},
        {1.0 / 3, "R", "0.3333333333333333"},
        {-12.5, "C",
         "(\xC2\xA4"
         "12.50)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InvariantText::Format(c.value, c.format), c.text) << c.format << " " << c.text;
}

TEST(InvariantTextTest, StandardAndCustomFormatsOfIntegers) {
    EXPECT_EQ(InvariantText::Format(255, "X2"), "FF");
    EXPECT_EQ(InvariantText::Format(255, "x2"), "ff");
    EXPECT_EQ(InvariantText::Format(10, "X8"), "0000000A");
    EXPECT_EQ(InvariantText::Format(0, "X"), "0");
    // Hex shows the two's complement in the type's own width.
    EXPECT_EQ(InvariantText::Format(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(InvariantText::Format(static_cast<std::int16_t>(-1), "X"), "FFFF");
    EXPECT_EQ(InvariantText::Format(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(InvariantText::Format(5, "D3"), "005");
    EXPECT_EQ(InvariantText::Format(-5, "D3"), "-005");
    EXPECT_EQ(InvariantText::Format(1234567, "N0"), "1,234,567");
    EXPECT_EQ(InvariantText::Format(1234, "N"), "1,234.00");
    EXPECT_EQ(InvariantText::Format(5, "F2"), "5.00");
    EXPECT_EQ(InvariantText::Format(5, "P0"), "500 %");
    EXPECT_EQ(InvariantText::Format(12345, "G3"), "1.23E+04");
    EXPECT_EQ(InvariantText::Format(12345, "E2"), "1.23E+004");
    EXPECT_EQ(InvariantText::Format(5, "0.0"), "5.0");
    EXPECT_EQ(InvariantText::Format(-5, "0;(0)"), "(5)");
    EXPECT_EQ(InvariantText::Format(-1, "0,"), "0");  // an integer rounded to zero loses its sign
}

TEST(InvariantTextTest, UnknownStandardSpecifiersThrow) {
    ExpectThrowsWithMessage([] { InvariantText::Format(1.5, "Y"); }, kBadSpecifier);
    ExpectThrowsWithMessage([] { InvariantText::Format(1.5, "Q2"); }, kBadSpecifier);
    ExpectThrowsWithMessage([] { InvariantText::Format(1.5, "X2"); }, kBadSpecifier);
    ExpectThrowsWithMessage([] { InvariantText::Format(1.5, "D2"); }, kBadSpecifier);
    ExpectThrowsWithMessage([] { InvariantText::Format(5, "R"); }, kBadSpecifier);
    ExpectThrowsWithMessage([] { InvariantText::Format(5, "Y"); }, kBadSpecifier);
    ExpectThrowsWithMessage([] { InvariantText::Format(5, "E1000000000"); }, kBadSpecifier);
    // A letter followed by more than digits is a custom format: its letters are literals.
    EXPECT_EQ(InvariantText::Format(5, "Yes0"), "Yes5");
}

namespace {

struct Named {
    std::string ToString() const { return "named"; }
};

}  // namespace

TEST(InvariantTextTest, CompositeFormats) {
    EXPECT_EQ(InvariantText::Format("plain"), "plain");
    EXPECT_EQ(InvariantText::Format("{0} and {1}", 5, "five"), "5 and five");
    EXPECT_EQ(InvariantText::Format("{1}{0}{1}", 'a', std::string("b")), "bab");
    EXPECT_EQ(InvariantText::Format("{1:0.0}", 1, 2.25), "2.3");
    EXPECT_EQ(InvariantText::Format("{0} {1}", 0.1f, 1.0 / 3), "0.1 0.3333333333333333");
    EXPECT_EQ(InvariantText::Format("{0}|{1}|{2}", true, Named{}, nullptr), "True|named|");
    EXPECT_EQ(InvariantText::Format("{0}", std::optional<std::string>()), "");
    EXPECT_EQ(InvariantText::Format("{0:X2}", std::int8_t{-1}), "FF");
    // Widths: right-aligned, left-aligned, with a format, and spaces inside the item.
    EXPECT_EQ(InvariantText::Format("[{0,14}]", 1.5), "[           1.5]");
    EXPECT_EQ(InvariantText::Format("[{0,-8}]", "abc"), "[abc     ]");
    EXPECT_EQ(InvariantText::Format("[{0,10:X2}]", 255), "[        FF]");
    EXPECT_EQ(InvariantText::Format("[{0 , -4 :0}]", 7), "[7   ]");
    EXPECT_EQ(InvariantText::Format("[{0,2}]", "longer"), "[longer]");
    // The width counts UTF-16 code units: one for "é", two for an emoji.
    EXPECT_EQ(InvariantText::Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]");
    EXPECT_EQ(InvariantText::Format("[{0,3}]", "\xF0\x9F\x98\x80"), "[ \xF0\x9F\x98\x80]");
    // Escaped braces, next to an item too.
    EXPECT_EQ(InvariantText::Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(InvariantText::Format("}}{{"), "}{");
}

TEST(InvariantTextTest, CompositeFormatErrors) {
    const std::string badIndex =
        "Index (zero based) must be greater than or equal to zero and less than the size of the "
        "argument list.";
    ExpectThrowsWithMessage([] { InvariantText::Format("{1}", 5); }, badIndex);
    ExpectThrowsWithMessage([] { InvariantText::Format("{0}"); }, badIndex);
    for (const char* format : {"{0", "{", "}", "a}b", "{a}", "{ 0}", "{-1}", "{0,}", "{0,-}",
                               "{0,x}", "{0:{}", "{0:X2", "{0 x}", "{5"}) {
        SCOPED_TRACE(format);
        ExpectThrowsWithMessage([&] { InvariantText::Format(format, 1); }, kBadInput);
    }
    std::array<FormatArg, 2> args{FormatArg(1), FormatArg("x")};
    EXPECT_EQ(InvariantText::FormatList("{1}{0}", args), "x1");
}

TEST(InvariantTextTest, IntegerParsing) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},
        {" -17 ", true, -17},
        {"\t+8\n", true, 8},
        {"007", true, 7},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"1.0", false, 0},
        {"1,000", false, 0},
        {"0x10", false, 0},
        {"- 5", false, 0},
        {"12a", false, 0},
        {"1e3", false, 0},
    };
    for (const auto& c : cases) {
        int value = -1;
        EXPECT_EQ(InvariantText::TryParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }

    std::int64_t big = 0;
    EXPECT_TRUE(InvariantText::TryParseInt64("-9223372036854775808", big));
    EXPECT_EQ(big, std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(InvariantText::TryParseInt64("9223372036854775808", big));
    std::uint64_t unsignedBig = 0;
    EXPECT_TRUE(InvariantText::TryParseUInt64("18446744073709551615", unsignedBig));
    EXPECT_EQ(unsignedBig, std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(InvariantText::TryParseUInt64("18446744073709551616", unsignedBig));
    EXPECT_TRUE(InvariantText::TryParseUInt64("-0", unsignedBig));
    EXPECT_FALSE(InvariantText::TryParseUInt64("-1", unsignedBig));

    EXPECT_EQ(InvariantText::ParseInt(" 12 "), 12);
    ExpectThrowsWithMessage([] { InvariantText::ParseInt("12a"); }, kBadInput);
    ExpectThrowsWithMessage([] { InvariantText::ParseInt("2147483648"); },
                            "Value was either too large or too small for an Int32.");
    ExpectThrowsWithMessage([] { InvariantText::ParseInt64("9223372036854775808"); },
                            "Value was either too large or too small for an Int64.");
    ExpectThrowsWithMessage([] { InvariantText::ParseUInt64("-1"); },
                            "Value was either too large or too small for a UInt64.");
    // Bad syntax wins over size.
    ExpectThrowsWithMessage([] { InvariantText::ParseInt("99999999999x"); }, kBadInput);
}

TEST(InvariantTextTest, FloatParsing) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},
        {" -2.5e3 ", true, -2500.0},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"+1E+2", true, 100.0},
        {"1E-05", true, 1e-5},
        {"0.1", true, 0.1},
        {"9007199254740993", true, 9007199254740992.0},  // correctly rounded, ties to even
        {"Infinity", true, inf},
        {"-infinity", true, -inf},
        {"+Infinity", true, inf},
        {"1e400", true, inf},
        {"-1e400", true, -inf},
        {"1e-400", true, 0.0},
        {"", false, 0.0},
        {".", false, 0.0},
        {"e5", false, 0.0},
        {"1e", false, 0.0},
        {"1e+", false, 0.0},
        {"1,5", false, 0.0},
        {"1.2.3", false, 0.0},
        {"--1", false, 0.0},
        {"0x1p3", false, 0.0},
        {"inf", false, 0.0},
        {"1 2", false, 0.0},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(InvariantText::TryParseDouble(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }

    double value = 0;
    EXPECT_TRUE(InvariantText::TryParseDouble(" NaN ", value));
    EXPECT_TRUE(std::isnan(value));
    EXPECT_TRUE(InvariantText::TryParseDouble("-0", value));
    EXPECT_TRUE(std::signbit(value));

    float f = 0;
    EXPECT_TRUE(InvariantText::TryParseFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);
    EXPECT_TRUE(InvariantText::TryParseFloat("16777217", f));  // rounds as a float, not via double
    EXPECT_EQ(f, 16777216.0f);
    EXPECT_TRUE(InvariantText::TryParseFloat("3.4028235E+38", f));
    EXPECT_EQ(f, std::numeric_limits<float>::max());
    EXPECT_TRUE(InvariantText::TryParseFloat("1e39", f));
    EXPECT_EQ(f, std::numeric_limits<float>::infinity());

    EXPECT_EQ(InvariantText::ParseDouble("2.5"), 2.5);
    ExpectThrowsWithMessage([] { InvariantText::ParseDouble("2.5x"); }, kBadInput);
    ExpectThrowsWithMessage([] { InvariantText::ParseFloat(""); }, kBadInput);
}

TEST(InvariantTextTest, BoolParsing) {
    for (const char* text : {"True", "true", " TRUE ", "tRuE\t"}) {
        bool value = false;
        EXPECT_TRUE(InvariantText::TryParseBool(text, value)) << text;
        EXPECT_TRUE(value) << text;
    }
    for (const char* text : {"False", "false", "\nFALSE"}) {
        bool value = true;
        EXPECT_TRUE(InvariantText::TryParseBool(text, value)) << text;
        EXPECT_FALSE(value) << text;
    }
    for (const char* text : {"", "yes", "1", "Tru", "True1", "T rue"}) {
        bool value = true;
        EXPECT_FALSE(InvariantText::TryParseBool(text, value)) << text;
        EXPECT_FALSE(value) << text;
    }
    ExpectThrowsWithMessage([] { InvariantText::ParseBool("yes"); },
                            "String 'yes' was not recognized as a valid Boolean.");
}

TEST(InvariantTextTest, InvariantCaseTouchesOnlyAscii) {
    EXPECT_EQ(InvariantText::ToUpperInvariant("abc-XYZ \xC3\xA9"), "ABC-XYZ \xC3\xA9");
    EXPECT_EQ(InvariantText::ToLowerInvariant("ABC-xyz"), "abc-xyz");
    EXPECT_TRUE(InvariantText::EqualsIgnoreCase("Player_One", "pLAYER_oNE"));
    EXPECT_FALSE(InvariantText::EqualsIgnoreCase("abc", "abd"));
    EXPECT_FALSE(InvariantText::EqualsIgnoreCase("abc", "ab"));
}
