/*
 * Implements a date and time as one count of 100-nanosecond ticks from 0001-01-01 plus a kind.
 * Calendar fields come from splitting the count into days, and zone offsets from the operating
 * system's local time rules. Formatting expands a one-letter format into a pattern that
 * FormatCustom walks; parsing walks the same pattern language in ParseByFormat, gathers fields in
 * Parts, and Compose checks them and applies the zone. Arithmetic throws when it would leave years
 * 1 to 9999, while zone conversions stop at the ends. The current time can be replaced through one
 * shared source.
 */
#include "platform/text/DateTime.h"

#include <date/date.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

constexpr std::int64_t kTicksPerMillisecond = TimeSpan::TicksPerMillisecond;
constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t kTicksPerMinute = TimeSpan::TicksPerMinute;
constexpr std::int64_t kTicksPerHour = TimeSpan::TicksPerHour;
constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// 1970-01-01 as ticks: 719,162 days of 864,000,000,000 ticks each.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// Days from 0001-01-01 to 10000-01-01, which bounds every Add.
constexpr std::int64_t kDaysTo10000 = 3'652'059;

// ToBinary keeps the kind in the top two bits and the ticks in the 62 below; no flag means
// Unspecified. The largest tick count stays under 2^62, so the two do not overlap.
constexpr std::uint64_t kUtcFlag = 0x4000'0000'0000'0000ULL;
constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
// One more than kTicksMask. ToBinary adds it to negative UTC ticks and FromBinary takes it off
// again.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;

// Two-digit years up to this one's last two digits belong to its century.
constexpr int kTwoDigitYearMax = 2049;

constexpr const char* kBadYearMonthDay =
    "Year, Month, and Day parameters describe an un-representable DateTime.";
constexpr const char* kBadHourMinuteSecond =
    "Hour, Minute, and Second parameters describe an un-representable DateTime.";
