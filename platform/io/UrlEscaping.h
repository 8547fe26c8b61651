#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One text form field: name and value, both UTF-8.
using HttpFormField = std::pair<std::string, std::string>;

// Percent-encoding of UTF-8 text for URLs and form bodies. Every function works on bytes, so
// a multi-byte UTF-8 character becomes one %XX per byte.
class UrlEscaping {
public:
    // The engine's form escaping, which servers and stored texts expect byte for byte:
    // space becomes '+'; bytes below 0x20 or above 0x7E and each of & ; : < > = ? / \ ! # % +
    // $ , { } | ^ [ ] @ " ' ` become %xx in lower-case hex; every other byte stays.
    // "a b&c" -> "a+b%26c".
    static std::string EscapeURL(std::string_view text);
    // Reverses EscapeURL: '+' becomes space and %XX (either case) its byte; a '%' whose two
    // following characters are not both hex digits gives '?' for all three, and a '%' with
    // fewer than two characters after it stays.
    static std::string UnEscapeURL(std::string_view text);

    // Component convention (RFC 3986, path segments): only A-Z a-z 0-9 - . _ ~ stay, the
    // rest is %XX in upper-case hex; space becomes %20 and '+' is escaped too, so the result means
    // the same wherever it is put in a URL. "a b+c" -> "a%20b%2Bc".
    static std::string EscapeURLComponent(std::string_view text);
    // Decodes %XX only; '+' stays '+'.
    static std::string UnEscapeURLComponent(std::string_view text);

    // "name=value&name=value" in the given order, each part escaped with EscapeURL.
    static std::string EncodeForm(const std::vector<HttpFormField>& fields);
};

}  // namespace platform
