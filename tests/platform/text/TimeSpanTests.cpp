/*
 * Pins down TimeSpan, a signed 64-bit count of ticks of 100 ns, from construction through
 * arithmetic to text and back. Most tests walk a table of cases and compare ticks, components or
 * strings. The failure checks name exact exception types: constructors throw std::out_of_range,
 * while the From functions and the operators throw std::overflow_error. The last test ties
 * formatting and parsing together by reading back what ToString wrote.
 */
#include "platform/text/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

TEST(TimeSpanTest, ComponentsAndConstantText) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
        const char* text;
    };
    // Components carry the sign of the span and are normalised: three arguments are hours, minutes
    // and seconds, so 25 hours read as 1 day and 1 hour. Milliseconds are cut, not rounded: the
    // last 4775807 ticks of MaxValue give 477.
    const Case cases[] = {
        {TimeSpan::Zero, 0, 0, 0, 0, 0, "00:00:00"},
        {TimeSpan(1, 2, 3, 4, 500), 1, 2, 3, 4, 500, "1.02:03:04.5000000"},
        {TimeSpan(0, 0, -1), 0, 0, 0, -1, 0, "-00:00:01"},
        {TimeSpan(-1, -2, -3, -4, -5), -1, -2, -3, -4, -5, "-1.02:03:04.0050000"},
        {TimeSpan::FromTicks(1), 0, 0, 0, 0, 0, "00:00:00.0000001"},
        {TimeSpan::FromTicks(-1), 0, 0, 0, 0, 0, "-00:00:00.0000001"},
        {TimeSpan(25, 0, 0), 1, 1, 0, 0, 0, "1.01:00:00"},
        {TimeSpan(0, 90, 0), 0, 1, 30, 0, 0, "01:30:00"},
        {TimeSpan(2, 0, 0, 0), 2, 0, 0, 0, 0, "2.00:00:00"},
        {TimeSpan::MaxValue, 10675199, 2, 48, 5, 477, "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue, -10675199, -2, -48, -5, -477, "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.days, c.span.Days());
        EXPECT_EQ(c.hours, c.span.Hours());
        EXPECT_EQ(c.minutes, c.span.Minutes());
        EXPECT_EQ(c.seconds, c.span.Seconds());
        EXPECT_EQ(c.milliseconds, c.span.Milliseconds());
        EXPECT_EQ(c.text, c.span.ToString());
        EXPECT_EQ(c.text, c.span.ToString("c"));
    }
}

// Totals express the whole span in one unit, fraction included, where the components give only
// their own part. One day and 12 hours is 1.5 days or 36 hours, and -1500 ticks at 10,000 to a
// millisecond is -0.15 ms.
TEST(TimeSpanTest, Totals) {
    TimeSpan span(1, 12, 0, 0);
    EXPECT_DOUBLE_EQ(1.5, span.TotalDays());
    EXPECT_DOUBLE_EQ(36.0, span.TotalHours());
    EXPECT_DOUBLE_EQ(2160.0, span.TotalMinutes());
    EXPECT_DOUBLE_EQ(129600.0, span.TotalSeconds());
    EXPECT_DOUBLE_EQ(129600000.0, span.TotalMilliseconds());
    EXPECT_DOUBLE_EQ(-0.15, TimeSpan::FromTicks(-1500).TotalMilliseconds());
}

TEST(TimeSpanTest, ConstructorsRejectTooLongDurations) {
    EXPECT_NO_THROW(TimeSpan(10675199, 2, 48, 5, 477));
    // The range ends 4,775,807 ticks into this second. 477 ms needs 4,770,000 and fits; 478 ms
    // needs 4,780,000 and does not.
    EXPECT_THROW(TimeSpan(10675199, 2, 48, 5, 478), std::out_of_range);
    EXPECT_THROW(TimeSpan(10675200, 0, 0, 0), std::out_of_range);
    EXPECT_THROW(TimeSpan(-10675200, 0, 0, 0), std::out_of_range);
    // The sum in seconds, about 7.9e12, still fits in 64 bits, but ten million ticks to the second
    // takes it past the range. The check therefore has to come before or during the scaling to
    // ticks.
    EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, INT32_MAX), std::out_of_range);
}

