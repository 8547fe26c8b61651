/*
 * Orders two ids in stages, each reached only when the one before finds them equal: case-folded
 * bytes, then length, then letter case.
 */
#include "game/TileIdOrder.h"

#include <algorithm>

namespace {

char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

int TileIdOrder::Compare(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned values sort bytes above 127 after ASCII, whether or not char is signed.
        const auto fa = static_cast<unsigned char>(Fold(a[i]));
        const auto fb = static_cast<unsigned char>(Fold(b[i]));
        if (fa != fb) return Sign(static_cast<int>(fa) - static_cast<int>(fb));
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // The ids now differ at most in letter case: "a1" against "A1" gives -1.
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        if (IsUpper(a[i]) != IsUpper(b[i])) return IsUpper(a[i]) ? 1 : -1;
    }
    return Sign(a.compare(b));
}
