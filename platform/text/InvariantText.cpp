/*
 * Turns numbers and flags into culture-independent text and back, following the managed runtime's
 * format strings. Formatting first reduces a number to a Decimal, a digit string with a decimal
 * scale, and then a standard-letter or custom-pattern writer rounds that Decimal and prints it.
 * Floats get their digits from std::to_chars, integers from their magnitude, and hex from a masked
 * bit pattern. FormatList fills numbered placeholders by sending each argument through the same
 * formatters. The parsers trim white space, check the whole text and report by return value; the
 * throwing variants wrap them.
 */
#include "platform/text/InvariantText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/text/Utf16.h"

namespace platform {

namespace {

// The general format's precision: the default text switches to scientific notation once the
// decimal exponent reaches this (or the value's own digit count, if larger).
constexpr int kDoubleGeneralDigits = 15;
constexpr int kSingleGeneralDigits = 7;
// Custom formats start from this many significant digits and round those again, half away
// from zero: the managed runtime does it this way for compatibility, so we do too.
constexpr int kDoubleCustomDigits = 15;
constexpr int kSingleCustomDigits = 7;
constexpr long long kMaxPrecision = 999'999'999;
// Reading an item's index or width stops once the value reaches these limits, which keeps the
// arithmetic far from overflow.
constexpr std::size_t kIndexLimit = 1'000'000;
constexpr std::size_t kWidthLimit = 1'000'000;

constexpr const char* kBadSpecifier = "Format specifier was invalid.";
constexpr const char* kBadInput = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the "
    "argument list.";

// A decimal number as the formatters see it: value = 0.d1d2d3... * 10^scale, no leading or
// trailing zero digits, and no digits at all for zero.
struct Decimal {
    // 1500 is digits "15" with scale 4, and 0.05 is "5" with scale -1. Code that empties the
    // digits also sets scale to 0, since the fixed and general writers use scale without asking
    // whether the value is zero.
    std::string digits;
    int scale = 0;
    bool negative = false;
    // A float's digits are already correctly rounded to what the format asked for, so
    // standard formats must not round them again; a float also keeps its sign at zero.
    bool floating = false;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// Covers the blank and the control characters from tab to carriage return; other Unicode spaces do
// not count.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
// Touches ASCII only, so the bytes of a multi-byte UTF-8 character pass through unchanged.
char ToUpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
char ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

void TrimTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// "d.ddde+XX" as written by std::to_chars in scientific form.
Decimal FromScientific(std::string_view text) {
    // "1.5e+03" gives digits "15" and scale 4, one more than the exponent, because a Decimal has
    // its point before the first digit and the text has it after.
    Decimal d;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (IsDigit(text[i])) d.digits += text[i];
    int exponent = 0;
    // std::from_chars takes a minus but no plus, so a plus has to be stepped over or the exponent
    // would stay 0.
    if (i < text.size())
        std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0),
                        text.data() + text.size(), exponent);
    d.scale = exponent + 1;
    TrimTrailingZeros(d.digits);
    if (d.digits.empty()) d.scale = 0;
    return d;
}

// "ddd.ddd" as written by std::to_chars in fixed form.
Decimal FromFixed(std::string_view text) {
    // "0.05" gives digits "5" and scale -1: the zero before the point cancels itself, and the one
    // after it lowers the scale.
    Decimal d;
    int integerDigits = 0;
    bool afterPoint = false;
    for (char c : text) {
        if (c == '.') {
            afterPoint = true;
        } else if (IsDigit(c)) {
            if (!afterPoint) ++integerDigits;
            if (d.digits.empty() && c == '0') {
                --integerDigits;  // a leading zero only moves the decimal point
            } else {
                d.digits += c;
            }
        }
    }
    d.scale = integerDigits;
    TrimTrailingZeros(d.digits);
    if (d.digits.empty()) d.scale = 0;
    return d;
}

// A negative precision asks for the shortest text that reads back as the same value.
template <class F>
std::string ToChars(F value, std::chars_format form, int precision) {
    // Room for every integer digit of the largest value, the requested digits and the rest.
    std::string buffer(static_cast<std::size_t>(precision) + 340, '\0');
    const auto result =
        precision < 0
            ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, form)
            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, form, precision);
    if (result.ec != std::errc()) throw std::logic_error("float text did not fit its buffer");
    // std::to_chars writes no terminator, so its end pointer is what gives the length.
    buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
    return buffer;
}

// Selects what the count passed to FloatDigits means: nothing for Shortest, digits from the first
// non-zero one for Significant, decimals for Fixed.
enum class Digits { Shortest, Significant, Fixed };

// The digits of a finite float: the shortest that round-trip, or correctly rounded (ties to
// even) to a count of significant digits or of decimals.
template <class F>
Decimal FloatDigits(F value, Digits kind, int count) {
    Decimal d;
    // Digits come from the magnitude and the sign from signbit below, so -0.0 stays negative
    // although it has no digits.
    const F magnitude = std::fabs(value);
    if (magnitude != 0) {
        switch (kind) {
            case Digits::Shortest:
                d = FromScientific(ToChars(magnitude, std::chars_format::scientific, -1));
                break;
            case Digits::Significant:
                // Precision in scientific form counts the digits after the first one, hence one
                // less than count.
                d = FromScientific(ToChars(magnitude, std::chars_format::scientific, count - 1));
                break;
            case Digits::Fixed:
                d = FromFixed(ToChars(magnitude, std::chars_format::fixed, count));
                break;
        }
    }
    d.negative = std::signbit(value);
    d.floating = true;
    return d;
}