constexpr const char* kBadArithmetic =
    "The added or subtracted value results in an un-representable DateTime.";
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadText = "String was not recognized as a valid DateTime.";

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbreviations[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Day 0 of the tick count; conversions between days and calendar dates go through it.
constexpr date::sys_days kEpoch = date::sys_days(date::year(1) / 1 / 1);

// C++ division cuts toward zero, which would put a moment half a second before 1970 into second 0.
// Rounding down gives second -1, as the zone lookup needs.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

date::year_month_day CivilFromTicks(std::int64_t ticks) {
    return date::year_month_day(kEpoch + date::days(ticks / kTicksPerDay));
}

// Does not check the date, so callers pass a valid one. 0001-01-01 gives 0 and 0001-02-01 gives
// 31.
std::int64_t DaysFromCivil(int year, int month, int day) {
    date::year_month_day ymd{date::year(year), date::month(static_cast<unsigned>(month)),
                             date::day(static_cast<unsigned>(day))};
    return (date::sys_days(ymd) - kEpoch).count();
}

bool LeapYear(int year) {
    return date::year(year).is_leap();
}

// The month indexes the table, so it must already lie in 1 to 12.
int MonthLength(int year, int month) {
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : kLengths[month - 1];
}

bool ValidDate(int year, int month, int day) {
    // The order matters: the month is tested before MonthLength uses it as an index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= MonthLength(year, month);
}

bool ValidTime(int hour, int minute, int second) {
    // Second 60 is refused, so leap seconds cannot be expressed.
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::int64_t DateToTicks(int year, int month, int day) {
    if (!ValidDate(year, month, day)) throw std::out_of_range(kBadYearMonthDay);
    return DaysFromCivil(year, month, day) * kTicksPerDay;
}

std::int64_t TimeToTicks(int hour, int minute, int second) {
    if (!ValidTime(hour, minute, second)) throw std::out_of_range(kBadHourMinuteSecond);
    // 01:02:03 is 3,723 seconds, or 37,230,000,000 ticks.
    return hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond;
}

DateTimeKind CheckedKind(DateTimeKind kind) {
    // A cast can give the enum a value outside its names, so the kind is tested even though it is
    // typed.
    if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc &&
        kind != DateTimeKind::Local) {
        throw std::invalid_argument("Invalid DateTimeKind value.");
    }
    return kind;
}

// Lets zone conversions near the ends of the range stop there instead of throwing: the first
// moment of year 1, read as local time east of UTC, converts to itself.
std::int64_t Clamp(std::int64_t ticks) {
    return ticks < DateTime::MinTicks   ? DateTime::MinTicks
           : ticks > DateTime::MaxTicks ? DateTime::MaxTicks
                                        : ticks;
}

// ---- The operating system's time zone ----

struct ZoneOffset {
    // Added to UTC to get local time: two hours ahead is 72,000,000,000.
    std::int64_t ticks;
    bool daylight;
};

ZoneOffset OffsetAtUnixSeconds(std::int64_t seconds) {
    // localtime_r need not look at TZ again by itself; tzset makes a changed TZ count.
    tzset();
    time_t t = static_cast<time_t>(seconds);
    struct tm parts {};
    // A time the system cannot convert counts as UTC without daylight saving.
    if (localtime_r(&t, &parts) == nullptr) return {0, false};
    return {static_cast<std::int64_t>(parts.tm_gmtoff) * kTicksPerSecond, parts.tm_isdst > 0};
}

// Rounds down to whole seconds, so ticks before 1970 are looked up in the second that contains
// them.
ZoneOffset OffsetFromUtc(std::int64_t utcTicks) {
    return OffsetAtUnixSeconds(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
}

// The offset that applies to a local wall-clock time. Like the runtime, a time repeated when
// the clocks go back, or skipped when they go forward, gets the standard offset.
std::int64_t OffsetForLocal(std::int64_t localTicks) {
    // The wall clock is first read as if it were UTC. That misses the true instant by the zone's
    // offset, so the lookups one day either side supply the offsets before and after a nearby
    // change.
    std::int64_t local = FloorDiv(localTicks - kUnixEpochTicks, kTicksPerSecond);
    const ZoneOffset candidates[] = {OffsetAtUnixSeconds(local - 86400), OffsetAtUnixSeconds(local),
                                     OffsetAtUnixSeconds(local + 86400)};
    const ZoneOffset* best = nullptr;
    for (const ZoneOffset& c : candidates) {
        // An offset fits if the instant it implies really has that offset. When clocks go back
        // from +2 to +1 at 03:00, 02:30 happens twice and both offsets fit; the standard +1 then
        // replaces the daylight one.
        if (OffsetAtUnixSeconds(local - c.ticks / kTicksPerSecond).ticks != c.ticks) continue;
        if (best == nullptr || (best->daylight && !c.daylight)) best = &c;
    }
    if (best != nullptr) return best->ticks;
    // Reached when no offset fits, as for a skipped time. If clocks jump from 02:00 at +1 to 03:00
    // at +2, then 02:30 implies an instant on the wrong side of the change either way, and the
    // standard +1 is taken.
    for (const ZoneOffset& c : candidates) {
        if (!c.daylight) return c.ticks;
    }
    return candidates[1].ticks;
}

// ---- Formatting ----

void AppendDigits(std::string& out, std::int64_t value, int minDigits) {
    // Digits come out last first, so they are collected here and emitted backwards; 64 bits need
    // at most 20. The value must not be negative. The width is a minimum: 7 at width 2 gives "07",
    // while 2024 at width 2 stays "2024".
    char buffer[24];
    int n = 0;
    std::uint64_t v = static_cast<std::uint64_t>(value);
    do {
        buffer[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = n; i < minDigits; ++i) out.push_back('0');
    while (n > 0) out.push_back(buffer[--n]);
}

// The run length is the specifier's width: "yyyy-MM" at position 0 gives 4.
int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

// Reads a quoted literal (with '\' escapes inside) starting at the quote; returns the number
// of format characters used, or 0 when the closing quote is missing.
std::size_t ReadQuoted(std::string_view format, std::size_t pos, std::string& literal) {
    // The count covers both quotes, so 'T' returns 3 and yields T. Even an empty literal uses 2,
    // which leaves 0 free to mean failure.
    char quote = format[pos];
    std::size_t i = pos + 1;
    while (i < format.size()) {
        char ch = format[i++];
        if (ch == quote) return i - pos;
        if (ch == '\\') {
            // A backslash as the last character escapes nothing and leaves the quote open.
            if (i >= format.size()) return 0;
            literal.push_back(format[i++]);
        } else {
            literal.push_back(ch);
        }
    }
    return 0;
}

// The custom pattern behind a standard format letter, or null for an unknown letter.
const char* StandardPattern(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        // Seven fraction digits keep every tick, and K adds the zone, so the text can be read back
        // to the same instant.
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        // Same pattern as 'F'. The UTC part is done by the callers: ToString converts first, and
        // TryParseWith marks the text as UTC.
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return nullptr;
    }
}

// The length is the number of z letters. Five and a half hours ahead prints "+5", "+05" or
// "+05:30" for one, two or three; the short forms leave the minutes out. Zero gets a plus sign.
void AppendOffset(std::string& out, std::int64_t offsetTicks, int length) {
    out.push_back(offsetTicks >= 0 ? '+' : '-');
    std::int64_t magnitude = offsetTicks >= 0 ? offsetTicks : -offsetTicks;
    AppendDigits(out, magnitude / kTicksPerHour, length <= 1 ? 1 : 2);
    if (length >= 3) {
        out.push_back(':');
        AppendDigits(out, magnitude / kTicksPerMinute % 60, 2);
    }
}

// Works through the pattern in runs of one repeated letter, where the run length picks the width
// or the name form. The variable used says how much of the pattern a step consumed; cases that do
// not work in runs set it themselves. Output is appended, which lets the '%' case call this again.
void FormatCustom(std::string& out, const DateTime& value, std::string_view format) {
    const std::int64_t ticks = value.Ticks();
    const date::year_month_day ymd = CivilFromTicks(ticks);
    const int year = static_cast<int>(ymd.year());
    const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const int hour = value.Hour();

    std::size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        int n = RepeatCount(format, i);
        std::size_t used = static_cast<std::size_t>(n);
        switch (ch) {
            case 'g':
                out += "A.D.";
                break;
            case 'h':
                // On the 12-hour clock hours 0 and 12 both print as 12, and 13 prints as 1.
                AppendDigits(out, hour % 12 == 0 ? 12 : hour % 12, n < 2 ? 1 : 2);
                break;
            case 'H':
                AppendDigits(out, hour, n < 2 ? 1 : 2);
                break;
            case 'm':
                AppendDigits(out, value.Minute(), n < 2 ? 1 : 2);
                break;
            case 's':
                AppendDigits(out, value.Second(), n < 2 ? 1 : 2);
                break;
            case 'f':
            case 'F': {
                // A tick is a ten-millionth of a second, so there are no digits past the seventh.
                if (n > 7) throw std::invalid_argument(kBadFormat);
                std::int64_t fraction = ticks % kTicksPerSecond;
                // Cuts, and does not round, to the width: 0.1239 seconds is 1,239,000 ticks, and
                // "fff" divides four times to leave 123.
                for (int k = n; k < 7; ++k) fraction /= 10;
                int digits = n;
                if (ch == 'F') {
                    // Counting the digits down along with the zeros keeps leading zeros right:
                    // 0.050 under "FFF" becomes 5 with two digits left and prints "05".
                    while (digits > 0 && fraction % 10 == 0) {
                        fraction /= 10;
                        --digits;
                    }
                }
                if (digits > 0) {
                    AppendDigits(out, fraction, digits);
                } else if (!out.empty() && out.back() == '.') {
                    // An all-zero optional fraction takes its decimal point with it.
                    out.pop_back();
                }
                break;
            }
            case 't':
                if (n == 1) {
                    out.push_back(hour < 12 ? 'A' : 'P');
                } else {
                    out += hour < 12 ? "AM" : "PM";
                }
                break;
            case 'd':
                if (n <= 2) {
                    AppendDigits(out, day, n);
                } else {
                    // The table starts at Sunday, matching the number DayOfWeek gives for it, 0.
                    int dow = static_cast<int>(value.DayOfWeek());
                    out += n == 3 ? kDayAbbreviations[dow] : kDayNames[dow];
                }
                break;
            case 'M':
                if (n <= 2) {
                    AppendDigits(out, month, n);
                } else {
                    out += n == 3 ? kMonthAbbreviations[month - 1] : kMonthNames[month - 1];
                }
                break;
            case 'y':
                // The year 2005 prints as "5" for y, "05" for yy and "2005" for yyyy.
                if (n <= 2) {
                    AppendDigits(out, year % 100, n);
                } else {
                    AppendDigits(out, year, n);
                }
                break;
            case 'z': {
                // An unspecified kind is treated as local here, whereas K below prints nothing for
                // it.
                std::int64_t offset = value.Kind() == DateTimeKind::Utc ? 0 : OffsetForLocal(ticks);
                AppendOffset(out, offset, n);
                break;
            }
            case 'K':
                // K stands alone, so a second K in a row is handled as another specifier.
                used = 1;
                if (value.Kind() == DateTimeKind::Utc) {
                    out.push_back('Z');
                } else if (value.Kind() == DateTimeKind::Local) {
                    AppendOffset(out, OffsetForLocal(ticks), 3);
                }
                break;
            case '\'':
            case '"': {
                std::string literal;
                used = ReadQuoted(format, i, literal);
                if (used == 0) throw std::invalid_argument(kBadFormat);
                out += literal;
                break;
            }
            case '%':
                // A lone specifier such as "%d", which on its own would be a standard format.
                if (i + 1 >= format.size() || format[i + 1] == '%') {
                    throw std::invalid_argument(kBadFormat);
                }
                // Passes one letter straight to this function and not through StandardPattern, so
                // "%d" prints the day number rather than the short date.
                FormatCustom(out, value, format.substr(i + 1, 1));
                used = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) throw std::invalid_argument(kBadFormat);
                out.push_back(format[i + 1]);
                used = 2;
                break;
            default:
                // Separators such as '/' and ':' land here and are copied unchanged.
                out.push_back(ch);
                used = 1;
                break;
        }
        i += used;
    }
}

