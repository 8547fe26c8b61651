/*
 * The text and the kind of its last part move together: each append checks the recorded part
 * through Require before it touches the text, then records the part it has written. SetUrl takes a
 * whole URL instead and works out its last part with GetLastPart, so appending can go on from
 * there. Reset returns to the empty state, the only one from which AppendScheme is allowed.
 */
#include "online/UrlBuilder.h"

#include <stdexcept>

#include "platform/io/UrlEscaping.h"

namespace ZarvikEngine {

UrlBuilder& UrlBuilder::Reset() {
    _text.clear();
    _lastPart = EPart::NULL_;
    return *this;
}

UrlBuilder& UrlBuilder::SetUrl(std::string_view url) {
    // Worked out before anything is assigned, so a URL that GetLastPart refuses leaves the builder
    // unchanged.
    const EPart last = GetLastPart(url);
    _text.assign(url);
    _lastPart = last;
    return *this;
}

void UrlBuilder::Require(bool allowed) const {
    if (!allowed)
        throw std::logic_error("Invalid call. _lastPart = " + platform::EnumToString(_lastPart));
}

UrlBuilder& UrlBuilder::AppendScheme(std::string_view scheme) {
    Require(_lastPart == EPart::NULL_);
    _text.append(scheme).append(":");
    _lastPart = EPart::SCHEME;
    return *this;
}

UrlBuilder& UrlBuilder::AppendAuthority(std::string_view host,
                                        const std::optional<std::string>& user, int port) {
    Require(_lastPart == EPart::SCHEME);
    _text += "//";
    if (user && !user->empty()) _text.append(*user).append("@");
    _text.append(host);
    if (port >= 0) _text.append(":").append(std::to_string(port));
    _lastPart = EPart::AUTH;
    return *this;
}

UrlBuilder& UrlBuilder::AppendPath(std::string_view path) {
    Require(_lastPart == EPart::SCHEME || _lastPart == EPart::AUTH || _lastPart == EPart::PATH);
    if (!path.starts_with('/')) _text += '/';
    _text.append(path);
    _lastPart = EPart::PATH;
    return *this;
}

UrlBuilder& UrlBuilder::AppendQuery(std::string_view key, std::string_view value,
                                    bool doUrlEncode) {
    Require(_lastPart == EPart::PATH || _lastPart == EPart::QUERY);
    // With a path "/x", adding a=1 and then b=2 gives "/x?a=1&b=2".
    _text += _lastPart == EPart::PATH ? '?' : '&';
    _text += doUrlEncode ? UrlEncode(key) : std::string(key);
    _text += '=';
    _text += doUrlEncode ? UrlEncode(value) : std::string(value);
    _lastPart = EPart::QUERY;
    return *this;
}

std::string UrlBuilder::UrlEncode(std::string_view text) {
    return platform::UrlEscaping::EscapeURL(text);
}

UrlBuilder::EPart UrlBuilder::GetLastPart(std::string_view url) {
    if (url.find('?') != std::string_view::npos) return EPart::QUERY;
    const std::size_t slash = url.rfind('/');
    if (slash == std::string_view::npos)
        return url.find(':') != std::string_view::npos ? EPart::SCHEME : EPart::NULL_;
    // Also keeps the index below in range: slash is unsigned, so 0 - 1 would wrap around.
    if (slash < 2) throw std::invalid_argument("Invalid slash placement: " + std::to_string(slash));
    return url[slash - 1] == '/' ? EPart::AUTH : EPart::PATH;
}

}  // namespace ZarvikEngine
