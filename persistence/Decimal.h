#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ZarvikEngine {

// The 128-bit decimal of the stored number texts: a 96-bit magnitude, a sign and a scale of
// 0..28 (the count of digits after the point). The scale is part of the value's text, so
// 1.50 and 1.5 print differently but compare equal.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    Decimal(std::int64_t value);

    // False when the magnitude needs more than 96 bits or the scale is out of range.
    static bool FromParts(unsigned __int128 magnitude, bool negative, int scale, Decimal& result);
    // Invariant, lenient like the stored double texts: white space, a leading or trailing
    // sign, parentheses, ',' grouping, an exponent and the currency sign. Digits past the
    // 28th decimal place are rounded half away from zero; a value too large fails.
    static bool TryParse(std::string_view text, Decimal& result);

    unsigned __int128 Magnitude() const { return magnitude_; }
    bool IsNegative() const { return negative_; }
    int Scale() const { return scale_; }

    // Invariant general text: '-' for a negative value, '.' before the scale's digits,
    // no grouping: "-1234.50".
    std::string ToString() const;

    friend bool operator==(const Decimal& a, const Decimal& b);

private:
    unsigned __int128 magnitude_ = 0;
    bool negative_ = false;
    int scale_ = 0;
};

}  // namespace ZarvikEngine
