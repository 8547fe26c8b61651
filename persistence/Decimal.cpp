/*
 * Implements a decimal number as an integer magnitude with a sign and a scale, so 1.50 is 150 with
 * scale 2. FromParts guards the limits, and the text and comparison code rely on them.
 */
#include "persistence/Decimal.h"

#include <algorithm>

#include "persistence/LenientNumberText.h"

namespace ZarvikEngine {

namespace {

constexpr unsigned __int128 kMaxMagnitude = (static_cast<unsigned __int128>(1) << 96) - 1;

// Removes trailing zero digits of the fraction, so equal values compare equal.
void Normalize(unsigned __int128& magnitude, int& scale) {
    // Turns 150 with scale 2 into 15 with scale 1. It stops at scale 0, so a whole 100 keeps its
    // zeros.
    while (scale > 0 && magnitude % 10 == 0) {
        magnitude /= 10;
        --scale;
    }
}

}  // namespace

Decimal::Decimal(std::int64_t value)
    : magnitude_(value < 0 ? static_cast<unsigned __int128>(-(value + 1)) + 1
                           : static_cast<unsigned __int128>(value)),
      negative_(value < 0) {}

bool Decimal::FromParts(unsigned __int128 magnitude, bool negative, int scale, Decimal& result) {
    if (magnitude > kMaxMagnitude || scale < 0 || scale > MaxScale) return false;
    result.magnitude_ = magnitude;
    // Zero is never stored as negative, so it prints without a sign.
    result.negative_ = negative && magnitude != 0;
    result.scale_ = scale;
    return true;
}

bool Decimal::TryParse(std::string_view text, Decimal& result) {
    return LenientNumberText::TryParseDecimal(text, result);
}

std::string Decimal::ToString() const {
    std::string digits;
    unsigned __int128 rest = magnitude_;
    // Collects digits from the right and pads to at least scale + 1 of them: 5 with scale 2
    // becomes 005, then 0.05.
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(rest % 10)));
        rest /= 10;
    } while (rest != 0);
    while (digits.size() <= static_cast<std::size_t>(scale_)) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (scale_ > 0) digits.insert(digits.end() - scale_, '.');
    return negative_ ? "-" + digits : digits;
}

bool operator==(const Decimal& a, const Decimal& b) {
    unsigned __int128 ma = a.magnitude_, mb = b.magnitude_;
    int sa = a.scale_, sb = b.scale_;
    Normalize(ma, sa);
    Normalize(mb, sb);
    return ma == mb && sa == sb && (ma == 0 || a.negative_ == b.negative_);
}

}  // namespace ZarvikEngine
