#include "persistence/LenientNumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/InvariantText.h"

namespace ZarvikEngine {

namespace {

constexpr std::string_view kCurrencySign = "\xC2\xA4";  // U+00A4, the invariant currency sign
constexpr std::int64_t kExponentCap = 9999;

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Strips the white space that the styles allow around a symbol such as "Infinity".
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

bool TryParseSymbol(std::string_view text, double& result) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double value;
    if (platform::InvariantText::EqualsIgnoreCase(text, "Infinity") || text == "\xE2\x88\x9E") {
        value = std::numeric_limits<double>::infinity();
    } else if (platform::InvariantText::EqualsIgnoreCase(text, "NaN")) {
        value = std::numeric_limits<double>::quiet_NaN();
    } else {
        return false;
    }
    result = negative ? -value : value;
    return true;
}

}  // namespace

bool LenientNumberText::TryReadParts(std::string_view text, Parts& parts) {
    parts = Parts{};
    std::size_t pos = 0;
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    const auto matches = [&](std::string_view symbol) {
        return text.substr(pos, symbol.size()) == symbol;
    };

    bool sign = false, parens = false, currency = false, currencyUsed = false;
    // Leading part: white space, one sign or '(', one currency sign.
    for (;;) {
        const char c = at(pos);
        if (IsWhite(c) && !(sign && !currency)) {
            ++pos;
        } else if (!sign && (c == '+' || c == '-')) {
            sign = true;
            parts.negative = c == '-';
            ++pos;
        } else if (!sign && c == '(') {
            sign = parens = true;
            parts.negative = true;
            ++pos;
        } else if (!currencyUsed && matches(kCurrencySign)) {
            currency = currencyUsed = true;
            pos += kCurrencySign.size();
        } else {
            break;
        }
    }

    bool anyDigit = false, nonZero = false, point = false;
    for (;; ++pos) {
        const char c = at(pos);
        if (IsDigit(c)) {
            anyDigit = true;
            if (c != '0' || nonZero) {
                parts.digits.push_back(c);
                if (!point) ++parts.scale;
                nonZero = true;
            } else if (point) {
                --parts.scale;
            }
        } else if (!point && c == '.') {
            point = true;
        } else if (c == ',' && anyDigit && !point) {
            // Grouping is only meaningful in the whole part, and only after a digit.
        } else {
            break;
        }
    }
    if (!anyDigit) return false;

    if (at(pos) == 'e' || at(pos) == 'E') {
        const std::size_t mark = pos++;
        bool negativeExponent = false;
        if (at(pos) == '+' || at(pos) == '-') negativeExponent = at(pos++) == '-';
        if (IsDigit(at(pos))) {
            std::int64_t exponent = 0;
            while (IsDigit(at(pos))) {
                if (exponent < kExponentCap) exponent = exponent * 10 + (at(pos) - '0');
                ++pos;
            }
            if (exponent > kExponentCap) exponent = kExponentCap;
            parts.scale += negativeExponent ? -exponent : exponent;
        } else {
            pos = mark;  // "5e" is 5 followed by a stray 'e', which fails below
        }
    }

    // Trailing part: white space, a sign when none came first, ')' closing '(', the currency
    // sign when it was not used in front.
    for (;;) {
        const char c = at(pos);
        if (pos < text.size() && IsWhite(c)) {
            ++pos;
        } else if (!sign && (c == '+' || c == '-')) {
            sign = true;
            parts.negative = c == '-';
            ++pos;
        } else if (parens && c == ')') {
            parens = false;
            ++pos;
        } else if (!currencyUsed && matches(kCurrencySign)) {
            currencyUsed = true;
            pos += kCurrencySign.size();
        } else {
            break;
        }
    }
    return !parens && pos == text.size();
}

bool LenientNumberText::TryParseDouble(std::string_view text, double& result) {
    Parts parts;
    if (!TryReadParts(text, parts)) {
        if (TryParseSymbol(text, result)) return true;
        result = 0.0;
        return false;
    }
    if (parts.digits.empty()) {
        result = parts.negative ? -0.0 : 0.0;
        return true;
    }
    // InvariantText rounds correctly; it only needs the digits in its own plain form.
    std::string plain;
    plain.reserve(parts.digits.size() + 24);
    if (parts.negative) plain.push_back('-');
    plain += "0.";
    plain += parts.digits;
    plain += 'E';
    plain += std::to_string(parts.scale);
    return platform::InvariantText::TryParseDouble(plain, result);
}

bool LenientNumberText::TryParseDecimal(std::string_view text, Decimal& result) {
    result = Decimal();
    Parts parts;
    if (!TryReadParts(text, parts)) return false;

    if (parts.digits.empty()) {
        // A zero keeps the scale of its written fraction ("0.00"), capped as the type allows.
        const std::int64_t scale = parts.scale > 0 ? 0 : -parts.scale;
        return Decimal::FromParts(0, false, static_cast<int>(std::min<std::int64_t>(scale, 28)),
                                  result);
    }

    std::string digits = parts.digits;
    std::int64_t fraction = static_cast<std::int64_t>(digits.size()) - parts.scale;
    if (fraction < 0) {
        if (-fraction > 29) return false;  // more than 29 whole digits never fit
        digits.append(static_cast<std::size_t>(-fraction), '0');
        fraction = 0;
    }
    // Keep as many digits as the scale allows, then fewer while the magnitude does not fit.
    std::size_t keep = digits.size();
    if (fraction > Decimal::MaxScale) {
        const auto drop = static_cast<std::size_t>(fraction - Decimal::MaxScale);
        // Every digit lies past the last place and below half of it: the value rounds to zero.
        if (drop > digits.size()) return Decimal::FromParts(0, false, Decimal::MaxScale, result);
        keep -= drop;
    }
    for (;; --keep) {
        const std::int64_t scale = fraction - static_cast<std::int64_t>(digits.size() - keep);
        if (scale < 0) return false;
        if (keep <= 30) {
            unsigned __int128 magnitude = 0;
            for (std::size_t i = 0; i < keep; ++i) magnitude = magnitude * 10 + (digits[i] - '0');
            if (keep < digits.size() && digits[keep] >= '5') ++magnitude;
            if (Decimal::FromParts(magnitude, parts.negative, static_cast<int>(scale), result))
                return true;
        }
        if (keep == 0) return false;
    }
}

}  // namespace ZarvikEngine