Decimal IntegerDigits(bool negative, std::uint64_t magnitude) {
    Decimal d;
    if (magnitude != 0) {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
        d.digits.assign(buffer, result.ptr);
        // The scale has to be taken before trimming: 1500 has four digits and scale 4, though only
        // "15" is kept.
        d.scale = static_cast<int>(d.digits.size());
        TrimTrailingZeros(d.digits);
    }
    d.negative = negative;
    return d;
}

// Keeps the first pos digits. Digits that were not correctly rounded yet round half away
// from zero here.
void RoundDigits(Decimal& d, int pos, bool correctlyRounded) {
    // Rounding "1995" to pos 3 drops the 5, passes both nines and raises the 1, leaving "2" with
    // the same scale. Rounding "995" to pos 2 finds no digit left to raise, so the digits become
    // "1" and the scale grows by one.
    const int count = static_cast<int>(d.digits.size());
    int i = std::clamp(pos, 0, count);
    // A pos below 0 differs from the clamped i: the value is then under a tenth of the last kept
    // unit and drops to nothing. A pos of 0 can still round up, as 0.5 without decimals gives 1.
    if (i == pos && i < count && !correctlyRounded && d.digits[i] >= '5') {
        while (i > 0 && d.digits[i - 1] == '9') --i;
        if (i > 0) {
            ++d.digits[i - 1];
        } else {
            ++d.scale;
            d.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d.digits[i - 1] == '0') --i;
    }
    if (i == 0) {
        // An integer that rounds to nothing loses its minus, while a float keeps it: -0.001 as
        // "F2" prints "-0.00".
        if (!d.floating) d.negative = false;
        d.scale = 0;
    }
    d.digits.resize(static_cast<std::size_t>(i));
}

struct Specifier {
    char letter = 0;  // 0: a custom format
    // -1 means that no number was given, which lets each letter apply its own default.
    int precision = -1;
};

// A standard format is a letter and at most a number; anything else is a custom format.
Specifier ParseSpecifier(std::string_view format) {
    if (format.empty()) return {'G', -1};
    if (IsAsciiLetter(format[0])) {
        long long precision = 0;
        std::size_t i = 1;
        // Saturates one past the limit, so a long run of digits cannot overflow and is still
        // rejected below.
        for (; i < format.size() && IsDigit(format[i]); ++i)
            precision = std::min(precision * 10 + (format[i] - '0'), kMaxPrecision + 1);
        // Anything after the digits makes a custom format: "F2" is fixed point with two decimals,
        // "F2x" is a pattern.
        if (i == format.size()) {
            if (precision > kMaxPrecision) throw std::invalid_argument(kBadSpecifier);
            // "F" gives -1 and "F0" gives 0, so a missing number and an explicit zero stay
            // distinct.
            return {format[0], format.size() == 1 ? -1 : static_cast<int>(precision)};
        }
    }
    return {};
}