TEST(TimeSpanTest, FromUnitsRoundsToTheNearestTick) {
    struct Case {
        TimeSpan span;
        std::int64_t ticks;
    };
    // Expected ticks come from rounding the exact product: 1.23456789 s is 12,345,678.9 ticks and
    // becomes 12,345,679, 0.00006 ms is 0.6 of a tick and becomes 1, and 1e-12 hours is 0.036 of a
    // tick and becomes 0.
    const Case cases[] = {
        {TimeSpan::FromSeconds(1.5), 15'000'000},
        {TimeSpan::FromSeconds(1.23456789), 12'345'679},
        {TimeSpan::FromMilliseconds(0.00006), 1},
        {TimeSpan::FromMilliseconds(-0.00006), -1},
        {TimeSpan::FromMinutes(-1.5), -90 * TimeSpan::TicksPerSecond},
        {TimeSpan::FromHours(1e-12), 0},
        {TimeSpan::FromDays(-0.5), -12 * TimeSpan::TicksPerHour},
        {TimeSpan::FromDays(10675199), 10675199 * TimeSpan::TicksPerDay},
        // INT64_MAX ticks is not a double; the nearest one is the first past the range.
        {TimeSpan::FromMilliseconds(922337203685477.5807), INT64_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(c.ticks, c.span.Ticks());

    // EXPECT_THROW sees only the type, so the message is checked by hand; ADD_FAILURE covers the
    // path where nothing is thrown.
    try {
        TimeSpan::FromDays(10675200);
        ADD_FAILURE() << "no exception";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ("TimeSpan overflowed because the duration is too long.", e.what());
    }
    EXPECT_THROW(TimeSpan::FromSeconds(-1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromHours(INFINITY), std::overflow_error);
    // NaN has no place on either side of the range, so it is reported as a bad argument and not as
    // an overflow.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
}

TEST(TimeSpanTest, ArithmeticAndItsOverflows) {
    TimeSpan a(0, 1, 30, 0);
    TimeSpan b(0, 0, 45, 0);
    EXPECT_EQ(TimeSpan(0, 2, 15, 0), a + b);
    EXPECT_EQ(TimeSpan(0, 0, 45, 0), a - b);
    EXPECT_EQ(TimeSpan(0, -1, -30, 0), -a);
    EXPECT_EQ(TimeSpan(0, -1, -30, 0), a.Negate());
    EXPECT_EQ(a, (-a).Duration());
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(-a < TimeSpan::Zero);
    EXPECT_EQ(TimeSpan(0, 0, 0, 2, 500), TimeSpan(0, 0, 10) / 4.0);
    // Three ticks halved are 1.5, and the result is 2, so division rounds where an integer cast
    // would cut to 1.
    EXPECT_EQ(TimeSpan(2), TimeSpan(3) / 2.0);
    EXPECT_EQ(TimeSpan(0, 0, 25), 2.5 * TimeSpan(0, 0, 10));
    // Dividing by another span gives a plain ratio, 90 minutes over 45, and not a span.
    EXPECT_DOUBLE_EQ(2.0, a / b);

    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), std::overflow_error);
    // The range has one more tick below zero than above it, so MinValue has no positive
    // counterpart, and both negation and Duration must refuse it. MaxValue can be negated and
    // lands one tick above MinValue.
    EXPECT_THROW(-TimeSpan::MinValue, std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), std::overflow_error);
    EXPECT_THROW(TimeSpan::MaxValue * 2.0, std::overflow_error);
    EXPECT_EQ(TimeSpan(-INT64_MAX), -TimeSpan::MaxValue);
}

