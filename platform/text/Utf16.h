#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The UTF-16 view of our UTF-8 text. The system measures and cuts text in UTF-16 code
// units, so lengths, indices and substrings that it computes are taken here. Ill-formed
// UTF-8 decodes to one U+FFFD per maximal ill-formed subsequence, and a lone surrogate
// encodes as U+FFFD, as the managed encoder does.
class Utf16 {
public:
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);

    // Length in UTF-16 code units: 2 for a character outside the BMP.
    static std::size_t Utf16Length(std::string_view utf8);

    // Substring(start, length) in code units. A cut through a surrogate pair leaves a lone
    // surrogate, which comes back as U+FFFD. Throws std::out_of_range past the end.
    static std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length);
    static std::string Utf16Substring(std::string_view utf8, std::size_t start);

    // Ordinal IndexOf in code units from startIndex; -1 when absent. An empty value is found
    // at startIndex. Throws std::out_of_range when startIndex is past the end.
    static std::ptrdiff_t Utf16IndexOf(std::string_view utf8, std::string_view value,
                                       std::size_t startIndex = 0);
};

}  // namespace platform
