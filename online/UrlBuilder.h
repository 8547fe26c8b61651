#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EnumTable.h"

namespace ZarvikEngine {

// Composes a URL part by part, checking that the parts come in order: scheme, authority,
// path, query. Misuse throws std::logic_error ("Invalid call. _lastPart = " + the part).
class UrlBuilder {
public:
    enum class EPart { NULL_ = 0, SCHEME = 1, AUTH = 2, PATH = 3, QUERY = 4 };

    static constexpr const char* LOG_TAG = "[UrlBuilder] ";

    UrlBuilder() = default;
    explicit UrlBuilder(std::string_view url) { SetUrl(url); }

    UrlBuilder& Reset();
    UrlBuilder& SetUrl(std::string_view url);
    // scheme ":"; after nothing.
    UrlBuilder& AppendScheme(std::string_view scheme);
    // "//", user "@" when there is a user, host, ":" port when the port is 0 or more; after
    // the scheme.
    UrlBuilder& AppendAuthority(std::string_view host,
                                const std::optional<std::string>& user = std::nullopt,
                                int port = -1);
    // "/" unless the path starts with one, then the path; after the scheme, authority or a path.
    UrlBuilder& AppendPath(std::string_view path);
    // "?" after a path or "&" after a query, then key "=" value, both escaped unless told not
    // to.
    UrlBuilder& AppendQuery(std::string_view key, std::string_view value, bool doUrlEncode = true);

    EPart _pLastPart() const { return _lastPart; }
    const std::string& ToString() const { return _text; }

    // The platform's URL escaping.
    static std::string UrlEncode(std::string_view text);
    // The last part a whole URL ends with; a last '/' at index 0 or 1 throws
    // std::invalid_argument ("Invalid slash placement: " + the index).
    static EPart GetLastPart(std::string_view url);

private:
    void Require(bool allowed) const;

    std::string _text;
    EPart _lastPart = EPart::NULL_;
};

}  // namespace ZarvikEngine

template <>
struct platform::EnumTable<ZarvikEngine::UrlBuilder::EPart> {
    using E = ZarvikEngine::UrlBuilder::EPart;
    static constexpr std::array<EnumEntry<E>, 5> entries{{{E::NULL_, "NULL"},
                                                          {E::SCHEME, "SCHEME"},
                                                          {E::AUTH, "AUTH"},
                                                          {E::PATH, "PATH"},
                                                          {E::QUERY, "QUERY"}}};
};