TEST(TimeSpanTest, FormatsStandardAndCustomPatterns) {
    // 789 ms is 7,890,000 ticks, and 1234 more give the fraction .7891234, with seven different
    // digits in which a lost or moved one shows.
    const TimeSpan span = TimeSpan(3, 4, 5, 6, 789) + TimeSpan(1234);
    const TimeSpan shortSpan(0, 0, 1, 30);
    struct Case {
        TimeSpan span;
        const char* format;
        const char* expected;
    };
    // A lone letter is looked up as a standard format, so a single custom specifier needs the %
    // prefix. An empty format means "c". F drops trailing zeros but leaves the literal before it,
    // hence "30." when there is no fraction.
    const Case cases[] = {
        {span, "hh\\:mm\\:ss", "04:05:06"},
        {span, "mm\\:ss", "05:06"},
        {span, "%d", "3"},
        {span, "dd", "03"},
        {span, "dddddddd", "00000003"},
        {span, "%h", "4"},
        {span, "fff", "789"},
        {span, "ffffff", "789123"},
        {span, "FFFFFFF", "7891234"},
        {span, "d\\.hh\\:mm", "3.04:05"},
        {span, "'T-'hh", "T-04"},
        {span, "c", "3.04:05:06.7891234"},
        {span, "", "3.04:05:06.7891234"},
        {span, "g", "3:4:05:06.7891234"},
        {span, "G", "3:04:05:06.7891234"},
        // Custom patterns print magnitudes; only the standard ones carry the sign.
        {-span, "hh\\:mm\\:ss", "04:05:06"},
        {-span, "c", "-3.04:05:06.7891234"},
        {-span, "g", "-3:4:05:06.7891234"},
        {shortSpan, "g", "0:01:30"},
        {shortSpan, "G", "0:00:01:30.0000000"},
        {shortSpan, "ss\\.FF", "30."},
        {TimeSpan(0, 0, 0, 1, 500), "%s\\.FF", "1.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, c.span.ToString(c.format)) << "format " << c.format;
    }
    // Refused in turn: an unescaped separator, two lone letters that are no standard format, runs
    // longer than their specifier allows, an open quote, and a % or backslash with nothing after
    // it.
    for (const char* bad :
         {"hh:mm", "d", "x", "hhh", "ddddddddd", "ffffffff", "'open", "%", "hh\\"}) {
        EXPECT_THROW(span.ToString(bad), std::invalid_argument) << bad;
    }
}

TEST(TimeSpanTest, ParseReadsTheConstantAndGeneralForms) {
    struct Case {
        const char* text;
        std::optional<TimeSpan> expected;
    };
    // The number of parts decides their meaning: one is days, two are hours and minutes, three are
    // hours, minutes and seconds, and a fourth in front is days. A dot after the first number also
    // makes it days, but then hours and minutes must follow, so "1.2" fails.
    const Case cases[] = {
        {"00:00:00", TimeSpan::Zero},
        {"1.02:03:04.5000000", TimeSpan(1, 2, 3, 4, 500)},
        {"-00:00:01", TimeSpan(0, 0, -1)},
        {"  12:30  ", TimeSpan(12, 30, 0)},
        {"5", TimeSpan(5, 0, 0, 0)},
        {"-5", TimeSpan(-5, 0, 0, 0)},
        {"1:2", TimeSpan(1, 2, 0)},
        {"1:02:03.5", TimeSpan(0, 1, 2, 3, 500)},
        {"0:00:00.0000001", TimeSpan(1)},
        {"1.02:03", TimeSpan(1, 2, 3, 0)},
        {"1:02:03:04", TimeSpan(1, 2, 3, 4)},
        {"1:02:03:04.25", TimeSpan(1, 2, 3, 4, 250)},
        {"10675199.02:48:05.4775807", TimeSpan::MaxValue},
        {"-10675199.02:48:05.4775808", TimeSpan::MinValue},
        {"10675199.02:48:05.4775808", std::nullopt},
        {"10675200", std::nullopt},
        {"24:00:00", std::nullopt},
        {"00:60:00", std::nullopt},
        {"00:00:60", std::nullopt},
        {"00:00:00.12345678", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1:", std::nullopt},
        {"1.2", std::nullopt},
        {"--1", std::nullopt},
        {"1:02:03.5.6", std::nullopt},
        {"1:02 x", std::nullopt},
    };
    for (const Case& c : cases) {
        // The 42 ticks would show up if a failed parse left its output alone: on failure TryParse
        // must set it to Zero.
        TimeSpan parsed(42);
        bool ok = TimeSpan::TryParse(c.text, parsed);
        ASSERT_EQ(c.expected.has_value(), ok) << "'" << c.text << "'";
        EXPECT_EQ(c.expected.value_or(TimeSpan::Zero), parsed) << "'" << c.text << "'";
    }
    EXPECT_THROW(TimeSpan::Parse("abc"), std::invalid_argument);
    // Text of the right shape with a part out of range, such as hour 24, raises a different
    // exception from text that cannot be read at all.
    EXPECT_THROW(TimeSpan::Parse("24:00:00"), std::overflow_error);
}

TEST(TimeSpanTest, ConstantTextReadsBack) {
    // MinValue matters most here: a parser that built the positive magnitude first and negated it
    // afterwards would overflow by one tick.
    const TimeSpan spans[] = {
        TimeSpan::Zero,        TimeSpan::MinValue,
        TimeSpan::MaxValue,    TimeSpan(1),
        TimeSpan(-1),          TimeSpan(0, 23, 59, 59, 999),
        TimeSpan(-3, 0, 0, 0), TimeSpan(12, 0, 0, 0) + TimeSpan(7),
    };
    for (const TimeSpan& span : spans) {
        EXPECT_EQ(span, TimeSpan::Parse(span.ToString())) << span.ToString();
        EXPECT_EQ(span, TimeSpan::Parse(span.ToString("g"))) << span.ToString("g");
    }
}

}  // namespace
}  // namespace platform
