/*
 * Converts between signed tick counts, time components, floating-point amounts and text. Results
 * are checked against the int64 range before they become a span. Floating-point factories and
 * scaling meet in FromDoubleTicks, which rounds and rejects what does not fit. Formatting splits
 * the unsigned magnitude into days, clock and fraction, either in a standard form or through
 * FormatCustom. Parsing goes through ParseSpan, whose result code Parse turns into exceptions and
 * TryParse into a bool.
 */
#include "platform/text/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

constexpr const char* kTooLong = "TimeSpan overflowed because the duration is too long.";
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadText = "String was not recognized as a valid TimeSpan.";
constexpr const char* kElementTooLarge =
    "The TimeSpan could not be parsed because at least one of the numeric components is out of "
    "range or contains too many digits.";

// Division truncates towards zero, so a total within these limits can be multiplied back into
// ticks without overflow. The largest count of whole milliseconds is 922'337'203'685'477.
constexpr std::int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;
constexpr std::int64_t kMinMilliseconds = INT64_MIN / TimeSpan::TicksPerMillisecond;
constexpr std::int64_t kMaxSeconds = INT64_MAX / TimeSpan::TicksPerSecond;
constexpr std::int64_t kMinSeconds = INT64_MIN / TimeSpan::TicksPerSecond;

// The magnitude of the span; MinValue has no int64 counterpart.
std::uint64_t Magnitude(std::int64_t ticks) {
    // Subtracting in unsigned arithmetic turns INT64_MIN into 2^63, where negating the signed
    // value would overflow.
    return ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
}

// Digits come out lowest first, so they are buffered and copied in reverse after the zero padding.
// The do loop gives zero its one digit. minDigits pads but does not cut: 123 with 2 stays "123".
// The buffer has room for the 20 digits of the largest uint64.
void AppendDigits(std::string& out, std::uint64_t value, int minDigits) {
    char buffer[24];
    int n = 0;
    do {
        buffer[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n; i < minDigits; ++i) out.push_back('0');
    while (n > 0) out.push_back(buffer[--n]);
}

// The fraction of a second as `digits` digits, trailing zeros cut when `trim` is set.
void AppendFraction(std::string& out, std::uint64_t fractionTicks, int digits, bool trim) {
    // Surplus digits are cut, not rounded: 1'234'567 ticks at three digits become 123.
    for (int i = digits; i < 7; ++i) fractionTicks /= 10;
    int effective = digits;
    // Each zero removed also lowers the width, so the leading zeros stay right: 500 ticks at seven
    // digits shrink to 5 with width 5, written "00005". A zero fraction writes nothing.
    if (trim) {
        while (effective > 0 && fractionTicks % 10 == 0) {
            fractionTicks /= 10;
            --effective;
        }
        if (effective == 0) return;
    }
    AppendDigits(out, fractionTicks, effective);
}

int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

// Appends the text inside a quoted literal; returns the number of format characters used.
std::size_t AppendQuoted(std::string& out, std::string_view format, std::size_t pos) {
    // The count returned covers both quotes, so the caller lands just past the literal. A literal
    // that reaches the end of the format without its closing quote is refused.
    char quote = format[pos];
    std::size_t i = pos + 1;
    while (i < format.size()) {
        char ch = format[i++];
        if (ch == quote) return i - pos;
        // A backslash takes the next character as it is, which is how the enclosing quote itself
        // can appear in the literal.
        if (ch == '\\') {
            if (i >= format.size()) throw std::invalid_argument(kBadFormat);
            out.push_back(format[i++]);
        } else {
            out.push_back(ch);
        }
    }
    throw std::invalid_argument(kBadFormat);
}

// Walks the format one token at a time; each case sets how many characters it used. Text already
// appended to out stays there when a later token throws.
void FormatCustom(std::string& out, std::int64_t ticks, std::string_view format) {
    std::uint64_t magnitude = Magnitude(ticks);
    std::uint64_t days = magnitude / TimeSpan::TicksPerDay;
    std::uint64_t time = magnitude % TimeSpan::TicksPerDay;
    // No modulo is needed here, because time is less than one day and the hours stay within 0 to
    // 23.
    std::uint64_t hours = time / TimeSpan::TicksPerHour;
    std::uint64_t minutes = time / TimeSpan::TicksPerMinute % 60;
    std::uint64_t seconds = time / TimeSpan::TicksPerSecond % 60;
    std::uint64_t fraction = time % TimeSpan::TicksPerSecond;

    std::size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        std::size_t used = 1;
        switch (ch) {
            case 'h':
            case 'm':
            case 's': {
                int n = RepeatCount(format, i);
                if (n > 2) throw std::invalid_argument(kBadFormat);
                AppendDigits(out, ch == 'h' ? hours : ch == 'm' ? minutes : seconds, n);
                used = n;
                break;
            }
            case 'f':
            case 'F': {
                int n = RepeatCount(format, i);
                if (n > 7) throw std::invalid_argument(kBadFormat);
                AppendFraction(out, fraction, n, ch == 'F');
                used = n;
                break;
            }
            case 'd': {
                int n = RepeatCount(format, i);
                if (n > 8) throw std::invalid_argument(kBadFormat);
                // The run length is only a minimum width, so "dd" prints 123 days in full as
                // "123".
                AppendDigits(out, days, n);
                used = n;
                break;
            }
            case '\'':
            case '"':
                used = AppendQuoted(out, format, i);
                break;
            case '%':
                if (i + 1 >= format.size() || format[i + 1] == '%') {
                    throw std::invalid_argument(kBadFormat);
                }
                // Formats the one following character on its own, so "%h" can ask for bare hours
                // although "h" alone is refused by ToString. Since "%%" is rejected above, the
                // recursion goes one level deep. In "%hh" the second h is a separate token, and
                // five hours give "55".
                FormatCustom(out, ticks, format.substr(i + 1, 1));
                used = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) throw std::invalid_argument(kBadFormat);
                out.push_back(format[i + 1]);
                used = 2;
                break;
            // A bare ':' or '.' ends up here too, so hours and minutes are written as hh\:mm.
            default:
                // Unlike date formats, every literal must be quoted or escaped.
                throw std::invalid_argument(kBadFormat);
        }
        i += used;
    }
}