// 5 with minDigits 3 and positiveSign gives "E+005"; an exponent with more digits is written in
// full.
void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// Expects d to be rounded already, as it merely cuts or pads with zeros. 1500 grouped with one
// decimal prints "1,500.0".
void AppendFixed(std::string& out, const Decimal& d, int decimals, bool grouped) {
    std::size_t next = 0;
    if (d.scale > 0) {
        for (int k = 0; k < d.scale; ++k) {
            out += next < d.digits.size() ? d.digits[next++] : '0';
            const int left = d.scale - k - 1;
            // A comma follows wherever a multiple of three integer digits is still to come.
            if (grouped && left > 0 && left % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals <= 0) return;
    out += '.';
    // A negative scale is the run of zeros between the point and the first digit, capped by the
    // decimals asked for.
    if (d.scale < 0) {
        const int zeros = std::min(-d.scale, decimals);
        out.append(static_cast<std::size_t>(zeros), '0');
        decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out += next < d.digits.size() ? d.digits[next++] : '0';
}

// digitCount includes the digit before the point, so 1 means no point. 1500 with a digitCount of 3
// gives "1.50E+003".
void AppendScientific(std::string& out, const Decimal& d, int digitCount, char expChar) {
    std::size_t next = 0;
    out += next < d.digits.size() ? d.digits[next++] : '0';
    if (digitCount != 1) out += '.';
    while (--digitCount > 0) out += next < d.digits.size() ? d.digits[next++] : '0';
    // Zero has scale 0, and scale - 1 would print an exponent of -1 for it.
    AppendExponent(out, d.digits.empty() ? 0 : d.scale - 1, expChar, 3, true);
}

void AppendGeneral(std::string& out, const Decimal& d, int maxDigits, char expChar) {
    int digitPos = d.scale;
    bool scientific = false;
    // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and prints "1E-05". In scientific
    // form one digit goes before the point, hence digitPos 1.
    if (digitPos > maxDigits || digitPos < -3) {
        digitPos = 1;
        scientific = true;
    }
    std::size_t next = 0;
    if (digitPos > 0) {
        do {
            out += next < d.digits.size() ? d.digits[next++] : '0';
        } while (--digitPos > 0);
    } else {
        out += '0';
    }
    // A digitPos below 0 stands for zeros between the point and the first digit. When the integer
    // part has used up the digits, no point is written.
    if (next < d.digits.size() || digitPos < 0) {
        out += '.';
        for (; digitPos < 0; ++digitPos) out += '0';
        while (next < d.digits.size()) out += d.digits[next++];
    }
    if (scientific) AppendExponent(out, d.scale - 1, expChar, 2, true);
}

// The standard formats with the invariant culture's patterns: "-n" for numbers, "n %" and
// "-n %" for percentages, "¤n" and "(¤n)" for currency, groups of three.
std::string FormatStandard(Decimal& d, char letter, int maxDigits) {
    const bool correctlyRounded = d.floating;
    std::string out;
    switch (letter) {
        case 'C':
        case 'c':
            if (maxDigits < 0) maxDigits = 2;
            RoundDigits(d, d.scale + maxDigits, correctlyRounded);
            if (d.negative) out += '(';
            out += "\xC2\xA4";
            AppendFixed(out, d, maxDigits, true);
            if (d.negative) out += ')';
            return out;
        case 'E':
        case 'e':
            if (maxDigits < 0) maxDigits = 6;
            // The precision counts decimals, and one more digit stands before the point.
            ++maxDigits;
            RoundDigits(d, maxDigits, correctlyRounded);
            if (d.negative) out += '-';
            AppendScientific(out, d, maxDigits, letter);
            return out;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            if (maxDigits < 0) maxDigits = 2;
            RoundDigits(d, d.scale + maxDigits, correctlyRounded);
            if (d.negative) out += '-';
            AppendFixed(out, d, maxDigits, letter == 'N' || letter == 'n');
            return out;
        case 'G':
        case 'g':
            if (maxDigits < 1) maxDigits = static_cast<int>(d.digits.size());
            RoundDigits(d, maxDigits, correctlyRounded);
            if (d.negative) out += '-';
            AppendGeneral(out, d, maxDigits, letter == 'G' ? 'E' : 'e');
            return out;
        case 'P':
        case 'p':
            if (maxDigits < 0) maxDigits = 2;
            // Raising the scale by two multiplies by 100 without touching the digits. For zero,
            // RoundDigits sets the scale back to 0.
            d.scale += 2;
            RoundDigits(d, d.scale + maxDigits, correctlyRounded);
            if (d.negative) out += '-';
            AppendFixed(out, d, maxDigits, true);
            out += " %";
            return out;
        case 'R':
        case 'r':
            // FormatFloat has already put the shortest digits in d and a matching limit in
            // maxDigits, so the general form can print them. Integers go on to the error.
            if (d.floating) return FormatStandard(d, letter == 'R' ? 'G' : 'g', maxDigits);
            break;
        default:
            break;
    }
    throw std::invalid_argument(kBadSpecifier);
}

// ---- Custom formats ("0.00", "#,##0", "0.0;(0.0);zero", "0.00E+00", "'literal'", ...) ----

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Where section 0 (positive), 1 (negative) or 2 (zero) starts; a missing or empty section
// falls back to the first.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t i = 0;
    // In "0.0;(0.0);zero" section 1 starts at 4 and section 2 at 10. Semicolons in quotes or after
    // a backslash do not separate. No later section can start at 0, so 0 also serves as the answer
    // for a missing one.
    while (i < format.size()) {
        const char ch = format[i++];
        if (ch == '\'' || ch == '"') {
            while (i < format.size() && format[i++] != ch) {
            }
        } else if (ch == '\\') {
            if (i < format.size()) ++i;
        } else if (ch == ';') {
            if (--section == 0) return i < format.size() && format[i] != ';' ? i : 0;
        }
    }
    return 0;
}

struct SectionLayout {
    int digitCount = 0;   // '0' and '#' placeholders
    int decimalPos = -1;  // placeholders before the decimal point
    // Index of the first '0' placeholder, or INT_MAX, which compares above any position, when
    // there is none.
    int firstZero = INT_MAX;
    // One past the index of the last '0' placeholder.
    int lastZero = 0;
    bool scientific = false;
    bool grouped = false;
    int scaleAdjust = 0;  // powers of ten from '%', per mille and scaling commas
};

// A first pass that prints nothing: FormatCustom must know the number of placeholders and the
// place of the point before it can align the first digit. Both have to skip quotes, escapes and
// exponents alike, or their placeholder counts would drift apart.
SectionLayout ParseSection(std::string_view format, std::size_t start) {
    SectionLayout s;
    int commaPos = -1;
    int commaCount = 0;
    std::size_t i = start;
    while (i < format.size()) {
        const char ch = format[i++];
        switch (ch) {
            case '#':
                ++s.digitCount;
                break;
            case '0':
                if (s.firstZero == INT_MAX) s.firstZero = s.digitCount;
                ++s.digitCount;
                s.lastZero = s.digitCount;
                break;
            case '.':
                if (s.decimalPos < 0) s.decimalPos = s.digitCount;
                break;
            case ',':
                // Commas between integer placeholders group; commas right before the point
                // (or the end) divide by a thousand each.
                if (s.digitCount > 0 && s.decimalPos < 0) {
                    if (commaPos >= 0) {
                        // No placeholder since the last comma, so this one extends the same run.
                        if (commaPos == s.digitCount) {
                            ++commaCount;
                            break;
                        }
                        // A placeholder followed the earlier comma, which makes that one a group
                        // separator.
                        s.grouped = true;
                    }
                    commaPos = s.digitCount;
                    commaCount = 1;
                }
                break;
            case '%':
                s.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (i < format.size() && format[i++] != ch) {
                }
                break;
            case '\\':
                if (i < format.size()) ++i;
                break;
            case 'E':
            case 'e':
                // 'E' starts an exponent only when a zero follows, directly or after a sign;
                // otherwise it is literal text.
                if ((i < format.size() && format[i] == '0') ||
                    (i + 1 < format.size() && (format[i] == '+' || format[i] == '-') &&
                     format[i + 1] == '0')) {
                    // Consumes the exponent's zeros here, so that they are not counted as digit
                    // placeholders.
                    while (++i < format.size() && format[i] == '0') {
                    }
                    s.scientific = true;
                }
                break;
            case ';':
                i = format.size();
                break;
            default:
                // The per mille sign takes three bytes in UTF-8, so it is compared as a whole and
                // its remaining bytes are skipped.
                if (format.substr(i - 1, kPerMille.size()) == kPerMille) {
                    s.scaleAdjust += 3;
                    i += kPerMille.size() - 1;
                }
                break;
        }
    }
    // Without a point, the point counts as standing after the last placeholder.
    if (s.decimalPos < 0) s.decimalPos = s.digitCount;
    if (commaPos >= 0) {
        // "0,," has its commas at the point and scales by -6, so 12345678 prints "12". In "#,##0"
        // the comma is at 1 and the point at 4, so it groups.
        if (commaPos == s.decimalPos) {
            s.scaleAdjust -= commaCount * 3;
        } else {
            s.grouped = true;
        }
    }
    return s;
}

std::string FormatCustom(Decimal& d, std::string_view format) {
    const bool hasNegativeSection = FindSection(format, 1) != 0;
    std::size_t section = FindSection(format, d.digits.empty() ? 2 : (d.negative ? 1 : 0));
    SectionLayout s;
    // Runs at most twice: a value that rounds to nothing may go round again with another section,
    // and its empty digits then end the loop.
    while (true) {
        s = ParseSection(format, section);
        if (d.digits.empty()) {
            if (!d.floating) d.negative = false;
            d.scale = 0;
            break;
        }
        d.scale += s.scaleAdjust;
        // Scientific patterns keep one digit per placeholder. Otherwise the cut falls after the
        // last decimal placeholder: 1.256 in "0.00" has scale 1, three placeholders and one of
        // them before the point, so 1 + 3 - 1 = 3 digits stay and it prints "1.26".
        RoundDigits(d, s.scientific ? s.digitCount : d.scale + s.digitCount - s.decimalPos, false);
        // A value that rounds to nothing takes the zero section, if there is one.
        if (d.digits.empty()) {
            const std::size_t zero = FindSection(format, 2);
            // Without a zero section FindSection gives 0, so a negative value that rounds away
            // falls back from its own section to the first.
            if (zero != section) {
                section = zero;
                continue;
            }
        }
        break;
    }

    // digitPos counts down the integer positions still to print; excess holds digits beyond
    // the placeholders (printed at the first one) or, when negative, placeholders with no
    // digit.
    int digitPos;
    int excess;
    if (s.scientific) {
        // The exponent absorbs the scale, so the digits start at the first placeholder whatever
        // the size of the number.
        digitPos = s.decimalPos;
        excess = 0;
    } else {
        // 1234 in "0" gives digitPos 4 and excess 3; 5 in "000" gives digitPos 3 and excess -2.
        digitPos = std::max(d.scale, s.decimalPos);
        excess = d.scale - s.decimalPos;
    }
    // Both bounds are values of digitPos, which is 0 at the first decimal. Missing leading digits
    // print as '0' from firstDigit down, missing trailing ones while digitPos is above lastDigit.
    // "#00" has firstDigit 2, so 5 prints "05"; "0.00#" has lastDigit -2, so 1.5 prints "1.50".
    const int firstDigit = s.firstZero < s.decimalPos ? s.decimalPos - s.firstZero : 0;
    const int lastDigit = s.lastZero > s.decimalPos ? s.decimalPos - s.lastZero : 0;
    bool scientific = s.scientific;
    bool pointWritten = false;
    std::size_t next = 0;
    std::string out;

    // Must run before digitPos is lowered for c. The first digit of 1234 is at position 4, and (4
    // - 1) % 3 is 0, so a comma follows it.
    auto appendIntegerChar = [&](char c) {
        out += c;
        if (s.grouped && digitPos > 1 && (digitPos - 1) % 3 == 0) out += ',';
    };

    std::size_t i = section;
    while (i < format.size()) {
        const char ch = format[i++];
        if (ch == ';') break;
        // Digits without a placeholder come out ahead of the first placeholder or point: 1234 in
        // "0" prints 123 here and the 4 at the '0' itself.
        if (excess > 0 && (ch == '#' || ch == '.' || ch == '0')) {
            for (; excess > 0; --excess, --digitPos)
                appendIntegerChar(next < d.digits.size() ? d.digits[next++] : '0');
        }
        switch (ch) {
            case '#':
            case '0': {
                char c = 0;
                // This placeholder lies before the number's first digit, so it prints a padding
                // zero or nothing and uses up no digit.
                if (excess < 0) {
                    ++excess;
                    if (digitPos <= firstDigit) c = '0';
                } else if (next < d.digits.size()) {
                    c = d.digits[next++];
                } else if (digitPos > lastDigit) {
                    c = '0';
                }
                if (c != 0) appendIntegerChar(c);
                --digitPos;
                break;
            }
            case '\'':
            case '"':
                while (i < format.size() && format[i] != ch) out += format[i++];
                // Steps past the closing quote. A quote that is never closed runs to the end of
                // the format.
                if (i < format.size()) ++i;
                break;
            case '%':
                out += '%';
                break;
            // Commas took effect in ParseSection and print nothing themselves.
            case ',':
                break;
            case '.':
                // Written once, and only if a decimal follows: a '0' after the point forces one,
                // while a '#' needs digits left over. 1 in "0.##" prints "1" and not "1.".
                if (digitPos == 0 && !pointWritten &&
                    (lastDigit < 0 || (s.decimalPos < s.digitCount && next < d.digits.size()))) {
                    out += '.';
                    pointWritten = true;
                }
                break;
            case 'E':
            case 'e': {
                // A literal 'E' or a second exponent is copied with its sign and zeros, so that
                // those zeros do not act as placeholders.
                if (!scientific) {
                    out += ch;
                    if (i < format.size() && (format[i] == '+' || format[i] == '-'))
                        out += format[i++];
                    while (i < format.size() && format[i] == '0') out += format[i++];
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (i < format.size() && format[i] == '0') {
                    ++minDigits;
                } else if (i + 1 < format.size() && format[i] == '+' && format[i + 1] == '0') {
                    positiveSign = true;
                } else if (!(i + 1 < format.size() && format[i] == '-' && format[i + 1] == '0')) {
                    out += ch;
                    break;
                }
                while (++i < format.size() && format[i] == '0') ++minDigits;
                // The exponent makes up for the placeholders before the point: 1500 in "0.00E+00"
                // has scale 4 and one such placeholder, so it prints "1.50E+03".
                AppendExponent(out, d.digits.empty() ? 0 : d.scale - s.decimalPos, ch,
                               std::min(minDigits, 10), positiveSign);
                scientific = false;
                break;
            }
            case '\\':
                if (i < format.size()) out += format[i++];
                break;
            default:
                out += ch;
                break;
        }
    }

    // With a negative section of its own the format writes any sign itself; otherwise the
    // minus goes in front, even of a zero that was rounded from a negative float.
    if (d.negative && section == 0 && !hasNegativeSection && (d.scale != 0 || !out.empty()))
        out.insert(0, 1, '-');
    return out;
}

template <class F>
std::string FormatFloat(F value, std::string_view format) {
    // NaN and the infinities have no digits, so they are answered before the format is even read.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    constexpr bool isDouble = sizeof(F) == sizeof(double);
    constexpr int generalDigits = isDouble ? kDoubleGeneralDigits : kSingleGeneralDigits;
    const Specifier parsed = ParseSpecifier(format);
    if (parsed.letter == 0) {
        // The value is rounded twice on this path. 2.675 is stored slightly low, but at fifteen
        // digits it is 2.675 again, so "0.00" prints 2.68, while "F2" rounds once from the stored
        // value and prints 2.67.
        Decimal d = FloatDigits(value, Digits::Significant,
                                isDouble ? kDoubleCustomDigits : kSingleCustomDigits);
        return FormatCustom(d, format);
    }
    int precision = parsed.precision;
    Decimal d;
    switch (ToUpperAscii(parsed.letter)) {
        case 'G':
            // "G" and "G0" both ask for the shortest digits and share the path of "R".
            if (precision > 0) {
                d = FloatDigits(value, Digits::Significant, precision);
                break;
            }
            [[fallthrough]];
        case 'R':
            d = FloatDigits(value, Digits::Shortest, 0);
            // The larger of the two decides when scientific form starts: 1234567890123456 has 16
            // digits and prints in full, while 1E+15 has scale 16 against a limit of 15.
            precision = std::max(static_cast<int>(d.digits.size()), generalDigits);
            break;
        case 'E':
            d = FloatDigits(value, Digits::Significant, (precision < 0 ? 6 : precision) + 1);
            break;
        case 'C':
        case 'F':
        case 'N':
            d = FloatDigits(value, Digits::Fixed, precision < 0 ? 2 : precision);
            break;
        case 'P':
            // FormatStandard moves the point by two places, so two more decimals are needed:
            // 0.12345 as "P1" is rounded to 0.123 and prints "12.3 %".
            d = FloatDigits(value, Digits::Fixed, (precision < 0 ? 2 : precision) + 2);
            break;
        default:
            // Letters that only integers know, such as 'D' and 'X', end here too.
            throw std::invalid_argument(kBadSpecifier);
    }
    return FormatStandard(d, parsed.letter, precision);
}

template <class F>
std::string FormatShortest(F value, int exponentFrom) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Here the limit is the caller's and does not grow with the digits: with 7, the value 12345678
    // prints "1.2345678E+07", where the default text would be "12345678".
    const Decimal d = FloatDigits(value, Digits::Shortest, 0);
    std::string out = d.negative ? "-" : "";
    AppendGeneral(out, d, exponentFrom, 'E');
    return out;
}

// Takes the value in two forms that must agree: sign and magnitude for decimal text, and the
// two's-complement bits, cut to the type's width, for hex.
std::string FormatIntegerValue(bool negative, std::uint64_t magnitude, std::uint64_t bitPattern,
                               std::string_view format) {
    const Specifier parsed = ParseSpecifier(format);
    const char upper = ToUpperAscii(parsed.letter);
    // These forms need no rounding and skip the Decimal. The padding does not count the sign: -5
    // as "D3" is "-005".
    if (parsed.letter != 0 && ((upper == 'G' && parsed.precision < 1) || upper == 'D')) {
        std::string digits = std::to_string(magnitude);
        if (static_cast<int>(digits.size()) < parsed.precision)
            digits.insert(0, static_cast<std::size_t>(parsed.precision) - digits.size(), '0');
        return negative ? "-" + digits : digits;
    }
    if (upper == 'X') {
        const char* alphabet = parsed.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        std::string digits;
        // Runs at least once, so zero prints "0". Digits come out lowest first, hence the
        // insertion at the front.
        do {
            digits.insert(digits.begin(), alphabet[bitPattern & 0xF]);
            bitPattern >>= 4;
        } while (bitPattern != 0);
        if (static_cast<int>(digits.size()) < parsed.precision)
            digits.insert(0, static_cast<std::size_t>(parsed.precision) - digits.size(), '0');
        return digits;
    }
    Decimal d = IntegerDigits(negative, magnitude);
    if (parsed.letter != 0) return FormatStandard(d, parsed.letter, parsed.precision);
    return FormatCustom(d, format);
}

std::uint64_t WidthMask(int bits) {
    // Shifting a 64-bit value by 64 is undefined, so the full width is handled apart.
    return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

// [white][sign]digits[white]. Overflow is reported apart from bad syntax.
bool ScanInteger(std::string_view text, bool& negative, std::uint64_t& magnitude, bool& overflow) {
    text = TrimWhite(text);
    negative = false;
    magnitude = 0;
    overflow = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Blank text or a lone sign has to be caught here, because the loop below would accept it as
    // zero.
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, as unsigned arithmetic wraps without notice. The scan goes on
        // after an overflow, so a bad character further along still counts as bad syntax.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) overflow = true;
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

// Where an out-of-range float text lies: above the largest value (true) or below the
// smallest (false). Only the order of magnitude matters this far out.
bool BeyondLargest(std::string_view number) {
    // Becomes the decimal scale of the mantissa: 1 for "1.5", 3 for "250", -3 for "0.0001". The
    // text must have passed the syntax check and carry no sign.
    long long magnitude = 0;
    bool seenNonZero = false;
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
        } else if (!seenNonZero) {
            if (c != '0') {
                seenNonZero = true;
                if (!afterPoint) magnitude = 1;
            } else if (afterPoint) {
                --magnitude;
            }
        } else if (!afterPoint) {
            ++magnitude;
        }
    }
    long long exponent = 0;
    if (i < number.size()) {
        ++i;
        bool negativeExponent = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            negativeExponent = number[i++] == '-';
        // The cap keeps a long exponent from overflowing.
        for (; i < number.size(); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000'000LL);
        if (negativeExponent) exponent = -exponent;
    }
    // "1e999" gives 1 + 999 and lies above the range; "0.0001e-400" gives -3 - 400 and lies below
    // it.
    return magnitude + exponent > 0;
}

template <class F>
bool ParseFloatText(std::string_view text, F& result) {
    // A failed parse leaves 0 in result.
    result = 0;
    text = TrimWhite(text);
    bool negative = false;
    // std::from_chars rejects a leading plus, so the sign is taken off here and applied at the
    // end, where "-0" becomes negative zero.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (InvariantText::EqualsIgnoreCase(text, "Infinity")) {
        result =
            negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    // A sign in front of NaN is accepted and dropped.
    if (InvariantText::EqualsIgnoreCase(text, "NaN")) {
        result = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    // digits[.digits] or .digits, then an optional exponent with at least one digit.
    std::size_t p = 0;
    // Digits on both sides of the point count together, so "1." and ".5" pass but "." does not.
    std::size_t mantissaDigits = 0;
    for (; p < text.size() && IsDigit(text[p]); ++p) ++mantissaDigits;
    if (p < text.size() && text[p] == '.') {
        for (++p; p < text.size() && IsDigit(text[p]); ++p) ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < text.size() && (text[q] == '+' || text[q] == '-')) ++q;
        const std::size_t exponentStart = q;
        while (q < text.size() && IsDigit(text[q])) ++q;
        if (q == exponentStart) return false;
        p = q;
    }
    // The syntax is checked first because std::from_chars would also take "inf", and would stop at
    // the first character it cannot use instead of failing.
    if (p != text.size()) return false;
    F value{};
    const auto parsed =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // std::from_chars leaves value untouched when the number is out of range, so infinity or zero
    // is chosen here and the parse still succeeds.
    if (parsed.ec == std::errc::result_out_of_range) {
        value = BeyondLargest(text) ? std::numeric_limits<F>::infinity() : F{0};
    } else if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        return false;
    }
    result = negative ? -value : value;
    return true;
}

}  // namespace

// ---- FormatArg ----

std::string FormatArg::ToString(std::string_view format) const {
    // The format applies to numbers; flags and text ignore it.
    switch (kind_) {
        case Kind::Signed:
            return InvariantText::FormatInteger(signed_, bits_, format);
        case Kind::Unsigned:
            return InvariantText::FormatInteger(unsigned_, bits_, format);
        case Kind::Single:
            // The float is held in the double field and must be narrowed again: 0.1f prints "0.1"
            // as a float but "0.10000000149011612" as a double.
            return InvariantText::ToString(static_cast<float>(double_), format);
        case Kind::Double:
            return InvariantText::ToString(double_, format);
        case Kind::Bool:
            return unsigned_ != 0 ? "True" : "False";
        case Kind::Text:
            break;
    }
    return text_;
}

// ---- Formatting ----

std::string InvariantText::ToString(double value) {
    // An empty format is read as "G" without a number, which gives the shortest digits.
    return FormatFloat(value, {});
}
std::string InvariantText::ToString(float value) {
    return FormatFloat(value, {});
}
std::string InvariantText::ToStringWithExponentFrom(double value, int exponentFrom) {
    return FormatShortest(value, exponentFrom);
}
std::string InvariantText::ToStringWithExponentFrom(float value, int exponentFrom) {
    return FormatShortest(value, exponentFrom);
}
std::string InvariantText::ToString(bool value) {
    return value ? "True" : "False";
}

std::string InvariantText::ToString(double value, std::string_view format) {
    return FormatFloat(value, format);
}

std::string InvariantText::ToString(float value, std::string_view format) {
    return FormatFloat(value, format);
}

std::string InvariantText::FormatInteger(std::int64_t value, int bits, std::string_view format) {
    const bool negative = value < 0;
    // The magnitude of the most negative value only fits unsigned.
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    // The mask cuts off the sign extension: -1 with 32 bits prints "FFFFFFFF" under "X", not
    // sixteen F's.
    return FormatIntegerValue(negative, magnitude,
                              static_cast<std::uint64_t>(value) & WidthMask(bits), format);
}

std::string InvariantText::FormatInteger(std::uint64_t value, int bits, std::string_view format) {
    return FormatIntegerValue(false, value, value & WidthMask(bits), format);
}

// An item is {index[,[-]width][:format]}, and a doubled brace prints a single one. "{0,6:F1}" with
// 2.5 gives three blanks and then "2.5"; a minus before the width puts the blanks after the text.
std::string InvariantText::FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    const std::size_t n = format.size();
    std::size_t pos = 0;
    auto fail = [] { throw std::invalid_argument(kBadInput); };
    // The character at pos; the item must not end before its closing brace.
    auto at = [&](std::size_t p) {
        // Running off the end inside an item throws, so the loops that read through this lambda
        // need no bound of their own.
        if (p >= n) fail();
        return format[p];
    };
    while (pos < n) {
        const char ch = format[pos];
        if (ch == '}') {
            if (pos + 1 < n && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            fail();
        }
        if (ch != '{') {
            out += ch;
            ++pos;
            continue;
        }
        if (pos + 1 < n && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }

        // Up to the item's format, c holds the character at pos, so both have to move together.
        ++pos;
        char c = at(pos);
        if (!IsDigit(c)) fail();
        std::size_t index = 0;
        // Once the limit is reached, a further digit stays in c and is rejected below as bad
        // syntax.
        do {
            index = index * 10 + static_cast<std::size_t>(c - '0');
            c = at(++pos);
        } while (IsDigit(c) && index < kIndexLimit);
        while (c == ' ') c = at(++pos);

        std::size_t width = 0;
        bool leftAlign = false;
        if (c == ',') {
            c = at(++pos);
            while (c == ' ') c = at(++pos);
            if (c == '-') {
                leftAlign = true;
                c = at(++pos);
            }
            if (!IsDigit(c)) fail();
            do {
                width = width * 10 + static_cast<std::size_t>(c - '0');
                c = at(++pos);
            } while (IsDigit(c) && width < kWidthLimit);
            while (c == ' ') c = at(++pos);
        }

        std::string_view itemFormat;
        if (c != '}') {
            if (c != ':') fail();
            const std::size_t start = ++pos;
            // The first '}' ends the item's format, so a brace cannot be escaped inside it.
            while (at(pos) != '}') {
                if (format[pos] == '{') fail();
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        }
        ++pos;

        // Comes after the whole item was read, so a malformed item reports its syntax error and
        // not its index.
        if (index >= args.size()) throw std::invalid_argument(kBadIndex);
        const std::string text = args[index].ToString(itemFormat);
        // The width is compared with Utf16Length, not with the byte count. Text longer than the
        // width is not cut.
        const std::size_t length = Utf16::Utf16Length(text);
        const std::size_t padding = width > length ? width - length : 0;
        if (!leftAlign) out.append(padding, ' ');
        // Copied as it is: braces in an argument's text are not read as items.
        out += text;
        if (leftAlign) out.append(padding, ' ');
    }
    return out;
}

// ---- Parsing ----

bool InvariantText::TryParseInt(std::string_view text, int& result) {
    result = 0;
    bool negative, overflow;
    std::uint64_t magnitude;
    if (!ScanInteger(text, negative, magnitude, overflow) || overflow) return false;
    // The negative side reaches one further: 2147483648 passes with a minus and fails without.
    const std::uint64_t limit =
        negative ? std::uint64_t{1} << 31 : static_cast<std::uint64_t>(INT_MAX);
    if (magnitude > limit) return false;
    // Negated in 64 bits, because 2147483648 does not fit an int before the minus is applied.
    result = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude))
                      : static_cast<int>(magnitude);
    return true;
}

