/*
 * Checks a date and time type that counts ticks of 100 ns from the start of year 1 and carries a
 * kind: Unspecified, Utc or Local. Most tests run a table of cases through one operation and
 * compare with ExpectSame, which looks at ticks and kind together. The fixture pins the process's
 * time zone to Central Europe, and tests that need another zone switch it through zone_; since
 * conversion, formatting and the binary form read the zone when called, the order of switch and
 * call matters.
 */
#include "platform/text/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// POSIX zone rules, so the tests need no zone database and mean the same on every machine.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// POSIX offsets count hours west of UTC, so EST5 means UTC-5. Summer time runs from the second
// Sunday of March to the first Sunday of November.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
// The minus sign means east of UTC, so this is UTC+5:30. The half hour exercises the minutes of an
// offset, and there is no summer time.
constexpr const char* kIndia = "IST-5:30";
// A zone name made of a sign and digits has to stand in angle brackets. The zone is UTC+3 all
// year.
constexpr const char* kPlusThree = "<+03>-3";

// Pins the process's local zone and puts the previous one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The old value is copied into a string before Set runs, because the pointer from getenv
        // may no longer be valid after setenv.
        if (const char* old = std::getenv("TZ")) old_ = old;
        Set(tz);
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            // A variable that was not set is removed again. Setting it to an empty text would not
            // restore the earlier state, as an empty TZ can mean a different zone from a missing
            // one.
            unsetenv("TZ");
        }
        // The C library keeps the zone it has parsed, so it must be told to read the variable
        // again.
        tzset();
    }
    // A copy would restore the zone a second time, at a moment nobody expects, so copying is ruled
    // out.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    // Leaves old_ alone, so a test may switch zones as often as it likes and the destructor still
    // returns to the zone from before the constructor.
    void Set(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    // Empty when TZ was not set at all, which is different from holding an empty text.
    std::optional<std::string> old_;
};

// Local time is Central European unless a test switches the zone.
class DateTimeTest : public ::testing::Test {
protected:
    // Built anew for each test and destroyed after it, so a zone switched inside one test does not
    // reach the next.
    ScopedTimeZone zone_{kCentralEurope};
};

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0,
            DateTimeKind kind = DateTimeKind::Unspecified) {
    return DateTime(y, mo, d, h, mi, s, ms, kind);
}

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// The equality operator of DateTime compares ticks and ignores the kind, so both are checked here
// one by one. The round-trip text in the message shows the value down to the tick.
void ExpectSame(const DateTime& expected, const DateTime& actual, const std::string& what) {
    EXPECT_EQ(expected.Ticks(), actual.Ticks()) << what << ": got " << actual.ToString("o");
    EXPECT_EQ(expected.Kind(), actual.Kind()) << what;
}

// ---- Calendar ----

