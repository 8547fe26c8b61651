/*
 * Fills in a request and checks it before the transport sees it. Validate tests the URL, then the
 * headers in order, and returns the first problem as text, with empty meaning none. The form
 * helpers build on each other: PostForm calls SetFormFields, which encodes the fields and passes
 * them to SetBody, which sets the content type through SetHeader.
 */
#include "platform/io/HttpRequest.h"

#include <algorithm>
#include <cctype>

#include "platform/text/LogExcerpt.h"

namespace platform {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can hold for bytes
               // from 0x80 up.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// RFC 9110 token characters.
bool IsTokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string ValidateUrl(std::string_view url) {
    for (char ch : url) {
        // As a signed char, a byte such as 0xC3 would be negative and fail the test for 0x20 and
        // below; unsigned, it passes.
        auto c = static_cast<unsigned char>(ch);
        if (c == '\r' || c == '\n') return "the URL contains CR or LF";
        if (c <= 0x20 || c == 0x7F) return "the URL contains a space or a control character";
    }
    std::size_t hostStart;
    if (StartsWithIgnoreCase(url, "http://"))
        hostStart = 7;
    else if (StartsWithIgnoreCase(url, "https://"))
        hostStart = 8;
    else
        return "only http and https URLs are allowed";
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' ||
        url[hostStart] == '#')
        return "the URL has no host";
    return {};
}

}  // namespace

std::string HttpRequest::ValidateHeader(const HttpHeader& header) {
    // A line break would end the header early and turn the rest into a line of its own. The token
    // test below would refuse it in a name too, but with a less exact message.
    for (char c : header.name)
        if (c == '\r' || c == '\n') return "a request header name contains CR or LF";
    for (char c : header.value)
        if (c == '\r' || c == '\n') return "a request header value contains CR or LF";
    if (header.name.empty()) return "a request header has an empty name";
    for (char c : header.name)
        if (!IsTokenChar(static_cast<unsigned char>(c)))
            return "request header name \"" + LogExcerpt::Of(header.name) +
                   "\" is not a valid token";
    // The header line goes to the transport as a C string, which would be cut off at the NUL.
    if (header.value.find('\0') != std::string::npos)
        return "request header \"" + LogExcerpt::Of(header.name) + "\" has a NUL in its value";
    return {};
}

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::GET:
            return "GET";
        case HttpMethod::POST:
            return "POST";
        case HttpMethod::HEAD:
            return "HEAD";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

HttpRequest HttpRequest::PostForm(std::string url, const std::vector<HttpFormField>& fields) {
    HttpRequest request(std::move(url), HttpMethod::POST);
    request.SetFormFields(fields);
    return request;
}

void HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    for (auto& header : headers) {
        // Only the first match changes, and it keeps its stored spelling: setting "content-type"
        // over "Content-Type" replaces just the value.
        if (EqualsIgnoreCase(header.name, name)) {
            header.value = value;
            return;
        }
    }
    headers.push_back({std::string(name), std::string(value)});
}

std::optional<std::string> HttpRequest::GetHeader(std::string_view name) const {
    for (const auto& header : headers)
        if (EqualsIgnoreCase(header.name, name)) return header.value;
    // No value means the header is absent, which differs from a header present with an empty
    // value.
    return std::nullopt;
}

void HttpRequest::SetBody(std::string bytes, std::string_view contentType) {
    body = std::move(bytes);
    if (!contentType.empty()) SetHeader("Content-Type", contentType);
}

void HttpRequest::SetFormFields(const std::vector<HttpFormField>& fields) {
    SetBody(UrlEscaping::EncodeForm(fields), "application/x-www-form-urlencoded");
}

std::string HttpRequest::Validate() const {
    std::string problem = ValidateUrl(url);
    if (!problem.empty()) return problem;
    for (const auto& header : headers) {
        problem = ValidateHeader(header);
        if (!problem.empty()) return problem;
    }
    return {};
}

}  // namespace platform
