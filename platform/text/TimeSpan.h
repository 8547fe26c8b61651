#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A signed length of time in ticks of 100 ns, with the managed class library's arithmetic,
// range checks and text forms (always the invariant culture).
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // The component constructors throw std::out_of_range when the total does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds);

    // Rounded to the nearest tick; std::overflow_error out of range, std::invalid_argument
    // for NaN.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Components truncate towards zero, so a negative span has negative components.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const {
        return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
    }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // These throw std::overflow_error for results outside the range (MinValue has no
    // positive counterpart).
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Duration() const;
    TimeSpan Negate() const;

    // The constant form "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    // "c", "t", "T" (constant), "g" ("[-][d:]h:mm:ss[.FFFFFFF]"), "G"
    // ("[-]d:hh:mm:ss.fffffff"), or a custom format of d..dddddddd, h, hh, m, mm, s, ss,
    // f..fffffff, F..FFFFFFF, quoted literals, '\' escapes and the '%' prefix. Custom formats
    // print magnitudes without a sign. A bad format throws std::invalid_argument.
    std::string ToString(std::string_view format) const;

    // Accepts "[ws][-]d[ws]" and "[ws][-][d.]h:m[:s[.f]][ws]" (the constant form among them) and
    // "[-]d:h:m:s[.f]". Parse throws std::invalid_argument for a malformed text and
    // std::overflow_error for a component out of range.
    static TimeSpan Parse(std::string_view text);
    static bool TryParse(std::string_view text, TimeSpan& result);

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

TimeSpan operator+(TimeSpan a, TimeSpan b);
TimeSpan operator-(TimeSpan a, TimeSpan b);
TimeSpan operator-(TimeSpan value);
inline TimeSpan operator+(TimeSpan value) {
    return value;
}
// Scaling rounds to the nearest tick, as the runtime does.
TimeSpan operator*(TimeSpan value, double factor);
TimeSpan operator*(double factor, TimeSpan value);
TimeSpan operator/(TimeSpan value, double divisor);
double operator/(TimeSpan a, TimeSpan b);

}  // namespace platform
