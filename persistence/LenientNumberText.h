#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/Decimal.h"

namespace ZarvikEngine {

// Invariant number reading that allows every number style, for texts stored by other
// writers: white space around the number, a leading or trailing sign, parentheses for a
// negative value, '.' as the point, ',' grouping in the whole part, an exponent and the
// currency sign "¤". Signs may not be followed by white space unless a currency sign comes
// between. InvariantText's plain readers refuse grouping, parentheses and trailing signs.
class LenientNumberText {
public:
    // Rounds correctly; out-of-range magnitudes give infinity or zero, and "Infinity", "NaN"
    // and "∞" (any case, optionally signed) are read as such.
    static bool TryParseDouble(std::string_view text, double& result);
    static bool TryParseDecimal(std::string_view text, Decimal& result);

    // The number's significant digits without leading zeros, and where the point goes:
    // value = 0.digits × 10^scale. A zero has no digits.
    struct Parts {
        bool negative = false;
        std::string digits;
        std::int64_t scale = 0;
    };
    static bool TryReadParts(std::string_view text, Parts& parts);
};

}  // namespace ZarvikEngine