bool InvariantText::TryParseInt64(std::string_view text, std::int64_t& result) {
    result = 0;
    bool negative, overflow;
    std::uint64_t magnitude;
    if (!ScanInteger(text, negative, magnitude, overflow) || overflow) return false;
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : std::uint64_t{INT64_MAX};
    if (magnitude > limit) return false;
    // Negated as unsigned, because the magnitude 2^63 of the smallest value has no positive signed
    // form.
    result =
        negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool InvariantText::TryParseUInt64(std::string_view text, std::uint64_t& result) {
    result = 0;
    bool negative, overflow;
    std::uint64_t magnitude;
    if (!ScanInteger(text, negative, magnitude, overflow) || overflow) return false;
    // "-0" is zero; any other negative does not fit.
    if (negative && magnitude != 0) return false;
    result = magnitude;
    return true;
}

bool InvariantText::TryParseFloat(std::string_view text, float& result) {
    return ParseFloatText(text, result);
}

bool InvariantText::TryParseDouble(std::string_view text, double& result) {
    return ParseFloatText(text, result);
}

bool InvariantText::TryParseBool(std::string_view text, bool& result) {
    result = false;
    text = TrimWhite(text);
    if (EqualsIgnoreCase(text, "True")) {
        result = true;
        return true;
    }
    // result is already false, so the return value alone separates "False" from text that is no
    // flag.
    return EqualsIgnoreCase(text, "False");
}

namespace {

// Tells bad syntax from an integer that does not fit, for the throwing parsers.
void ThrowIntegerFailure(std::string_view text, const char* overflowMessage) {
    bool negative, overflow;
    std::uint64_t magnitude;
    // Called once a parse has failed, so text that scans as an integer here must have been out of
    // range. That includes "-1" for the unsigned parser.
    if (!ScanInteger(text, negative, magnitude, overflow)) throw std::invalid_argument(kBadInput);
    throw std::out_of_range(overflowMessage);
}

}  // namespace

int InvariantText::ParseInt(std::string_view text) {
    // Returned only after a successful parse, since ThrowIntegerFailure leaves by an exception in
    // either case.
    int result;
    if (!TryParseInt(text, result))
        ThrowIntegerFailure(text, "Value was either too large or too small for an Int32.");
    return result;
}

std::int64_t InvariantText::ParseInt64(std::string_view text) {
    std::int64_t result;
    if (!TryParseInt64(text, result))
        ThrowIntegerFailure(text, "Value was either too large or too small for an Int64.");
    return result;
}

std::uint64_t InvariantText::ParseUInt64(std::string_view text) {
    std::uint64_t result;
    if (!TryParseUInt64(text, result))
        ThrowIntegerFailure(text, "Value was either too large or too small for a UInt64.");
    return result;
}

float InvariantText::ParseFloat(std::string_view text) {
    float result;
    // Numbers beyond the range do not throw: they come back as infinity or zero.
    if (!TryParseFloat(text, result)) throw std::invalid_argument(kBadInput);
    return result;
}

double InvariantText::ParseDouble(std::string_view text) {
    double result;
    if (!TryParseDouble(text, result)) throw std::invalid_argument(kBadInput);
    return result;
}

bool InvariantText::ParseBool(std::string_view text) {
    bool result;
    if (!TryParseBool(text, result))
        throw std::invalid_argument("String '" + std::string(text) +
                                    "' was not recognized as a valid Boolean.");
    return result;
}

// ---- Case ----

std::string InvariantText::ToUpperInvariant(std::string_view text) {
    std::string out(text);
    // Maps byte by byte, so the length stays the same.
    for (char& c : out) c = ToUpperAscii(c);
    return out;
}

std::string InvariantText::ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLowerAscii(c);
    return out;
}

bool InvariantText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test has to come first, because this form of std::equal reads as many characters
    // from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ToUpperAscii(x) == ToUpperAscii(y);
           });
}

}  // namespace platform