// ---- Parsing ----

struct Parts {
    enum class Mark { NotSet, AM, PM };

    // -1 means the text did not give the field. Digits cannot produce a negative number, so no
    // parsed value collides with it; Compose fills the gaps.
    int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
    std::int64_t fraction = -1;  // ticks
    int dayOfWeek = -1;
    Mark mark = Mark::NotSet;
    // Set by 'h', since 'h' and 'H' store into the same hour field and Compose must know which
    // clock was meant.
    bool hour12 = false;
    bool twoDigitYear = false;
    // Tells a given offset of zero apart from no offset at all.
    bool zoneUsed = false;
    bool zoneUtc = false;  // the text said Z or GMT
    std::int64_t offset = 0;
};

// Handles ASCII letters alone, so matching does not depend on the C locale.
char Lower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// A cursor over the text whose successful reads move pos past what they matched. A failed read
// ends the whole attempt, so Offset may leave pos part of the way through. pos must not pass the
// end, because substr and the unsigned subtraction below rely on that.
struct Reader {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    bool Take(char ch) {
        if (AtEnd() || text[pos] != ch) return false;
        ++pos;
        return true;
    }
    bool TakeExact(std::string_view word) {
        // Near the end substr is shorter than the word and so differs from it. An empty word
        // matches without moving.
        if (text.substr(pos, word.size()) != word) return false;
        pos += word.size();
        return true;
    }
    bool StartsWithNoCase(std::string_view word) const {
        if (text.size() - pos < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (Lower(text[pos + k]) != Lower(word[k])) return false;
        }
        return true;
    }
    // Takes as many digits as allowed, so "123" with limits 1 and 2 reads 12 and leaves the 3.
    // Callers ask for nine at most, which fits an int.
    bool Digits(int minDigits, int maxDigits, int& value) {
        int count = 0;
        int v = 0;
        while (count < maxDigits && !AtEnd() && text[pos] >= '0' && text[pos] <= '9') {
            v = v * 10 + (text[pos] - '0');
            ++pos;
            ++count;
        }
        if (count < minDigits) {
            // Puts the cursor back so that a failed read consumes nothing.
            pos -= static_cast<std::size_t>(count);
            return false;
        }
        value = v;
        return true;
    }
    // The longest of the names that the text starts with, in any case.
    bool Name(const char* const* names, int count, int& index) {
        std::size_t longest = 0;
        for (int k = 0; k < count; ++k) {
            std::string_view name = names[k];
            if (name.size() > longest && StartsWithNoCase(name)) {
                longest = name.size();
                index = k;
            }
        }
        pos += longest;
        return longest > 0;
    }
    // "+h", "+hh" or "+h[h][:]mm" by the length of the specifier.
    bool Offset(int length, std::int64_t& offset) {
        if (AtEnd() || (text[pos] != '+' && text[pos] != '-')) return false;
        // Reading the sign also steps over it; it is applied at the end to hours and minutes
        // together.
        bool negative = text[pos++] == '-';
        int hours = 0;
        int minutes = 0;
        if (length <= 2) {
            if (!Digits(length == 1 ? 1 : 2, 2, hours)) return false;
        } else {
            if (!Digits(1, 2, hours)) return false;
            // The colon is optional: "+05:30" and "+0530" both give 330 minutes.
            Take(':');
            if (!Digits(2, 2, minutes)) return false;
        }
        if (minutes >= 60) return false;
        offset = hours * kTicksPerHour + minutes * kTicksPerMinute;
        if (negative) offset = -offset;
        return true;
    }
};

