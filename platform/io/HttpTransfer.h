#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/io/HttpRequest.h"

struct curl_slist;

namespace platform {

class HttpTransfer;

// Called on the main thread, from HttpClient::Poll, once a transfer is done.
using DOnHttpTransferDone = Delegate<void(HttpTransfer&)>;

// Why a done transfer has no complete answer. An HTTP error status (404, 500) is not a
// failure: the exchange completed and responseCode() tells the status. TooLarge: the body
// passed the request's maxBodyBytes.
enum class HttpFailure { None, Refused, Aborted, TimedOut, Network, TooLarge };

const char* HttpFailureName(HttpFailure failure);

// One request in flight or done, as HttpClient::Send returns it. Everything changes only
// inside HttpClient::Poll (or Abort), on the main thread, so reading it between polls is
// safe. The client keeps a transfer alive until it is done and its callback has run; a
// caller may drop its handle at any time.
class HttpTransfer {
public:
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    const HttpRequest& request() const { return request_; }

    bool isDone() const { return done_; }
    HttpFailure failure() const { return failure_; }
    bool hasError() const { return failure_ != HttpFailure::None; }
    // Why the transfer failed (connection, TLS, time-out, refusal, abort, size); empty otherwise.
    const std::string& error() const { return error_; }

    // Status of the final response after redirects; 0 until one has arrived.
    long responseCode() const { return responseCode_; }
    // The final response's status line without its line end, e.g. "HTTP/1.1 404 Not Found".
    const std::string& statusLine() const { return statusLine_; }
    // The URL of the final response; the request's URL until a redirect was followed.
    const std::string& finalUrl() const { return finalUrl_; }

    // Headers of the final response in arrival order, names as sent.
    const std::vector<HttpHeader>& responseHeaders() const { return responseHeaders_; }
    // The first header of that name, compared case-insensitively; none when absent.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

    // Body bytes of the final response so far.
    const std::string& text() const { return body_; }
    std::span<const std::uint8_t> data() const {
        return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
    }
    std::uint64_t downloadedBytes() const { return body_.size(); }
    // Download fraction 0..1: received / Content-Length while running; 0 while the length
    // is unknown (use downloadedBytes to see movement); 1 once done without a failure.
    float progress() const;

    // Stops the transfer at once: it is done with HttpFailure::Aborted and "Request aborted";
    // its callback runs at the next poll. Nothing happens to a transfer that is done.
    void Abort();

private:
    friend class HttpClient;
    HttpTransfer(HttpRequest request, DOnHttpTransferDone onDone);

    // Header line from the transport, with its line end; a status line starts a new
    // response, so only the final response's headers remain.
    void OnHeaderLine(std::string_view line);
    // Body bytes from the transport; false (the transfer must stop) once they pass the limit.
    bool OnBodyBytes(std::string_view bytes);
    // Why the body was refused, once OnBodyBytes has said false.
    std::string BodyLimitError() const;
    void Fail(HttpFailure failure, std::string error);
    void ReleaseHandle();

    HttpRequest request_;
    DOnHttpTransferDone onDone_;
    void* easy_ = nullptr;  // the transport's handle while running
    curl_slist* requestHeaders_ = nullptr;
    std::string errorBuffer_;

    bool done_ = false;
    HttpFailure failure_ = HttpFailure::None;
    std::string error_;
    long responseCode_ = 0;
    std::string statusLine_;
    std::string finalUrl_;
    std::vector<HttpHeader> responseHeaders_;
    std::int64_t contentLength_ = -1;
    std::string body_;
    bool bodyTooLarge_ = false;
};

}  // namespace platform
