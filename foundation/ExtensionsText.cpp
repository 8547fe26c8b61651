#include "foundation/ExtensionsText.h"

#include "platform/text/Utf16.h"

namespace Extensions {

int SafeIndexOf(std::string_view str, std::string_view otherStr, int startIndex) {
    if (startIndex < 0) return -1;
    const std::u16string text = platform::Utf16::ToUtf16(str);
    const std::u16string other = platform::Utf16::ToUtf16(otherStr);
    const auto start = static_cast<std::size_t>(startIndex);
    if (start >= text.size() || text.size() - start < other.size()) return -1;
    const std::size_t found = text.find(other, start);
    return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

bool SafeContains(std::string_view str, std::string_view otherStr, int startIndex) {
    return SafeIndexOf(str, otherStr, startIndex) >= 0;
}

std::string PrintFormatXML(std::string_view xml) {
    std::string out;
    out.reserve(xml.size());
    for (char c : xml) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out.push_back(c);
    }
    return out;
}

}  // namespace Extensions
