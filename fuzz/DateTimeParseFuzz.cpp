// Date and time reading: the free reader (round-trip form, "M/d/yyyy ...", RFC 1123) and the
// exact reader and writer with a format from the input (the text before the first line
// break). A time the free reader reads must read back from its round-trip text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/text/DateTime.h"

using platform::DateTime;
using platform::DateTimeStyles;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Text(data, size);

    DateTime parsed;
    if (DateTime::TryParse(input, DateTimeStyles::RoundtripKind, parsed)) {
        DateTime back;
        if (!DateTime::TryParse(parsed.ToString("o"), DateTimeStyles::RoundtripKind, back) ||
            back.Ticks() != parsed.Ticks())
            std::abort();
    }
    (void)DateTime::TryParse(input, parsed);
    (void)DateTime::TryParse(input, DateTimeStyles::AdjustToUniversal, parsed);

    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const std::string_view format = input.substr(0, newline);
    const std::string_view text = input.substr(newline + 1);
    (void)DateTime::TryParseExact(text, format, parsed);
    (void)DateTime::TryParseExact(text, format, DateTimeStyles::AssumeUniversal, parsed);
    try {
        (void)parsed.ToString(format);
    } catch (const std::invalid_argument&) {
        // A bad format is refused as documented.
    }
    return 0;
}