// Lets a pattern name a field twice as long as the values agree: "dd dd" reads "05 05" but rejects
// "05 06".
bool SetOnce(int& field, int value) {
    if (field != -1 && field != value) return false;
    field = value;
    return true;
}

// Follows the same rule as SetOnce for the zone. Once the text has said UTC the mark stays, even
// if an equal numeric offset comes too.
bool SetZone(Parts& parts, std::int64_t offset, bool utc) {
    if (parts.zoneUsed && parts.offset != offset) return false;
    parts.zoneUsed = true;
    parts.offset = offset;
    parts.zoneUtc = parts.zoneUtc || utc;
    return true;
}

// The reading counterpart of FormatCustom: pattern and text advance together from left to right
// without going back. Ranges such as month 13 are left to Compose. After a failure the parts are
// half filled and must be thrown away.
bool ParseByFormat(Reader& r, std::string_view format, Parts& parts) {
    std::size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        const int n = RepeatCount(format, i);
        std::size_t used = static_cast<std::size_t>(n);
        int value = 0;
        switch (ch) {
            case 'y':
                if (n > 9) return false;
                if (n <= 2) parts.twoDigitYear = true;
                // A single y takes one or two digits; longer runs need exactly as many digits as
                // letters. The limit of nine above keeps the number within an int.
                if (!r.Digits(n == 1 ? 1 : n, n == 1 ? 2 : n, value)) return false;
                if (!SetOnce(parts.year, value)) return false;
                break;
            case 'M':
                if (n <= 2) {
                    // "M" accepts "3" or "03", while "MM" insists on two digits.
                    if (!r.Digits(n, 2, value)) return false;
                } else if (r.Name(n == 3 ? kMonthAbbreviations : kMonthNames, 12, value)) {
                    // Table positions start at 0 and months at 1.
                    ++value;
                } else {
                    return false;
                }
                if (!SetOnce(parts.month, value)) return false;
                break;
            case 'd':
                if (n <= 2) {
                    if (!r.Digits(n, 2, value) || !SetOnce(parts.day, value)) return false;
                } else {
                    if (!r.Name(n == 3 ? kDayAbbreviations : kDayNames, 7, value)) return false;
                    // Just noted here; Compose compares it with the finished date.
                    if (!SetOnce(parts.dayOfWeek, value)) return false;
                }
                break;
            case 'g':
                if (r.StartsWithNoCase("A.D.")) {
                    r.pos += 4;
                } else if (r.StartsWithNoCase("AD")) {
                    r.pos += 2;
                } else {
                    return false;
                }
                break;
            case 'h':
            case 'H':
            case 'm':
            case 's': {
                if (!r.Digits(n < 2 ? 1 : 2, 2, value)) return false;
                // Both hour letters share one field, so a pattern holding both needs the same
                // number from each.
                int& field = ch == 'm' ? parts.minute : ch == 's' ? parts.second : parts.hour;
                if (!SetOnce(field, value)) return false;
                if (ch == 'h') parts.hour12 = true;
                break;
            }
            case 'f':
            case 'F': {
                if (n > 7) return false;
                int digits = 0;
                std::int64_t fraction = 0;
                while (digits < n && !r.AtEnd() && r.text[r.pos] >= '0' && r.text[r.pos] <= '9') {
                    fraction = fraction * 10 + (r.text[r.pos++] - '0');
                    ++digits;
                }
                // 'f' needs every digit; 'F' takes what there is.
                if (ch == 'f' && digits < n) return false;
                // Scales what was read to ticks: "25" becomes 2,500,000, a quarter of a second,
                // however many digits the pattern allowed.
                for (int k = digits; k < 7; ++k) fraction *= 10;
                if (parts.fraction != -1 && parts.fraction != fraction) return false;
                parts.fraction = fraction;
                break;
            }
            case 't': {
                Parts::Mark mark;
                std::size_t length = n == 1 ? 1 : 2;
                // A single t compares the first letter alone, so "A" or "P" is enough.
                if (r.StartsWithNoCase(std::string_view("AM").substr(0, length))) {
                    mark = Parts::Mark::AM;
                } else if (r.StartsWithNoCase(std::string_view("PM").substr(0, length))) {
                    mark = Parts::Mark::PM;
                } else {
                    return false;
                }
                r.pos += length;
                if (parts.mark != Parts::Mark::NotSet && parts.mark != mark) return false;
                parts.mark = mark;
                break;
            }
            case 'z': {
                std::int64_t offset = 0;
                if (!r.Offset(n, offset) || !SetZone(parts, offset, false)) return false;
                break;
            }
            case 'Z':
                // An unquoted Z reads a UTC designator; quoted, it is only a letter.
                used = 1;
                if (r.StartsWithNoCase("GMT")) {
                    r.pos += 3;
                } else if (r.StartsWithNoCase("Z")) {
                    r.pos += 1;
                } else {
                    return false;
                }
                if (!SetZone(parts, 0, true)) return false;
                break;
            case 'K':
                // A Z, an offset, or nothing at all.
                used = 1;
                // When neither form follows, nothing is consumed and no zone is set, so the styles
                // decide in Compose.
                if (r.Take('Z')) {
                    if (!SetZone(parts, 0, true)) return false;
                } else if (!r.AtEnd() && (r.text[r.pos] == '+' || r.text[r.pos] == '-')) {
                    std::int64_t offset = 0;
                    if (!r.Offset(3, offset) || !SetZone(parts, offset, false)) return false;
                }
                break;
            case '\'':
            case '"': {
                std::string literal;
                used = ReadQuoted(format, i, literal);
                // Literals must match in exact case, unlike month and day names.
                if (used == 0 || !r.TakeExact(literal)) return false;
                break;
            }
            case '%':
                if (i + 1 >= format.size() || format[i + 1] == '%') return false;
                // Steps over the percent sign alone; the next round reads what follows as an
                // ordinary run.
                used = 1;
                break;
            case '\\':
                if (i + 1 >= format.size() || !r.Take(format[i + 1])) return false;
                used = 2;
                break;
            case '.':
                used = 1;
                if (!r.Take('.')) {
                    // A missing point before an optional fraction drops the fraction too.
                    if (i + 1 < format.size() && format[i + 1] == 'F') {
                        // The point and the whole F run are skipped together: "ss.FFF" reads "05"
                        // by passing over four pattern characters.
                        used += static_cast<std::size_t>(RepeatCount(format, i + 1));
                    } else {
                        return false;
                    }
                }
                break;
            default:
                used = 1;
                if (format.substr(i, 3) == "GMT") {
                    // An unquoted GMT in the pattern marks the text as UTC.
                    if (!r.TakeExact("GMT") || !SetZone(parts, 0, true)) return false;
                    used = 3;
                } else if (!r.Take(ch)) {
                    return false;
                }
                break;
        }
        i += used;
    }
    // Leftover text is a failure, which is how a date-only pattern turns down a text that also has
    // a time.
    return r.AtEnd();
}

