#include "app/NumberPrefixComparer.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digit run at pos, without its leading zeros; pos moves past it. An empty run, or the
// end of the name, reads as 0: an empty view.
std::string_view ReadNumber(std::string_view name, std::size_t& pos) {
    std::size_t start = pos;
    while (pos < name.size() && IsDigit(name[pos])) ++pos;
    while (start < pos && name[start] == '0') ++start;
    return name.substr(start, pos - start);
}

// Digit runs as numbers of any length: the longer run is the larger, then by text.
int CompareNumbers(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool IsDotAt(std::string_view name, std::size_t pos) {
    return pos < name.size() && name[pos] == '.';
}

}  // namespace

int NumberPrefixComparer::Compare(std::string_view a, std::string_view b) {
    const bool numberedA = !a.empty() && IsDigit(a[0]);
    const bool numberedB = !b.empty() && IsDigit(b[0]);
    if (!numberedA || !numberedB) return numberedA == numberedB ? 0 : (numberedA ? 1 : -1);

    std::size_t ia = 0, ib = 0;
    for (;;) {
        int c = CompareNumbers(ReadNumber(a, ia), ReadNumber(b, ib));
        if (c != 0) return c;
        // Every round steps past at least one dot, so the walk ends.
        if (IsDotAt(a, ia)) {
            ++ia;
            if (IsDotAt(b, ib)) ++ib;
        } else if (IsDotAt(b, ib)) {
            ++ib;
        } else {
            return 0;
        }
    }
}