TEST_F(DateTimeTest, ComponentsOfKnownInstants) {
    struct Case {
        std::int64_t ticks;
        int y, mo, d, h, mi, s, ms;
        DayOfWeek dayOfWeek;
        int dayOfYear;
    };
    // In the third case the last seven digits, 1'234'567, are the ticks within the second: 123 ms
    // and 4567 ticks that no component reports. Its day of the year is 31 + 29 + 5 = 65, as 2024
    // is a leap year. The first and last rows are the two ends of the range.
    const Case cases[] = {
        {0, 1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {621'355'968'000'000'000, 1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
        {638'452'444'291'234'567, 2024, 3, 5, 14, 7, 9, 123, DayOfWeek::Tuesday, 65},
        {DateTime::MaxTicks, 9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        DateTime value(c.ticks);
        EXPECT_EQ(c.y, value.Year());
        EXPECT_EQ(c.mo, value.Month());
        EXPECT_EQ(c.d, value.Day());
        EXPECT_EQ(c.h, value.Hour());
        EXPECT_EQ(c.mi, value.Minute());
        EXPECT_EQ(c.s, value.Second());
        EXPECT_EQ(c.ms, value.Millisecond());
        EXPECT_EQ(c.dayOfWeek, value.DayOfWeek());
        EXPECT_EQ(c.dayOfYear, value.DayOfYear());
        // The component constructor lands on the same instant, to the millisecond.
        EXPECT_EQ(c.ticks - c.ticks % TimeSpan::TicksPerMillisecond,
                  At(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms).Ticks());
    }
    EXPECT_EQ(366, At(2024, 12, 31).DayOfYear());
    EXPECT_EQ(60, At(2024, 2, 29).DayOfYear());
    EXPECT_EQ(61, At(2023, 3, 2).DayOfYear());
}

TEST_F(DateTimeTest, DateAndTimeOfDayKeepTheKind) {
    DateTime value = At(2024, 3, 5, 14, 7, 9, 123, DateTimeKind::Utc);
    // Cutting off the time of day must not reset the kind to Unspecified, which the helper would
    // report.
    ExpectSame(Utc(2024, 3, 5), value.Date(), "date");
    EXPECT_EQ(TimeSpan(0, 14, 7, 9, 123), value.TimeOfDay());
}

TEST_F(DateTimeTest, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    };
    // A century year is a leap year only when 400 divides it: 2000 is one, 1900 and 2100 are not.
    // Years 1 and 9999 are the ends of the valid range.
    for (Case c :
         {Case{1, false}, Case{4, true}, Case{1900, false}, Case{2000, true}, Case{2023, false},
          Case{2024, true}, Case{2100, false}, Case{9996, true}, Case{9999, false}}) {
        EXPECT_EQ(c.leap, DateTime::IsLeapYear(c.year)) << c.year;
        EXPECT_EQ(c.leap ? 29 : 28, DateTime::DaysInMonth(c.year, 2)) << c.year;
    }
    EXPECT_EQ(31, DateTime::DaysInMonth(2023, 1));
    EXPECT_EQ(30, DateTime::DaysInMonth(2023, 4));
    EXPECT_EQ(31, DateTime::DaysInMonth(2023, 12));
    // Months and years outside the calendar are refused and not wrapped: month 13 does not turn
    // into January of the next year.
    EXPECT_THROW(DateTime::DaysInMonth(2024, 0), std::out_of_range);
    EXPECT_THROW(DateTime::DaysInMonth(2024, 13), std::out_of_range);
    EXPECT_THROW(DateTime::DaysInMonth(0, 1), std::out_of_range);
    EXPECT_THROW(DateTime::IsLeapYear(10000), std::out_of_range);
}

TEST_F(DateTimeTest, ConstructorsRejectUnrepresentableValues) {
    const std::string dateMessage =
        "Year, Month, and Day parameters describe an un-representable DateTime.";
    const std::string timeMessage =
        "Hour, Minute, and Second parameters describe an un-representable DateTime.";
    struct Case {
        int y, mo, d, h, mi, s;
        // Points at one of the two texts above, so a case states not just that the constructor
        // throws but which half of the input it blames.
        const std::string* message;
    };
    // Each row has a single bad half, date or time. 24:00:00 is refused and does not mean midnight
    // of the next day, and a leap second written as 60 is refused too.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0, &dateMessage}, {0, 1, 1, 0, 0, 0, &dateMessage},
        {10000, 1, 1, 0, 0, 0, &dateMessage}, {2024, 13, 1, 0, 0, 0, &dateMessage},
        {2024, 4, 31, 0, 0, 0, &dateMessage}, {2024, 1, 0, 0, 0, 0, &dateMessage},
        {2024, 1, 1, 24, 0, 0, &timeMessage}, {2024, 1, 1, 0, 60, 0, &timeMessage},
        {2024, 1, 1, 0, 0, 60, &timeMessage}, {2024, 1, 1, -1, 0, 0, &timeMessage},
    };
    for (const Case& c : cases) {
        try {
            DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s);
            // Reached only when the constructor accepted the values, which would otherwise let the
            // case pass in silence.
            ADD_FAILURE() << "no exception for " << c.y << "-" << c.mo << "-" << c.d << " " << c.h
                          << ":" << c.mi << ":" << c.s;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(*c.message, e.what());
        }
    }
    // Milliseconds run from 0 to 999; 1000 is not carried into the seconds.
    EXPECT_THROW(At(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(At(2024, 1, 1, 0, 0, 0, -1), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    // An invalid kind is reported with another exception type than a tick count out of range, so
    // callers can tell them apart.
    EXPECT_THROW(DateTime(0, static_cast<DateTimeKind>(3)), std::invalid_argument);
    EXPECT_EQ(0, DateTime::MinValue.Ticks());
    EXPECT_EQ(3'155'378'975'999'999'999, DateTime::MaxValue.Ticks());
    EXPECT_EQ(DateTimeKind::Unspecified, DateTime().Kind());
}

// ---- Arithmetic ----

TEST_F(DateTimeTest, AddMonthsAndYearsClampTheDay) {
    struct Case {
        DateTime start;
        int months;
        DateTime expected;
    };
    // The month moves first and the day is then cut to the length of the new month: 31 January
    // 2024 plus one month is 29 February, not 2 March. Going back 13 months from January 2024
    // crosses two year ends and lands in December 2022. Zero months leaves the 31st untouched.
    const Case cases[] = {
        {At(2024, 1, 31), 1, At(2024, 2, 29)},    {At(2023, 1, 31), 1, At(2023, 2, 28)},
        {At(2024, 3, 31), -1, At(2024, 2, 29)},   {At(2024, 5, 31), 1, At(2024, 6, 30)},
        {At(2024, 12, 15), 1, At(2025, 1, 15)},   {At(2024, 1, 15), -1, At(2023, 12, 15)},
        {At(2024, 1, 15), -13, At(2022, 12, 15)}, {At(2024, 1, 15), -12, At(2023, 1, 15)},
        {At(2024, 2, 29), 24, At(2026, 2, 28)},   {At(2024, 8, 31), 0, At(2024, 8, 31)},
    };
    for (const Case& c : cases) {
        ExpectSame(c.expected, c.start.AddMonths(c.months),
                   c.start.ToString("s") + " + " + std::to_string(c.months) + " months");
    }
    // Time of day and kind travel along.
    DateTime utc = At(2024, 1, 31, 10, 20, 30, 500, DateTimeKind::Utc);
    ExpectSame(At(2024, 2, 29, 10, 20, 30, 500, DateTimeKind::Utc), utc.AddMonths(1), "utc");

    // A year is added like twelve months, so 29 February becomes the 28th unless the target is a
    // leap year too, as 2028 is.
    ExpectSame(At(2025, 2, 28), At(2024, 2, 29).AddYears(1), "leap day + 1 year");
    ExpectSame(At(2028, 2, 29), At(2024, 2, 29).AddYears(4), "leap day + 4 years");
    ExpectSame(At(2023, 2, 28), At(2024, 2, 29).AddYears(-1), "leap day - 1 year");

    EXPECT_THROW(DateTime::MaxValue.AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddMonths(-1), std::out_of_range);
    // 120'001 months are one month more than 10'000 years, and 10'001 years back from 2024 lies
    // before year 1; both must throw instead of wrapping around.
    EXPECT_THROW(At(2024, 1, 1).AddMonths(120'001), std::out_of_range);
    EXPECT_THROW(At(9999, 1, 1).AddYears(1), std::out_of_range);
    EXPECT_THROW(At(2024, 1, 1).AddYears(-10'001), std::out_of_range);
}

TEST_F(DateTimeTest, FractionalAddsRoundToTheNearestTick) {
    // The start is Local so that the loop can see the kind survive. These adds work on ticks
    // without looking at the zone: 366 days are exactly 366 times 24 hours although summer time
    // begins and ends in between.
    const DateTime start = At(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);
    struct Case {
        DateTime result;
        std::int64_t ticks;
    };
    // One second is 10'000'000 ticks, so 1.23456789 s is 12'345'678.9 ticks and rounds to
    // 12'345'679. In milliseconds 0.00006 is 0.6 ticks and becomes 1. The negative twin becomes
    // -1, which the extra tick brings back to 0; cutting off the fraction would leave 1.
    const Case cases[] = {
        {start.AddSeconds(1.23456789), 12'345'679},
        {start.AddMilliseconds(0.00006), 1},
        {start.AddMilliseconds(-0.00006).AddTicks(1), 0},
        {start.AddMinutes(1.5), 90 * TimeSpan::TicksPerSecond},
        {start.AddHours(-0.25), -15 * TimeSpan::TicksPerMinute},
        {start.AddDays(-0.5), -12 * TimeSpan::TicksPerHour},
        {start.AddDays(366), 366 * TimeSpan::TicksPerDay},
        {start.AddTicks(-7), -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ticks, c.result.Ticks() - start.Ticks());
        EXPECT_EQ(DateTimeKind::Local, c.result.Kind());
    }
}

TEST_F(DateTimeTest, ArithmeticOutsideTheRangeThrows) {
    const std::string message =
        "The added or subtracted value results in an un-representable DateTime.";
    try {
        DateTime::MaxValue.AddTicks(1);
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(message, e.what());
    }
    // Adding nothing at the very end of the range is allowed, so the limit itself counts as valid.
    EXPECT_NO_THROW(DateTime::MaxValue.AddTicks(0));
    EXPECT_THROW(DateTime::MinValue.AddMilliseconds(-1), std::out_of_range);
    // This is exactly one tick below the minimum, the smallest step that can fail.
    EXPECT_THROW(DateTime::MinValue.AddSeconds(-0.0000001), std::out_of_range);
    // 1e10 days are about 8.6e21 ticks, more than 64 bits can hold, so the range has to be checked
    // before the number is turned into an integer.
    EXPECT_THROW(At(2024, 1, 1).AddDays(1e10), std::out_of_range);
    // NaN is neither below nor above a limit, so a check that only looks for values outside the
    // range would let it through.
    EXPECT_THROW(At(2024, 1, 1).AddSeconds(std::nan("")), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue + TimeSpan(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue - TimeSpan(1), std::out_of_range);
    // Taking away a negative span moves forward in time, here past the maximum.
    EXPECT_THROW(DateTime::MaxValue - TimeSpan::MinValue, std::out_of_range);
    // The difference of two dates is a signed span, and the full range fits into it in both
    // directions.
    EXPECT_EQ(TimeSpan(DateTime::MaxTicks), DateTime::MaxValue - DateTime::MinValue);
    EXPECT_EQ(TimeSpan(-DateTime::MaxTicks), DateTime::MinValue - DateTime::MaxValue);
    // Two days from 28 February 2024 pass over the leap day and arrive on 1 March; the next line
    // walks the same way back.
    ExpectSame(At(2024, 3, 1), At(2024, 2, 28) + TimeSpan(2, 0, 0, 0), "plus span");
    ExpectSame(At(2024, 2, 28), At(2024, 3, 1) - TimeSpan(2, 0, 0, 0), "minus span");
}

TEST_F(DateTimeTest, ComparisonsLookOnlyAtTicks) {
    // The same tick count with two kinds names two different moments in the pinned zone, yet the
    // values are equal and neither is smaller. Code that orders mixed kinds has to convert them
    // first.
    DateTime utc(1000, DateTimeKind::Utc);
    DateTime local(1000, DateTimeKind::Local);
    EXPECT_TRUE(utc == local);
    EXPECT_FALSE(utc < local);
    EXPECT_TRUE(DateTime(999, DateTimeKind::Local) < utc);
    EXPECT_TRUE(DateTime::MaxValue > DateTime::MinValue);
    // SpecifyKind changes the label and leaves the ticks alone, unlike ToLocalTime, which would
    // shift them by the offset.
    ExpectSame(DateTime(1000, DateTimeKind::Local), DateTime::SpecifyKind(utc, DateTimeKind::Local),
               "specify kind");
}

// ---- Time zones ----

TEST_F(DateTimeTest, ConversionsFollowTheOperatingSystemZone) {
    struct Case {
        DateTime input;
        DateTime expected;
        const char* what;
        // Chooses the method under test: ToLocalTime when true, ToUniversalTime when false.
        bool toLocal;
    };
    // An unspecified value is taken to be in the other form than the one asked for, so 12:00
    // becomes 13:00 when converted to local and 11:00 when converted to UTC. Both 00:30 and 01:30
    // UTC on 27 October show as 02:30 local, and 02:30 goes back as 01:30, so the first of the two
    // does not survive a round trip. At the low end, one hour before tick 0 is held at 0 and does
    // not throw.
    const Case cases[] = {
        {Utc(2024, 1, 15, 12), Local(2024, 1, 15, 13), "winter to local", true},
        {Utc(2024, 7, 15, 12), Local(2024, 7, 15, 14), "summer to local", true},
        {Local(2024, 7, 15, 14), Utc(2024, 7, 15, 12), "summer to utc", false},
        {At(2024, 1, 15, 12), Local(2024, 1, 15, 13), "unspecified reads as utc", true},
        {At(2024, 1, 15, 12), Utc(2024, 1, 15, 11), "unspecified reads as local", false},
        {Utc(2024, 1, 15, 12), Utc(2024, 1, 15, 12), "utc stays", false},
        {Local(2024, 1, 15, 12), Local(2024, 1, 15, 12), "local stays", true},
        // Around the change to summer time on 31 March and back on 27 October 2024.
        {Utc(2024, 3, 31, 0, 59, 59), Local(2024, 3, 31, 1, 59, 59), "before spring", true},
        {Utc(2024, 3, 31, 1), Local(2024, 3, 31, 3), "after spring", true},
        {Utc(2024, 10, 27, 0, 30), Local(2024, 10, 27, 2, 30), "first 02:30", true},
        {Utc(2024, 10, 27, 1, 30), Local(2024, 10, 27, 2, 30), "second 02:30", true},
        // A skipped or repeated wall time takes the standard offset.
        {Local(2024, 3, 31, 2, 30), Utc(2024, 3, 31, 1, 30), "skipped hour", false},
        {Local(2024, 10, 27, 2, 30), Utc(2024, 10, 27, 1, 30), "repeated hour", false},
        {Local(2024, 10, 27, 1, 59, 59), Utc(2024, 10, 26, 23, 59, 59), "before repeat", false},
        // Results beyond the range clamp.
        {DateTime::MinValue, DateTime(0, DateTimeKind::Utc), "clamp low", false},
        {DateTime::MaxValue, DateTime(DateTime::MaxTicks, DateTimeKind::Local), "clamp high", true},
    };
    for (const Case& c : cases) {
        ExpectSame(c.expected, c.toLocal ? c.input.ToLocalTime() : c.input.ToUniversalTime(),
                   c.what);
    }

    // Switching in the middle of the test shows that the offset is looked up at each conversion:
    // UTC-4 in July turns 16:00 into 12:00, UTC-5 in January turns 12:00 into 17:00.
    zone_.Set(kNewYork);
    ExpectSame(Local(2024, 7, 4, 12), Utc(2024, 7, 4, 16).ToLocalTime(), "new york summer");
    ExpectSame(Utc(2024, 1, 4, 17), Local(2024, 1, 4, 12).ToUniversalTime(), "new york winter");
}

TEST_F(DateTimeTest, NowAndTodayAreLocal) {
    // This zone has no summer time, so the expected gap of three hours holds on whatever day the
    // test runs.
    zone_.Set(kPlusThree);
    DateTime now = DateTime::Now();
    DateTime utc = DateTime::UtcNow();
    EXPECT_EQ(DateTimeKind::Local, now.Kind());
    EXPECT_EQ(DateTimeKind::Utc, utc.Kind());
    // Subtraction ignores the kinds, so the difference is the zone offset plus the time that
    // passed between the two clock reads. Ten seconds leave room for a slow machine.
    std::int64_t drift = (now - utc).Ticks() - 3 * TimeSpan::TicksPerHour;
    EXPECT_LT(std::llabs(drift), 10 * TimeSpan::TicksPerSecond);

    DateTime today = DateTime::Today();
    EXPECT_EQ(DateTimeKind::Local, today.Kind());
    EXPECT_EQ(TimeSpan::Zero, today.TimeOfDay());
    // The clock is read again after Today, so the difference cannot be negative unless the clock
    // is set back.
    TimeSpan sinceMidnight = DateTime::Now() - today;
    EXPECT_GE(sinceMidnight, TimeSpan::Zero);
    EXPECT_LT(sinceMidnight, TimeSpan(1, 0, 0, 0));
}

TEST_F(DateTimeTest, BinaryFormStoresKindAndUtcTicks) {
    DateTime unspecified = At(2024, 3, 5, 14, 7, 9);
    // An unspecified value has both top bits clear, so its binary form is just the tick count.
    EXPECT_EQ(unspecified.Ticks(), unspecified.ToBinary());
    DateTime utc = Utc(2024, 3, 5, 14, 7, 9);
    // Bit 62 marks UTC. The largest tick count is below that bit, so mark and ticks can share one
    // integer.
    EXPECT_EQ(static_cast<std::int64_t>(0x4000'0000'0000'0000ULL) | utc.Ticks(), utc.ToBinary());
    // Local values carry their UTC ticks.
    DateTime local = Local(2024, 7, 15, 14);
    // Bit 63 marks a local value. 14:00 in July is stored as 12:00 UTC, so the stored number
    // depends on the zone in force at the time of writing.
    EXPECT_EQ(static_cast<std::int64_t>(0x8000'0000'0000'0000ULL | Utc(2024, 7, 15, 12).Ticks()),
              local.ToBinary());

    const DateTime values[] = {
        unspecified,
        utc,
        local,
        Local(2024, 1, 15, 8, 30),
        DateTime::MinValue,
        DateTime::MaxValue,
        DateTime(0, DateTimeKind::Utc),
        DateTime(DateTime::MaxTicks, DateTimeKind::Utc),
        // The UTC ticks of these lie outside the range and take the spare bit patterns.
        DateTime(0, DateTimeKind::Local),
        DateTime(30 * TimeSpan::TicksPerMinute, DateTimeKind::Local),
        DateTime(DateTime::MaxTicks, DateTimeKind::Local),
    };
    // The zones lie on both sides of UTC, so both ends get tested: in Central Europe and India
    // local tick 0 falls before the range once converted to UTC, and in New York the largest local
    // value falls beyond it.
    for (const char* tz : {kCentralEurope, kNewYork, kIndia}) {
        zone_.Set(tz);
        for (const DateTime& value : values) {
            ExpectSame(value, DateTime::FromBinary(value.ToBinary()),
                       std::string(tz) + " " + value.ToString("o"));
        }
    }

    // A local value read in another zone shows that zone's wall clock.
    zone_.Set(kCentralEurope);
    // The number has to be taken before the zone changes, because ToBinary would otherwise use the
    // New York offset. The stored 12:00 UTC then reads as 08:00 there.
    std::int64_t written = local.ToBinary();
    zone_.Set(kNewYork);
    ExpectSame(Local(2024, 7, 15, 8), DateTime::FromBinary(written), "moved zone");

    // A tick count past the maximum has no meaning with the unspecified or UTC mark, so it is
    // refused and not clamped.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::invalid_argument);
    EXPECT_THROW(DateTime::FromBinary(static_cast<std::int64_t>(0x4000'0000'0000'0000ULL) |
                                      (DateTime::MaxTicks + 1)),
                 std::invalid_argument);
}

// ---- Text ----

TEST_F(DateTimeTest, FormatsCustomAndStandardPatterns) {
    // The three values differ in their fraction of a second: all seven digits used, one digit
    // followed by zeros, and none. That is what separates the f and F patterns below.
    const DateTime value = At(2024, 3, 5, 14, 7, 9, 123).AddTicks(4567);
    const DateTime half = At(2005, 7, 1, 9, 3, 4, 500);
    const DateTime whole = At(2005, 7, 1, 0, 0, 4);
    struct Case {
        DateTime value;
        const char* format;
        const char* expected;
    };
    // A lone letter is a standard format, and a percent sign makes it a custom one: "d" gives
    // 03/05/2024 but "%d" gives 5. The f digits are fixed, while F drops trailing zeros and, if
    // nothing remains, the point before them, even a quoted one. For an unspecified value K writes
    // nothing while z still shows the local offset. "U" converts to UTC first, 12:00 in July
    // giving 10:00, whereas "u" and "R" add their Z or GMT without converting.
    const Case cases[] = {
        {value, "dd-MM-yy_HH.mm.ss", "05-03-24_14.07.09"},
        {value, "ddd, dd MMM yyyy HH:mm:ss 'GMT'", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {value, "d/M/y H:m:s", "5/3/24 14:7:9"},
        {value, "dddd MMMM", "Tuesday March"},
        {value, "h:mm tt", "2:07 PM"},
        {value, "hh t", "02 P"},
        {whole, "hh:mm tt", "12:00 AM"},
        {At(2024, 1, 1, 12), "h tt", "12 PM"},
        {value, "%d", "5"},
        {value, "%M", "3"},
        {value, "%H", "14"},
        {value, "%y", "24"},
        {value, "ff", "12"},
        {value, "fff", "123"},
        {value, "fffffff", "1234567"},
        {value, "FFFFFFF", "1234567"},
        {half, "ss.FFF", "04.5"},
        {half, "ss.fff", "04.500"},
        {whole, "ss.FFF", "04"},
        {whole, "HH:mm:ss'.'FFFFFFF", "00:00:04"},
        {At(1, 1, 1), "yyyy", "0001"},
        {At(2005, 1, 1), "yy", "05"},
        {At(2005, 1, 1), "%y", "5"},
        {value, "yyyyy", "02024"},
        {value, "gg", "A.D."},
        {value, "'Day' d \\d \"at\" HH\\h", "Day 5 d at 14h"},
        {value, "'it\\'s' HH", "it's 14"},
        {value, "%K", ""},
        {value, "%z", "+1"},
        {value, "zz", "+01"},
        {value, "zzz", "+01:00"},
        {Local(2024, 7, 1, 12), "zzz K", "+02:00 +02:00"},
        {Utc(2024, 7, 1, 12), "zzz K", "+00:00 Z"},
        {value, "d", "03/05/2024"},
        {value, "D", "Tuesday, 05 March 2024"},
        {value, "f", "Tuesday, 05 March 2024 14:07"},
        {value, "F", "Tuesday, 05 March 2024 14:07:09"},
        {value, "g", "03/05/2024 14:07"},
        {value, "G", "03/05/2024 14:07:09"},
        {value, "m", "March 05"},
        {value, "M", "March 05"},
        {value, "o", "2024-03-05T14:07:09.1234567"},
        {DateTime::SpecifyKind(value, DateTimeKind::Utc), "O", "2024-03-05T14:07:09.1234567Z"},
        {DateTime::SpecifyKind(value, DateTimeKind::Local), "o",
         "2024-03-05T14:07:09.1234567+01:00"},
        {value, "R", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {value, "r", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {value, "s", "2024-03-05T14:07:09"},
        {value, "t", "14:07"},
        {value, "T", "14:07:09"},
        {value, "u", "2024-03-05 14:07:09Z"},
        {Local(2024, 7, 1, 12), "U", "Monday, 01 July 2024 10:00:00"},
        {value, "y", "2024 March"},
        {value, "", "03/05/2024 14:07:09"},
        {DateTime::MinValue, "o", "0001-01-01T00:00:00.0000000"},
        {DateTime::MaxValue, "o", "9999-12-31T23:59:59.9999999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, c.value.ToString(c.format)) << "format " << c.format;
    }
    // With no argument the text is the same as for "G" or for an empty format.
    EXPECT_EQ("03/05/2024 14:07:09", value.ToString());
}

TEST_F(DateTimeTest, OffsetsFollowTheZone) {
    struct Case {
        const char* tz;
        DateTime value;
        const char* expected;
    };
    // A single z shows whole hours, so India's +05:30 shortens to +5. In the last row the value is
    // unspecified: z still takes the zone's offset, but K stays empty, which leaves the blank at
    // the end.
    const Case cases[] = {
        {kNewYork, Local(2024, 1, 10, 9), "-05:00 -5 -05:00"},
        {kNewYork, Local(2024, 7, 10, 9), "-04:00 -4 -04:00"},
        {kIndia, Local(2024, 1, 10, 9), "+05:30 +5 +05:30"},
        {kIndia, At(2024, 1, 10, 9), "+05:30 +5 "},
    };
    for (const Case& c : cases) {
        // The zone must be set before ToString, as the offset is looked up while formatting and is
        // not stored in the value.
        zone_.Set(c.tz);
        EXPECT_EQ(c.expected, c.value.ToString("zzz z K")) << c.tz;
    }
}

TEST_F(DateTimeTest, BadFormatsThrow) {
    const DateTime value = At(2024, 3, 5);
    // K and z are valid inside longer patterns but are not standard formats, so they fail when
    // they stand alone. Eight digits exceed the seven a tick can provide. The rest are cut short:
    // an open quote, an escape with nothing after it, and a percent sign with no letter.
    for (const char* format : {"x", "K", "z", "ffffffff", "FFFFFFFF", "'open", "HH\\", "%", "%%"}) {
        EXPECT_THROW(value.ToString(format), std::invalid_argument) << format;
    }
}

TEST_F(DateTimeTest, ParseExactReadsCustomAndStandardPatterns) {
    using S = DateTimeStyles;
    // The quoted GMT is plain text to be matched and says nothing about the zone, so without a
    // style the result stays unspecified.
    const char* rfc = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
    struct Case {
        const char* text;
        const char* format;
        DateTimeStyles styles;
        // Empty when the parse has to fail.
        std::optional<DateTime> expected;
    };
    // Names match in either case, but quoted text must match exactly, so "gmt" fails; a weekday
    // that contradicts the date fails as well. Two-digit years up to 49 fall in the 2000s and 50
    // falls in 1950. FFF takes up to three digits and may be missing along with its point, while
    // fff needs all three. With an offset, 14:07 +05:30 is 08:37 UTC, or 09:37 local when no
    // adjustment is asked for. A result past the year 9999 is a failure here, whereas ToLocalTime
    // clamps it.
    const Case cases[] = {
        {"05-03-24_14.07.09", "dd-MM-yy_HH.mm.ss", S::None, At(2024, 3, 5, 14, 7, 9)},
        {"Tue, 05 Mar 2024 14:07:09 GMT", rfc, S::None, At(2024, 3, 5, 14, 7, 9)},
        {"tue, 05 MAR 2024 14:07:09 GMT", rfc, S::None, At(2024, 3, 5, 14, 7, 9)},
        {"Tue, 05 Mar 2024 14:07:09 GMT", rfc, S::AssumeUniversal | S::AdjustToUniversal,
         Utc(2024, 3, 5, 14, 7, 9)},
        {"Tue, 05 Mar 2024 14:07:09 GMT", rfc, S::AssumeUniversal, Local(2024, 3, 5, 15, 7, 9)},
        {"Tue, 05 Mar 2024 14:07:09 GMT", "r", S::None, At(2024, 3, 5, 14, 7, 9)},
        {"Wed, 05 Mar 2024 14:07:09 GMT", rfc, S::None, std::nullopt},
        {"Tue,  05 Mar 2024 14:07:09 GMT", rfc, S::None, std::nullopt},
        {" Tue, 05 Mar 2024 14:07:09 GMT", rfc, S::None, std::nullopt},
        {"Tue, 05 Mar 2024 14:07:09 GMT ", rfc, S::None, std::nullopt},
        {"Tue, 05 Mar 2024 14:07:09 gmt", rfc, S::None, std::nullopt},
        {"Tue, 5 Mar 2024 14:07:09 GMT", rfc, S::None, std::nullopt},
        {"5-3-24", "d-M-yy", S::None, At(2024, 3, 5)},
        {"01/01/49", "dd/MM/yy", S::None, At(2049, 1, 1)},
        {"01/01/50", "dd/MM/yy", S::None, At(1950, 1, 1)},
        {"March 5, 2024", "MMMM d, yyyy", S::None, At(2024, 3, 5)},
        {"Mar 5, 2024", "MMMM d, yyyy", S::None, std::nullopt},
        {"Day 5 of 3 2024", "'Day' d 'of' M yyyy", S::None, At(2024, 3, 5)},
        {"2024", "yyyy", S::None, At(2024, 1, 1)},
        {"24", "yyyy", S::None, std::nullopt},
        {"2024-02-30", "yyyy-MM-dd", S::None, std::nullopt},
        {"0000-01-01", "yyyy-MM-dd", S::None, std::nullopt},
        {"2024-03-05x", "yyyy-MM-dd", S::None, std::nullopt},
        {"", "yyyy", S::None, std::nullopt},
        {"2024-03-05", "", S::None, std::nullopt},
        {"2024-03-05 14:07:09", "yyyy-MM-dd HH:mm:ss.FFF", S::None, At(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05 14:07:09.5", "yyyy-MM-dd HH:mm:ss.FFF", S::None,
         At(2024, 3, 5, 14, 7, 9, 500)},
        {"2024-03-05 14:07:09.1234", "yyyy-MM-dd HH:mm:ss.FFF", S::None, std::nullopt},
        {"2024-03-05 14:07:09.12", "yyyy-MM-dd HH:mm:ss.fff", S::None, std::nullopt},
        {"2024-03-05 2:07 pm", "yyyy-MM-dd h:mm tt", S::None, At(2024, 3, 5, 14, 7)},
        {"2024-03-05 12:30 AM", "yyyy-MM-dd hh:mm tt", S::None, At(2024, 3, 5, 0, 30)},
        {"2024-03-05 02 P", "yyyy-MM-dd hh t", S::None, At(2024, 3, 5, 14)},
        {"2024-03-05 02:07", "yyyy-MM-dd hh:mm", S::None, At(2024, 3, 5, 2, 7)},
        {"2024-03-05 13:07 PM", "yyyy-MM-dd h:mm tt", S::None, std::nullopt},
        {"2024-03-05 14:07 AM", "yyyy-MM-dd HH:mm tt", S::None, std::nullopt},
        {"2024-03-05 14:07 +05:30", "yyyy-MM-dd HH:mm zzz", S::AdjustToUniversal,
         Utc(2024, 3, 5, 8, 37)},
        {"2024-03-05 14:07 -3", "yyyy-MM-dd HH:mm z", S::AdjustToUniversal, Utc(2024, 3, 5, 17, 7)},
        {"2024-03-05 14:07 +0530", "yyyy-MM-dd HH:mm zzz", S::None, Local(2024, 3, 5, 9, 37)},
        {"2024-03-05 14:07 +05:60", "yyyy-MM-dd HH:mm zzz", S::None, std::nullopt},
        {"2024-03-05 14:07:09", "yyyy-MM-dd HH:mm:ss", S::AssumeLocal, Local(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05 14:07:09", "yyyy-MM-dd HH:mm:ss", S::AssumeLocal | S::AdjustToUniversal,
         Utc(2024, 3, 5, 13, 7, 9)},
        {"2024-03-05T14:07:09Z", "yyyy-MM-ddTHH:mm:ssK", S::RoundtripKind,
         Utc(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05T14:07:09", "yyyy-MM-ddTHH:mm:ssK", S::None, At(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05 14:07:09Z", "u", S::None, At(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05 14:07:09Z", "yyyy-MM-dd HH:mm:ssZ", S::AdjustToUniversal,
         Utc(2024, 3, 5, 14, 7, 9)},
        {"03/05/2024 14:07:09", "G", S::None, At(2024, 3, 5, 14, 7, 9)},
        {"Tuesday, 05 March 2024", "D", S::None, At(2024, 3, 5)},
        {"9999-12-31 23:59 -01:00", "yyyy-MM-dd HH:mm zzz", S::AdjustToUniversal, std::nullopt},
        {"2024-03-05", "x", S::None, std::nullopt},
    };
    for (const Case& c : cases) {
        // Starts from an odd value so that a failed parse can be seen to reset it to the minimum
        // instead of leaving it as it was.
        DateTime parsed(12345);
        bool ok = DateTime::TryParseExact(c.text, c.format, c.styles, parsed);
        std::string what = std::string("'") + c.text + "' as '" + c.format + "'";
        // Has to stop the test on a mismatch, since the branch below reads the expected value and
        // that would be empty.
        ASSERT_EQ(c.expected.has_value(), ok) << what;
        if (ok) {
            ExpectSame(*c.expected, parsed, what);
        } else {
            ExpectSame(DateTime::MinValue, parsed, what);
        }
    }
}

TEST_F(DateTimeTest, RoundTripFormConvertsItsOffset) {
    using S = DateTimeStyles;
    struct Case {
        const char* text;
        DateTimeStyles styles;
        DateTime expected;
    };
    // 14:07 at +02:00 is 12:07 UTC and so 13:07 in the pinned winter zone. RoundtripKind keeps a Z
    // as UTC, but a numeric offset still ends up as local time, because the value has no place to
    // store the offset itself.
    const Case cases[] = {
        {"2024-03-05T14:07:09.1234567Z", S::None, Local(2024, 3, 5, 15, 7, 9)},
        {"2024-03-05T14:07:09.1234567Z", S::RoundtripKind, Utc(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05T14:07:09.1234567Z", S::AdjustToUniversal, Utc(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05T14:07:09.1234567+02:00", S::None, Local(2024, 3, 5, 13, 7, 9)},
        {"2024-03-05T14:07:09.1234567+02:00", S::RoundtripKind, Local(2024, 3, 5, 13, 7, 9)},
        {"2024-03-05T14:07:09.1234567", S::RoundtripKind, At(2024, 3, 5, 14, 7, 9)},
    };
    for (const Case& c : cases) {
        // The table gives whole seconds only; the seven digits of the fraction, the same in each
        // text, are added here as ticks.
        ExpectSame(c.expected.AddTicks(1234567), DateTime::ParseExact(c.text, "o", c.styles),
                   c.text);
    }

    // Each kind survives being written and read back.
    const DateTime values[] = {
        At(2024, 3, 5, 14, 7, 9, 123).AddTicks(4567), At(2024, 7, 1, 0, 0, 0, 1, DateTimeKind::Utc),
        At(2024, 7, 1, 23, 59, 59, 999, DateTimeKind::Local), Local(2024, 12, 24, 18)};
    for (const DateTime& value : values) {
        std::string text = value.ToString("o");
        // RoundtripKind is needed for the UTC value: without it the Z would be converted and the
        // result would come back as local. The next line checks that Parse recognises the same
        // text without being told the format.
        ExpectSame(value, DateTime::ParseExact(text, "o", S::RoundtripKind), text);
        ExpectSame(value, DateTime::Parse(text, S::RoundtripKind), text);
    }
}

TEST_F(DateTimeTest, ParseReadsTheCommonForms) {
    using S = DateTimeStyles;
    struct Case {
        const char* text;
        DateTimeStyles styles;
        std::optional<DateTime> expected;
    };
    // Dates with slashes are read month first, so 03/05 is 5 March, and 13/05 fails instead of
    // being tried the other way round. Blanks around the text are skipped, which ParseExact
    // refuses without a style. A text that names its zone comes back as local time, so 08:12:31
    // GMT in November reads as 09:12:31; one without a zone stays unspecified.
    const Case cases[] = {
        // The form the key-value helpers write, and its date-only sibling.
        {"03/05/2024 14:07:09", S::None, At(2024, 3, 5, 14, 7, 9)},
        {"03/05/2024", S::None, At(2024, 3, 5)},
        {"3/5/2024 2:07:09 PM", S::None, At(2024, 3, 5, 14, 7, 9)},
        {"3/5/2024 14:07", S::None, At(2024, 3, 5, 14, 7)},
        {"  2024-03-05T14:07:09.5  ", S::None, At(2024, 3, 5, 14, 7, 9, 500)},
        {"2024-03-05T14:07:09.1234567Z", S::None, Local(2024, 3, 5, 15, 7, 9).AddTicks(1234567)},
        {"2024-03-05T14:07:09+02:00", S::None, Local(2024, 3, 5, 13, 7, 9)},
        {"2024-03-05T14:07", S::None, At(2024, 3, 5, 14, 7)},
        {"2024-03-05 14:07:09Z", S::None, Local(2024, 3, 5, 15, 7, 9)},
        {"2024-03-05", S::None, At(2024, 3, 5)},
        // RFC 1123 is UTC and arrives as local time.
        {"Tue, 15 Nov 1994 08:12:31 GMT", S::None, Local(1994, 11, 15, 9, 12, 31)},
        {"Tue, 15 Nov 1994 08:12:31 GMT", S::AdjustToUniversal, Utc(1994, 11, 15, 8, 12, 31)},
        {"Mon, 15 Nov 1994 08:12:31 GMT", S::None, std::nullopt},
        {"13/05/2024", S::None, std::nullopt},
        {"02/30/2024", S::None, std::nullopt},
        {"not a date", S::None, std::nullopt},
        {"", S::None, std::nullopt},
    };
    for (const Case& c : cases) {
        DateTime parsed(12345);
        bool ok = DateTime::TryParse(c.text, c.styles, parsed);
        // Both outcomes are compared before the expected value is read, as a row that must fail
        // has none.
        ASSERT_EQ(c.expected.has_value(), ok) << "'" << c.text << "'";
        if (ok) ExpectSame(*c.expected, parsed, c.text);
    }
    // The default text reads back to the second.
    DateTime value = At(2024, 12, 31, 23, 59, 58);
    ExpectSame(value, DateTime::Parse(value.ToString()), "default form");
}

TEST_F(DateTimeTest, ParseFailuresThrowOnlyFromTheThrowingForms) {
    try {
        // The month comes first in this form, and there is no month 31.
        DateTime::Parse("31/12/2024");
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ("String was not recognized as a valid DateTime.", e.what());
    }
    EXPECT_THROW(DateTime::ParseExact("2024-03-05", "dd-MM-yyyy"), std::invalid_argument);
    DateTime result;
    // The text fits the format, so the exception can come only from the two styles that contradict
    // each other. Even the Try form throws for that: false is kept for text that cannot be read.
    EXPECT_THROW(
        DateTime::TryParseExact(
            "2024", "yyyy", DateTimeStyles::AssumeLocal | DateTimeStyles::AssumeUniversal, result),
        std::invalid_argument);
    // Keeping the kind found in the text and assuming local time exclude each other too, and
    // TryParse refuses the pair in the same way.
    EXPECT_THROW(
        DateTime::TryParse("2024-03-05",
                           DateTimeStyles::RoundtripKind | DateTimeStyles::AssumeLocal, result),
        std::invalid_argument);
}

}  // namespace
}  // namespace platform
