#pragma once

#include <string_view>

// Orders object names by a dotted number prefix: "1.2_X" before "1.10_Y", "1" before "1.1",
// "2_Sound" after "1.5_Screens". A name is numbered when it begins with a digit; unnumbered
// names are all equal and sort before numbered ones. Numbers compare by value, however
// long their digit runs; "1", "1.0" and "01" are equal, and so are "3a" and "3b".
class NumberPrefixComparer {
public:
    // Below 0 when a sorts first, 0 when equal, above 0 when b sorts first.
    static int Compare(std::string_view a, std::string_view b);
    static bool Less(std::string_view a, std::string_view b) { return Compare(a, b) < 0; }

    bool operator()(std::string_view a, std::string_view b) const { return Less(a, b); }
};