TimeSpan FromDoubleTicks(double ticks) {
    // Zero ticks times infinity, or divided by zero, give NaN though neither operand was one, so
    // the callers' own checks are not enough.
    if (std::isnan(ticks)) {
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    }
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    ticks = std::round(ticks);
    // 2^63 is the first double past the range; INT64_MAX itself rounds up to it.
    if (ticks == 9223372036854775808.0) return TimeSpan::MaxValue;
    // The bounds differ because -2^63 is a valid tick count and 2^63 is not. Infinities fail here
    // as well, before the cast, which is undefined for values outside int64.
    if (!(ticks < 9223372036854775808.0 && ticks >= -9223372036854775808.0)) {
        throw std::overflow_error(kTooLong);
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Multiplies by the ticks per unit before rounding, so fractions of a unit count: 1.5 days give
// 1'296'000'000'000 ticks.
TimeSpan Interval(double value, std::int64_t scale) {
    if (std::isnan(value)) {
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    }
    return FromDoubleTicks(value * static_cast<double>(scale));
}

// Keeps malformed text apart from numbers out of range, so that Parse can choose its exception.
enum class ParseResult { Ok, BadFormat, Overflow };

struct Reader {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // The NUL at the end matches no separator, so callers can test for one without a bounds check.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Take(char ch) {
        if (Peek() != ch) return false;
        ++pos;
        return true;
    }
    void SkipWhite() {
        while (!AtEnd() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' ||
                            text[pos] == '\n' || text[pos] == '\v' || text[pos] == '\f')) {
            ++pos;
        }
    }
    // Reads a run of digits; `digits` is how many were read. Values saturate, so a huge
    // component still reads as out of range.
    bool Number(std::uint64_t& value, int& digits) {
        value = 0;
        digits = 0;
        while (!AtEnd() && text[pos] >= '0' && text[pos] <= '9') {
            // Growth stops once the value reaches 10^11, so it stays below 10^12 and cannot wrap.
            // The digit count keeps running, which lets ParseSpan notice a fraction that is too
            // long.
            if (value < 100'000'000'000ULL)
                value = value * 10 + static_cast<unsigned>(text[pos] - '0');
            ++digits;
            ++pos;
        }
        return digits > 0;
    }
};

// Collects the numbers and, separately, the separators between them; the separator string then
// decides what each number means. The result is written only on success.
ParseResult ParseSpan(std::string_view text, TimeSpan& result) {
    Reader r{text};
    r.SkipWhite();
    bool negative = r.Take('-');

    // Up to five numbers separated by '.' and ':' in one of the accepted shapes.
    std::uint64_t values[5] = {};
    int digits[5] = {};
    std::string shape;
    int count = 0;
    while (true) {
        // A number must follow the sign and each separator, so "1:", "1::2" and "- 1" are
        // malformed.
        if (!r.Number(values[count], digits[count])) return ParseResult::BadFormat;
        ++count;
        // Stopping at five keeps the index inside both arrays. Anything after the fifth number
        // fails the end check below.
        if (count == 5 || (r.Peek() != ':' && r.Peek() != '.')) break;
        shape.push_back(r.Peek());
        ++r.pos;
    }
    r.SkipWhite();
    if (!r.AtEnd()) return ParseResult::BadFormat;

    std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    int fractionDigits = 0;
    // A lone number means days, so "5" is five days. "1.02:03:04.5" has the shape ".::." and reads
    // as days, hours, minutes, seconds and fraction, while "1:02" is hours and minutes.
    if (shape.empty()) {
        days = values[0];
    } else if (shape == ":" || shape == "::" || shape == "::.") {
        hours = values[0];
        minutes = values[1];
        if (count > 2) seconds = values[2];
    } else if (shape == ".:" || shape == ".::" || shape == ".::." || shape == ":::" ||
               shape == ":::.") {
        days = values[0];
        hours = values[1];
        minutes = values[2];
        if (count > 3) seconds = values[3];
    } else {
        return ParseResult::BadFormat;
    }
    // In the shapes accepted above, a final point can only introduce the fraction. The days point
    // in ".:" or ".::" comes first and does not match.
    if (!shape.empty() && shape.back() == '.') {
        fraction = values[count - 1];
        fractionDigits = digits[count - 1];
    }

    // Components do not carry over: "24:00" is out of range, not one day. Bounding them first also
    // keeps the sum below from wrapping in uint64. The day limit is only a coarse test;
    // 10675199.03:00:00 passes it and is caught by the check on the magnitude.
    if (days > 10'675'199 || hours > 23 || minutes > 59 || seconds > 59 || fractionDigits > 7) {
        return ParseResult::Overflow;
    }
    // Scales by the number of digits read, not by the value: ".5" becomes 5'000'000 ticks and
    // ".05" becomes 500'000.
    for (int i = fractionDigits; i < 7; ++i) fraction *= 10;
    std::uint64_t magnitude = days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                              minutes * TimeSpan::TicksPerMinute +
                              seconds * TimeSpan::TicksPerSecond + fraction;
    // The negative side reaches one tick further, so the text of MinValue can be read back.
    std::uint64_t limit = negative ? 0x8000'0000'0000'0000ULL : 0x7FFF'FFFF'FFFF'FFFFULL;
    if (magnitude > limit) return ParseResult::Overflow;
    // Negated while still unsigned, because a magnitude of 2^63 has no positive int64 form.
    result = TimeSpan(negative ? static_cast<std::int64_t>(0 - magnitude)
                               : static_cast<std::int64_t>(magnitude));
    return ParseResult::Ok;
}

}  // namespace