// Throws for combinations that contradict each other. The Try functions call this too, so they
// return false for bad text but still throw for bad styles.
void CheckStyles(DateTimeStyles styles) {
    auto has = [styles](DateTimeStyles flag) { return (styles & flag) != DateTimeStyles::None; };
    if (has(DateTimeStyles::AssumeLocal) && has(DateTimeStyles::AssumeUniversal)) {
        throw std::invalid_argument(
            "The DateTimeStyles values AssumeLocal and AssumeUniversal cannot be used together.");
    }
    if (has(DateTimeStyles::RoundtripKind) &&
        (has(DateTimeStyles::AssumeLocal) || has(DateTimeStyles::AssumeUniversal) ||
         has(DateTimeStyles::AdjustToUniversal))) {
        throw std::invalid_argument(
            "The DateTimeStyles value RoundtripKind cannot be used with the values AssumeLocal, "
            "AssumeUniversal or AdjustToUniversal.");
    }
}

// Builds the value from the parsed parts, then applies the zone the way the runtime does:
// a text with an offset becomes local time (or UTC with AdjustToUniversal).
bool Compose(Parts p, DateTimeStyles styles, DateTime& result) {
    auto has = [styles](DateTimeStyles flag) { return (styles & flag) != DateTimeStyles::None; };

    // With the limit 2049, 49 becomes 2049 and 50 becomes 1950. Four-digit patterns do not set the
    // flag, so "0050" stays the year 50.
    if (p.twoDigitYear && p.year >= 0 && p.year < 100) {
        int century = kTwoDigitYearMax / 100 - (p.year > kTwoDigitYearMax % 100 ? 1 : 0);
        p.year += century * 100;
    }
    if (p.year == -1 || p.month == -1 || p.day == -1) {
        // Missing date parts come from today, or from January 1st when only a year is given.
        DateTime now = DateTime::Now();
        if (p.month == -1 && p.day == -1) {
            if (p.year == -1) {
                p.year = now.Year();
                p.month = now.Month();
                p.day = now.Day();
            } else {
                p.month = 1;
                p.day = 1;
            }
        } else {
            // Some of month and day is known: a month alone means its first day in the current
            // year, and a day alone falls in January.
            if (p.year == -1) p.year = now.Year();
            if (p.month == -1) p.month = 1;
            if (p.day == -1) p.day = 1;
        }
    }
    // A missing time is midnight. The defaults go in before the AM/PM check, so a lone "PM"
    // without an hour fails against hour 0.
    if (p.hour == -1) p.hour = 0;
    if (p.minute == -1) p.minute = 0;
    if (p.second == -1) p.second = 0;

    if (p.hour12) {
        // "h" without a designator reads as morning.
        if (p.hour > 12) return false;
        // 3 PM becomes 15 and 12 PM stays 12, while 12 AM becomes 0.
        if (p.mark == Parts::Mark::PM) {
            if (p.hour != 12) p.hour += 12;
        } else if (p.hour == 12) {
            p.hour = 0;
        }
    } else if ((p.mark == Parts::Mark::AM && p.hour >= 12) ||
               (p.mark == Parts::Mark::PM && p.hour < 12)) {
        // A 24-hour value may carry a designator if the two agree: 15 with PM passes, 15 with AM
        // does not.
        return false;
    }
    // Checked here without exceptions, so that 30 February is a failed parse. After this the ticks
    // are sure to lie within the range DateTime accepts.
    if (!ValidDate(p.year, p.month, p.day) || !ValidTime(p.hour, p.minute, p.second)) {
        return false;
    }
    std::int64_t ticks = DaysFromCivil(p.year, p.month, p.day) * kTicksPerDay +
                         p.hour * kTicksPerHour + p.minute * kTicksPerMinute +
                         p.second * kTicksPerSecond + (p.fraction > 0 ? p.fraction : 0);
    // The day name must agree with the date as written, before any zone shift.
    if (p.dayOfWeek != -1 && p.dayOfWeek != static_cast<int>(DateTime(ticks).DayOfWeek())) {
        return false;
    }

    if (!p.zoneUsed) {
        // Without a zone in the text, the styles say what the time means. When the assumed zone
        // equals the wanted result, the value is returned as it stands; otherwise an offset is
        // filled in and the conversion below does the work.
        if (has(DateTimeStyles::AssumeLocal)) {
            if (!has(DateTimeStyles::AdjustToUniversal)) {
                result = DateTime(ticks, DateTimeKind::Local);
                return true;
            }
            p.zoneUsed = true;
            p.offset = OffsetForLocal(ticks);
        } else if (has(DateTimeStyles::AssumeUniversal)) {
            if (has(DateTimeStyles::AdjustToUniversal)) {
                result = DateTime(ticks, DateTimeKind::Utc);
                return true;
            }
            p.zoneUsed = true;
            p.offset = 0;
        } else {
            result = DateTime(ticks, DateTimeKind::Unspecified);
            return true;
        }
    }
    // RoundtripKind keeps a text marked UTC in UTC; one with a numeric offset still goes on to
    // local time.
    if (has(DateTimeStyles::RoundtripKind) && p.zoneUtc) {
        result = DateTime(ticks, DateTimeKind::Utc);
        return true;
    }
    // 12:00 with +02:00 is 10:00 UTC.
    std::int64_t utc = ticks - p.offset;
    if (has(DateTimeStyles::AdjustToUniversal)) {
        // A valid date can still leave the range once its offset is removed, for instance in the
        // first hours of year 1. That counts as a failed parse.
        if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) return false;
        result = DateTime(utc, DateTimeKind::Utc);
        return true;
    }
    // Near the ends the UTC value can lie outside the range while the local one is inside. The
    // offset is then looked up from the time as written, and the final check is made on the local
    // result.
    std::int64_t local = utc >= DateTime::MinTicks && utc <= DateTime::MaxTicks
                             ? utc + OffsetFromUtc(utc).ticks
                             : utc + OffsetForLocal(ticks);
    if (local < DateTime::MinTicks || local > DateTime::MaxTicks) return false;
    result = DateTime(local, DateTimeKind::Local);
    return true;
}

