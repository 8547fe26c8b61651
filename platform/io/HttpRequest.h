#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/io/UrlEscaping.h"

namespace platform {

enum class HttpMethod { GET, POST, HEAD };

const char* HttpMethodName(HttpMethod method);

struct HttpHeader {
    std::string name;
    std::string value;
};

// What to send: a plain settings record handed to HttpClient::Send, which keeps its own copy.
class HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::string url, HttpMethod method = HttpMethod::GET)
        : method(method), url(std::move(url)) {}

    // A POST whose body is the fields form-encoded, with the matching content type.
    static HttpRequest PostForm(std::string url, const std::vector<HttpFormField>& fields);

    // Replaces a header of the same name (names compare case-insensitively) or adds one.
    void SetHeader(std::string_view name, std::string_view value);
    std::optional<std::string> GetHeader(std::string_view name) const;

    // Raw POST body; the content type header is set unless it is empty.
    void SetBody(std::string bytes, std::string_view contentType);
    // Body "a=1&b=x+y" (UrlEscaping::EncodeForm) and content type
    // "application/x-www-form-urlencoded". Does not change the method.
    void SetFormFields(const std::vector<HttpFormField>& fields);

    // Why the request may not be sent, or empty when it may: the URL must be http:// or
    // https:// (any case) with a host and no space or control characters; header names must
    // be HTTP tokens; header values must not hold CR, LF or NUL.
    std::string Validate() const;
    // Why the header may not be sent (its part of Validate), or empty when it may.
    static std::string ValidateHeader(const HttpHeader& header);

    HttpMethod method = HttpMethod::GET;
    std::string url;
    // Sent in this order, each as given; a name the transport would set itself (Host,
    // User-Agent, Accept) replaces its own. HTTP drops the white space around a value, so a
    // value of only spaces and tabs arrives as an empty value.
    std::vector<HttpHeader> headers;
    // Sent for POST only.
    std::string body;
    // Whole-transfer limit in seconds, connecting included; 0 or less: none.
    float timeoutSeconds = 0.0f;
    // 3xx answers are followed (http and https only) up to maxRedirects hops; more is an
    // error. Without following, the 3xx answer is the result.
    bool followRedirects = true;
    int maxRedirects = 10;
    // The most body bytes the final answer may have; past it the transfer ends with
    // HttpFailure::TooLarge (at once when the answer's Content-Length says so). None: no limit.
    std::optional<std::uint64_t> maxBodyBytes;
};

}  // namespace platform
