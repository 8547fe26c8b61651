#include "platform/io/UrlEscaping.h"

#include <string_view>

namespace platform {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The engine's form escaping keeps every printable ASCII byte except these.
bool IsFormReserved(unsigned char c) {
    return std::string_view("&;:<>=?/\\!#%+$,{}|^[]@\"'`").find(static_cast<char>(c)) !=
           std::string_view::npos;
}

std::string Escape(std::string_view text, bool engineForm) {
    // The engine's form escaping writes lower-case hex; the component form upper-case.
    const char* hex = engineForm ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        const bool keep =
            engineForm ? (c > 0x20 && c <= 0x7E && !IsFormReserved(c)) : IsUnreserved(c);
        if (keep) {
            out += ch;
        } else if (c == ' ' && engineForm) {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string UnEscape(std::string_view text, bool engineForm) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            int hi = HexValue(text[i + 1]);
            int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
            // The engine reads a pair that is not hexadecimal as one '?'.
            if (engineForm) {
                out += '?';
                i += 2;
                continue;
            }
        }
        out += (c == '+' && engineForm) ? ' ' : c;
    }
    return out;
}

}  // namespace

std::string UrlEscaping::EscapeURL(std::string_view text) {
    return Escape(text, true);
}

std::string UrlEscaping::UnEscapeURL(std::string_view text) {
    return UnEscape(text, true);
}

std::string UrlEscaping::EscapeURLComponent(std::string_view text) {
    return Escape(text, false);
}

std::string UrlEscaping::UnEscapeURLComponent(std::string_view text) {
    return UnEscape(text, false);
}

std::string UrlEscaping::EncodeForm(const std::vector<HttpFormField>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& [name, value] = fields[i];
        if (i > 0) out += '&';
        out += EscapeURL(name);
        out += '=';
        out += EscapeURL(value);
    }
    return out;
}

}  // namespace platform