bool TryParseWith(std::string_view text, std::string_view format, DateTimeStyles styles,
                  DateTime& result) {
    Parts parts;
    // One character is read as a standard format, as in ToString. The pattern behind 'U' has no
    // zone letter, so the UTC mark is set beforehand.
    if (format.size() == 1) {
        const char* pattern = StandardPattern(format[0]);
        if (pattern == nullptr) return false;
        if (format[0] == 'U') SetZone(parts, 0, true);
        format = pattern;
    }
    if (format.empty()) return false;
    Reader r{text};
    // The result is written by Compose on success alone.
    return ParseByFormat(r, format, parts) && Compose(parts, styles, result);
}

// The shapes that the general parser reads, most specific first.
constexpr const char* kGeneralPatterns[] = {
    "yyyy'-'M'-'d'T'H':'mm':'ss.FFFFFFFK",
    "yyyy'-'M'-'d'T'H':'mmK",
    "yyyy'-'M'-'d H':'mm':'ss.FFFFFFFK",
    "yyyy'-'M'-'d H':'mmK",
    "yyyy'-'M'-'d",
    "M'/'d'/'yyyy H':'mm':'ss.FFFFFFF",
    "M'/'d'/'yyyy h':'mm':'ss.FFFFFFF tt",
    "M'/'d'/'yyyy H':'mm",
    "M'/'d'/'yyyy h':'mm tt",
    "M'/'d'/'yyyy",
    "ddd, d MMM yyyy H':'mm':'ss GMT",
    "d MMM yyyy H':'mm':'ss GMT",
};

bool IsWhite(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

}  // namespace

const char* DateTimeKindName(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Unspecified:
            return "Unspecified";
        case DateTimeKind::Utc:
            return "Utc";
        case DateTimeKind::Local:
            return "Local";
    }
    return "Unknown";
}

const char* DayOfWeekName(DayOfWeek day) {
    int index = static_cast<int>(day);
    return index >= 0 && index < 7 ? kDayNames[index] : "Unknown";
}

