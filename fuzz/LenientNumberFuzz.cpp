// The lenient number reader of stored texts (every number style). A number it reads must
// read back from its own invariant text as the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "persistence/Decimal.h"
#include "persistence/LenientNumberText.h"
#include "platform/text/InvariantText.h"

using ZarvikEngine::Decimal;
using ZarvikEngine::LenientNumberText;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);

    double value = 0.0;
    if (LenientNumberText::TryParseDouble(text, value) && std::isfinite(value)) {
        double back = 0.0;
        if (!LenientNumberText::TryParseDouble(platform::InvariantText::ToString(value), back) ||
            std::memcmp(&back, &value, sizeof value) != 0)
            std::abort();
    }

    Decimal decimal;
    if (LenientNumberText::TryParseDecimal(text, decimal)) {
        const std::string shown = decimal.ToString();
        Decimal back;
        if (!LenientNumberText::TryParseDecimal(shown, back) || !(back == decimal) ||
            back.ToString() != shown)
            std::abort();
    }

    LenientNumberText::Parts parts;
    (void)LenientNumberText::TryReadParts(text, parts);
    return 0;
}
