// URL un-escaping, both conventions. Escaping then un-escaping gives the text back, and
// un-escaping never grows a text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/io/UrlEscaping.h"

using platform::UrlEscaping;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    // Sizes are in bytes: "%41" is three bytes and becomes the single byte "A".
    if (UrlEscaping::UnEscapeURL(text).size() > text.size()) std::abort();
    if (UrlEscaping::UnEscapeURLComponent(text).size() > text.size()) std::abort();
    if (UrlEscaping::UnEscapeURL(UrlEscaping::EscapeURL(text)) != text) std::abort();
    if (UrlEscaping::UnEscapeURLComponent(UrlEscaping::EscapeURLComponent(text)) != text)
        std::abort();
    // The first newline parts the field's name from its value: "a\nb" gives a and b. Without one,
    // npos makes substr take the whole text as the name and the value is empty.
    const std::size_t cut = text.find('\n');
    (void)UrlEscaping::EncodeForm(
        {{std::string(text.substr(0, cut)),
          cut == std::string_view::npos ? std::string() : std::string(text.substr(cut + 1))}});
    return 0;
}