// The kind is checked in the initializer list, so a bad kind is reported before bad ticks.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : ticks_(ticks), kind_(CheckedKind(kind)) {
    if (ticks < MinTicks || ticks > MaxTicks) {
        throw std::out_of_range(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime::DateTime(int year, int month, int day) : ticks_(DateToTicks(year, month, day)) {}

// The time part is less than one day, so adding it to a valid date cannot pass the end of year
// 9999.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)),
      kind_(CheckedKind(kind)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, kind) {
    if (millisecond < 0 || millisecond >= 1000) {
        throw std::out_of_range("Valid values are between 0 and 999, inclusive.");
    }
    // At most 999 ms are added to a whole second, so the sum stays inside that second.
    ticks_ += millisecond * kTicksPerMillisecond;
}

namespace {
// A static inside a function is built on first use, so it is ready even for code that runs during
// start-up. An empty function means the system clock.
std::function<DateTime()>& UtcNowSource() {
    static std::function<DateTime()> source;
    return source;
}
}  // namespace

void DateTime::SetUtcNowSource(std::function<DateTime()> source) {
    UtcNowSource() = std::move(source);
}

DateTime DateTime::UtcNow() {
    // The source's ticks are taken as they are and labelled UTC, whatever kind it returned.
    if (const auto& source = UtcNowSource()) return SpecifyKind(source(), DateTimeKind::Utc);
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // Counts the system clock in 100 ns units from 1970; the epoch constant then moves the start
    // to year 1.
    std::int64_t ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            since)
            .count();
    return DateTime(Raw{}, Clamp(ticks + kUnixEpochTicks), DateTimeKind::Utc);
}

// Built on UtcNow, so a replaced source also drives Today and the date parts that Compose fills
// in.
DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

// Throws for a bad month or year, as MonthLength itself does not check.
int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
    if (year < 1 || year > 9999) throw std::out_of_range("Year must be between 1 and 9999.");
    return MonthLength(year, month);
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw std::out_of_range("Year must be between 1 and 9999.");
    return LeapYear(year);
}

int DateTime::Year() const {
    return static_cast<int>(CivilFromTicks(ticks_).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).day()));
}

// Sunday is 0 in the result, hence the added 1: day 0 gives 1, Monday, and day 6 gives 0, Sunday.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<platform::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    std::int64_t days = ticks_ / kTicksPerDay;
    // Day counts start at 0 and days of the year at 1: 1 February is 31 days after New Year and
    // gives 32.
    return static_cast<int>(days - DaysFromCivil(Year(), 1, 1) + 1);
}

// Cuts the time of day and keeps the kind.
DateTime DateTime::Date() const {
    return DateTime(Raw{}, ticks_ - ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::Add(TimeSpan value) const {
    return AddTicks(value.Ticks());
}

DateTime DateTime::Subtract(TimeSpan value) const {
    std::int64_t ticks = value.Ticks();
    // Compares against the room left rather than subtracting first, which could overflow for a
    // huge span. Passing the negated span to AddTicks would not do either, as the smallest 64-bit
    // number has no positive twin.
    if (ticks < ticks_ - MaxTicks || ticks > ticks_ - MinTicks) {
        throw std::out_of_range(kBadArithmetic);
    }
    return DateTime(Raw{}, ticks_ - ticks, kind_);
}

// A plain difference of ticks: the kinds are ignored and no zone is applied.
TimeSpan DateTime::Subtract(DateTime value) const {
    return TimeSpan(ticks_ - value.ticks_);
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    // Tests the room left on either side, so the addition below cannot overflow.
    if (value > MaxTicks - ticks_ || value < MinTicks - ticks_) {
        throw std::out_of_range(kBadArithmetic);
    }
    return DateTime(Raw{}, ticks_ + value, kind_);
}

namespace {

// Whole units and the fraction are kept apart so large values keep their precision.
std::int64_t UnitsToTicks(double value, std::int64_t maxUnits, std::int64_t ticksPerUnit) {
    // Written as a negated comparison so that NaN is refused as well. The limit, about 3.65
    // million days in the caller's unit, also keeps the multiplication within 64 bits.
    if (!(std::fabs(value) <= static_cast<double>(maxUnits))) {
        throw std::out_of_range(kBadArithmetic);
    }
    // For 1.5 days the whole part gives 864,000,000,000 ticks and the half adds 432,000,000,000. A
    // negative value splits into two parts of the same sign.
    double whole = std::trunc(value);
    double fraction = value - whole;
    return static_cast<std::int64_t>(whole) * ticksPerUnit +
           static_cast<std::int64_t>(std::llround(fraction * static_cast<double>(ticksPerUnit)));
}

}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    // The second argument is the same ten-thousand-year span in each of these methods, expressed
    // in the method's own unit.
    return AddTicks(UnitsToTicks(value, kDaysTo10000 * 86'400'000, kTicksPerMillisecond));
}

DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(UnitsToTicks(value, kDaysTo10000 * 86'400, kTicksPerSecond));
}

DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(UnitsToTicks(value, kDaysTo10000 * 1'440, kTicksPerMinute));
}

DateTime DateTime::AddHours(double value) const {
    return AddTicks(UnitsToTicks(value, kDaysTo10000 * 24, kTicksPerHour));
}

DateTime DateTime::AddDays(double value) const {
    return AddTicks(UnitsToTicks(value, kDaysTo10000, kTicksPerDay));
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120'000 || months > 120'000) {
        throw std::out_of_range("Months value must be between +/-120000.");
    }
    date::year_month_day ymd = CivilFromTicks(ticks_);
    int year = static_cast<int>(ymd.year());
    // Months count from 0 here, so that division by 12 yields the year step.
    int month = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1 + months;
    int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // Rounds down for negative months: January minus one is -1, which steps back one year, and the
    // next line turns it into month 12.
    year += month >= 0 ? month / 12 : (month - 11) / 12;
    month = (month % 12 + 12) % 12 + 1;
    if (year < 1 || year > 9999) throw std::out_of_range(kBadArithmetic);
    // A day the target month lacks becomes its last day: 31 January 2024 plus one month is 29
    // February.
    if (day > MonthLength(year, month)) day = MonthLength(year, month);
    // The ticks past midnight are added back, so the time of day survives.
    return DateTime(Raw{}, DaysFromCivil(year, month, day) * kTicksPerDay + ticks_ % kTicksPerDay,
                    kind_);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10'000 || years > 10'000) {
        throw std::out_of_range("Years value must be between +/-10000.");
    }
    date::year_month_day ymd = CivilFromTicks(ticks_);
    int year = static_cast<int>(ymd.year()) + years;
    if (year < 1 || year > 9999) throw std::out_of_range(kBadArithmetic);
    int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // Takes effect for 29 February, which becomes 28 February in a year that is not a leap year.
    if (day > MonthLength(year, month)) day = MonthLength(year, month);
    return DateTime(Raw{}, DaysFromCivil(year, month, day) * kTicksPerDay + ticks_ % kTicksPerDay,
                    kind_);
}

// An unspecified kind is read as local time here, but as UTC in ToLocalTime, so calling both on
// such a value in either order shifts it just once.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(Raw{}, Clamp(ticks_ - OffsetForLocal(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(Raw{}, Clamp(ticks_ + OffsetFromUtc(ticks_).ticks), DateTimeKind::Local);
}

