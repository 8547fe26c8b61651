#include "platform/text/LogExcerpt.h"

#include <algorithm>

namespace platform {
namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte as it appears in the excerpt.
std::string_view Rendering(char c, char (&buffer)[4]) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\r') return "\\r";
    if (c == '\n') return "\\n";
    if ((u < 0x20 && c != '\t') || u == 0x7F) {
        constexpr const char* kHex = "0123456789abcdef";
        buffer[0] = '\\';
        buffer[1] = 'x';
        buffer[2] = kHex[u >> 4];
        buffer[3] = kHex[u & 0xF];
        return {buffer, 4};
    }
    buffer[0] = c;
    return {buffer, 1};
}

}  // namespace

std::string LogExcerpt::Of(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes));
    std::size_t used = 0;
    char buffer[4];
    for (; used < text.size(); ++used) {
        std::string_view piece = Rendering(text[used], buffer);
        if (out.size() + piece.size() > maxBytes) break;
        out += piece;
    }
    if (used == text.size()) return out;
    // Cut in the middle of a character: drop the bytes of it that made it in. Bytes copied
    // as they are (lead and continuation bytes) take one byte each in the excerpt.
    if (IsContinuationByte(text[used])) {
        std::size_t start = used;
        while (start > 0 && used - start < 3 && IsContinuationByte(text[start - 1])) --start;
        if (start > 0 && static_cast<unsigned char>(text[start - 1]) >= 0xC0) {
            --start;
            out.resize(out.size() - (used - start));
        }
    }
    out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace platform
