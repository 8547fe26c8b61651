#pragma once

#include <string_view>

// The order of tile ids: case-insensitive first, then lower case before upper case at the
// first letter that differs only in case, then byte order. It stands in for a culture-aware
// text order (digits compare as text, so "10" comes before "9"); punctuation is not
// weighted apart. Used with a stable sort, equal ids keep scene order.
struct TileIdOrder {
    // Negative, 0 or positive, as a comparison.
    static int Compare(std::string_view a, std::string_view b);
    bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
};
