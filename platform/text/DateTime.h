#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/text/TimeSpan.h"

namespace platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// Parse options, with the runtime's flag values.
enum class DateTimeStyles {
    None = 0,
    AdjustToUniversal = 16,
    AssumeLocal = 32,
    AssumeUniversal = 64,
    RoundtripKind = 128,
};

constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr DateTimeStyles operator&(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<int>(a) & static_cast<int>(b));
}

const char* DateTimeKindName(DateTimeKind kind);
// English day names, as the enumeration prints.
const char* DayOfWeekName(DayOfWeek day);

// A point in time: ticks of 100 ns since 0001-01-01 00:00:00 in the proleptic Gregorian
// calendar, plus whether it is UTC, local or unspecified. Local time is the operating
// system's time zone (TZ); a change to TZ counts from the next conversion. Text is always in
// the invariant culture with English names.
class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    static const DateTime MinValue;
    static const DateTime MaxValue;

    constexpr DateTime() = default;
    // Out-of-range arguments throw std::out_of_range with the runtime's messages.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    // The clock that Now, UtcNow and Today read: the system's, or one a test sets (it gives
    // UTC time; Now converts it to local time). None restores the system's.
    static void SetUtcNowSource(std::function<DateTime()> source);

    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const {
        return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
    }
    platform::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Results outside MinValue..MaxValue throw std::out_of_range. Fractions of a unit are
    // rounded to the nearest tick.
    DateTime Add(TimeSpan value) const;
    DateTime Subtract(TimeSpan value) const;
    TimeSpan Subtract(DateTime value) const;
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the resulting month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Unspecified counts as local here, as in the runtime; results out of range clamp to
    // MinValue or MaxValue.
    DateTime ToUniversalTime() const;
    // Unspecified counts as UTC here.
    DateTime ToLocalTime() const;
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    // The runtime's 64-bit form: the kind in the top two bits; local values store their UTC
    // ticks, so they read back as local time in the reading machine's zone.
    std::int64_t ToBinary() const;
    // Throws std::invalid_argument when the ticks are out of range.
    static DateTime FromBinary(std::int64_t data);

    // "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // A standard format letter (d D f F g G m M o O r R s t T u U y Y) or a custom format.
    // A bad format throws std::invalid_argument.
    std::string ToString(std::string_view format) const;

    // The text must match the format in full, white space included. Names match without
    // regard to case. Parse failures give false, or std::invalid_argument from ParseExact.
    static DateTime ParseExact(std::string_view text, std::string_view format,
                               DateTimeStyles styles = DateTimeStyles::None);
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result);
    static bool TryParseExact(std::string_view text, std::string_view format, DateTimeStyles styles,
                              DateTime& result);

    // Reads the round-trip form ("o", also without fraction or offset, and with a blank in
    // place of 'T'), a plain "yyyy-MM-dd", the invariant "M/d/yyyy[ H:mm[:ss[.fffffff]][ tt]]"
    // and RFC 1123 ("ddd, dd MMM yyyy HH:mm:ss GMT"), with surrounding white space. A text
    // with an offset or GMT becomes local time unless the styles say otherwise.
    static DateTime Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    static bool TryParse(std::string_view text, DateTime& result);
    static bool TryParse(std::string_view text, DateTimeStyles styles, DateTime& result);

    // Only the ticks count; the kind is ignored, as in the runtime.
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const {
        return ticks_ <=> other.ticks_;
    }

private:
    struct Raw {};
    constexpr DateTime(Raw, std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{DateTime::Raw{}, 0, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::MaxValue{DateTime::Raw{}, DateTime::MaxTicks,
                                             DateTimeKind::Unspecified};

DateTime operator+(DateTime value, TimeSpan span);
DateTime operator-(DateTime value, TimeSpan span);
TimeSpan operator-(DateTime a, DateTime b);

}  // namespace platform