// Changes the label alone; the clock reading is not converted.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
    return DateTime(Raw{}, value.ticks_, CheckedKind(kind));
}

// A local time is stored as its UTC instant, so a reader in another zone gets the same moment on
// its own clock. The other kinds store their ticks directly.
std::int64_t DateTime::ToBinary() const {
    switch (kind_) {
        case DateTimeKind::Utc:
            return static_cast<std::int64_t>(kUtcFlag | ticks_);
        case DateTimeKind::Local: {
            // UTC ticks below zero wrap into the unused top of the tick range.
            std::int64_t stored = ticks_ - OffsetForLocal(ticks_);
            // In a zone two hours ahead, 01:00 on the first day of year 1 is one hour below zero
            // and is stored as 2^62 minus one hour.
            if (stored < 0) stored += kTicksCeiling;
            return static_cast<std::int64_t>(kLocalFlag | static_cast<std::uint64_t>(stored));
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return ticks_;
}

DateTime DateTime::FromBinary(std::int64_t data) {
    constexpr const char* kBadBinary =
        "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks "
        "and DateTime.MaxValue.Ticks.";
    std::uint64_t bits = static_cast<std::uint64_t>(data);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    // The local flag is tested first, so it wins if both bits are set. Without it, the ticks need
    // no zone work.
    if ((bits & kLocalFlag) == 0) {
        if (ticks > MaxTicks) throw std::invalid_argument(kBadBinary);
        return DateTime(Raw{}, ticks,
                        (bits & kUtcFlag) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }
    // Valid ticks end far below 2^62, so a value within a day of it must be a wrapped negative
    // one.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    // Beyond either end there is no valid UTC time to look up, so the offset at that end is used.
    std::int64_t offset = ticks < MinTicks   ? OffsetForLocal(MinTicks)
                          : ticks > MaxTicks ? OffsetForLocal(MaxTicks)
                                             : OffsetFromUtc(ticks).ticks;
    ticks += offset;
    // Small values wrap to keep times of day comparable, as the runtime does.
    if (ticks < 0) ticks += kTicksPerDay;
    if (ticks < MinTicks || ticks > MaxTicks) throw std::invalid_argument(kBadBinary);
    return DateTime(Raw{}, ticks, DateTimeKind::Local);
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    // An empty format means the general form, the same as calling without a format.
    if (format.empty()) format = "G";
    // A single character is taken as a standard format and throws if unknown; a lone custom letter
    // is written with a percent sign, as in "%d".
    if (format.size() == 1) {
        const char* pattern = StandardPattern(format[0]);
        if (pattern == nullptr) throw std::invalid_argument(kBadFormat);
        // The universal full form converts; "r" and "u" print the value as it is.
        FormatCustom(out, format[0] == 'U' ? ToUniversalTime() : *this, pattern);
        return out;
    }
    FormatCustom(out, *this, format);
    return out;
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format,
                              DateTimeStyles styles) {
    DateTime result;
    // Turns the Try version's false into an exception, so both accept exactly the same texts.
    if (!TryParseExact(text, format, styles, result)) throw std::invalid_argument(kBadText);
    return result;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result) {
    return TryParseExact(text, format, DateTimeStyles::None, result);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTimeStyles styles,
                             DateTime& result) {
    CheckStyles(styles);
    // A failed parse leaves MinValue in the result and not the caller's old value. The parse
    // writes to a local first, and a style error throws before the result is touched.
    result = MinValue;
    DateTime parsed;
    if (!TryParseWith(text, format, styles, parsed)) return false;
    result = parsed;
    return true;
}

DateTime DateTime::Parse(std::string_view text, DateTimeStyles styles) {
    DateTime result;
    if (!TryParse(text, styles, result)) throw std::invalid_argument(kBadText);
    return result;
}

bool DateTime::TryParse(std::string_view text, DateTime& result) {
    return TryParse(text, DateTimeStyles::None, result);
}

// White space around the text is ignored here, while TryParseExact takes it as part of the text.
bool DateTime::TryParse(std::string_view text, DateTimeStyles styles, DateTime& result) {
    CheckStyles(styles);
    result = MinValue;
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    // The first pattern that reads the whole text wins. "1/2/2024 3:04:05 PM" leaves " PM" unread
    // by the 24-hour pattern, so the next one takes it and gives 15:04:05 on 2 January.
    for (const char* pattern : kGeneralPatterns) {
        DateTime parsed;
        if (TryParseWith(text, pattern, styles, parsed)) {
            result = parsed;
            return true;
        }
    }
    return false;
}

// Throws, like Add, when the sum leaves the supported years.
DateTime operator+(DateTime value, TimeSpan span) {
    return value.Add(span);
}
DateTime operator-(DateTime value, TimeSpan span) {
    return value.Subtract(span);
}
// Compares clock readings as they stand; convert both to one kind first to get elapsed time.
TimeSpan operator-(DateTime a, DateTime b) {
    return a.Subtract(b);
}

}  // namespace platform