// Components need not stay within clock ranges and may be negative: 0, 90, 0 is an hour and a
// half. Only the total is checked.
TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    std::int64_t total =
        static_cast<std::int64_t>(hours) * 3600 + static_cast<std::int64_t>(minutes) * 60 + seconds;
    if (total > kMaxSeconds || total < kMinSeconds) throw std::out_of_range(kTooLong);
    ticks_ = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : TimeSpan(days, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Widening comes before the multiplication, as the products do not fit in int. Even the
    // largest int of days is about 1.9 * 10^17 milliseconds, so the sum cannot overflow int64
    // before it is checked.
    std::int64_t total =
        (static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
         static_cast<std::int64_t>(minutes) * 60 + seconds) *
            1000 +
        milliseconds;
    if (total > kMaxMilliseconds || total < kMinMilliseconds) throw std::out_of_range(kTooLong);
    ticks_ = total * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, TicksPerMillisecond);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    std::int64_t sum;
    // The builtin reports overflow without performing an undefined signed addition.
    if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) throw std::overflow_error(kTooLong);
    return TimeSpan(sum);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t difference;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) {
        throw std::overflow_error(kTooLong);
    }
    return TimeSpan(difference);
}

TimeSpan TimeSpan::Duration() const {
    // INT64_MIN is the one value whose negation does not fit, so it is refused before the sign is
    // changed.
    if (ticks_ == INT64_MIN) {
        throw std::overflow_error(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
            "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    }
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == INT64_MIN) {
        throw std::overflow_error(
            "Negating the minimum value of a twos complement number is invalid.");
    }
    return TimeSpan(-ticks_);
}

std::string TimeSpan::ToString() const {
    return ToString("c");
}

// For 1 day, 2 hours and 3 minutes "c" gives "1.02:03:00", "g" gives "1:2:03:00" and "G" gives
// "1:02:03:00.0000000". Working on the magnitude lets MinValue print too, with the sign written
// separately.
std::string TimeSpan::ToString(std::string_view format) const {
    std::string out;
    std::uint64_t magnitude = Magnitude(ticks_);
    std::uint64_t days = magnitude / TicksPerDay;
    std::uint64_t time = magnitude % TicksPerDay;
    std::uint64_t fraction = time % TicksPerSecond;
    auto appendClock = [&](int hourDigits) {
        AppendDigits(out, time / TicksPerHour, hourDigits);
        out.push_back(':');
        AppendDigits(out, time / TicksPerMinute % 60, 2);
        out.push_back(':');
        AppendDigits(out, time / TicksPerSecond % 60, 2);
    };

    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (ticks_ < 0) out.push_back('-');
        if (days != 0) {
            AppendDigits(out, days, 1);
            out.push_back('.');
        }
        appendClock(2);
        // A fraction is written with all seven digits or not at all: half a second is ".5000000"
        // here and ".5" under "g".
        if (fraction != 0) {
            out.push_back('.');
            AppendFraction(out, fraction, 7, false);
        }
        return out;
    }
    if (format == "g") {
        if (ticks_ < 0) out.push_back('-');
        if (days != 0) {
            AppendDigits(out, days, 1);
            out.push_back(':');
        }
        appendClock(1);
        if (fraction != 0) {
            out.push_back('.');
            AppendFraction(out, fraction, 7, true);
        }
        return out;
    }
    if (format == "G") {
        if (ticks_ < 0) out.push_back('-');
        AppendDigits(out, days, 1);
        out.push_back(':');
        appendClock(2);
        out.push_back('.');
        AppendFraction(out, fraction, 7, false);
        return out;
    }
    // Any other single letter is an unknown standard format, not a custom one.
    if (format.size() == 1) throw std::invalid_argument(kBadFormat);
    FormatCustom(out, ticks_, format);
    return out;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    TimeSpan result;
    switch (ParseSpan(text, result)) {
        case ParseResult::Ok:
            return result;
        case ParseResult::Overflow:
            throw std::overflow_error(kElementTooLarge);
        case ParseResult::BadFormat:
            break;
    }
    throw std::invalid_argument(kBadText);
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
    // As the runtime does, a failed parse leaves zero in the result.
    result = Zero;
    // ParseSpan leaves its argument alone on failure, so the zero set above stands.
    return ParseSpan(text, result) == ParseResult::Ok;
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    return a.Add(b);
}
TimeSpan operator-(TimeSpan a, TimeSpan b) {
    return a.Subtract(b);
}
TimeSpan operator-(TimeSpan value) {
    return value.Negate();
}

TimeSpan operator*(TimeSpan value, double factor) {
    if (std::isnan(factor)) {
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    }
    // A double holds tick counts exactly only up to 2^53, about 28 years, so longer spans may lose
    // single ticks even with a factor of 1.
    return FromDoubleTicks(static_cast<double>(value.Ticks()) * factor);
}

TimeSpan operator*(double factor, TimeSpan value) {
    return value * factor;
}

TimeSpan operator/(TimeSpan value, double divisor) {
    if (std::isnan(divisor)) {
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    }
    // A zero divisor turns a nonzero span into infinity and ends in std::overflow_error; a zero
    // span gives NaN and std::invalid_argument.
    return FromDoubleTicks(static_cast<double>(value.Ticks()) / divisor);
}

// The ratio of two spans is a plain number: 90 minutes over one hour is 1.5. Dividing by Zero does
// not throw but gives an infinity, or NaN for Zero over Zero.
double operator/(TimeSpan a, TimeSpan b) {
    return static_cast<double>(a.Ticks()) / static_cast<double>(b.Ticks());
}

}  // namespace platform
