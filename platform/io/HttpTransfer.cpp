/*
 * Collects the answer to one request while it arrives and records how the transfer ended.
 * HttpClient's curl callbacks pass in header lines, then body bytes; a new status line discards
 * what the previous response left, so the last response is the one that stays. A false return from
 * OnBodyBytes stops the transfer, and Fail stores the outcome. The curl handle and header list
 * belong to this object until ReleaseHandle frees them.
 */
#include "platform/io/HttpTransfer.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <curl/curl.h>

#include "platform/io/HttpClient.h"

namespace platform {
namespace {

// Without a limit a server's Content-Length is reserved only up to this; a body that is
// really that long grows from there.
constexpr std::uint64_t kUnlimitedReserveBytes = 16u << 20;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The result points into the caller's text, so it must not outlive it.
std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

const char* HttpFailureName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None:
            return "None";
        case HttpFailure::Refused:
            return "Refused";
        case HttpFailure::Aborted:
            return "Aborted";
        case HttpFailure::TimedOut:
            return "TimedOut";
        case HttpFailure::Network:
            return "Network";
        case HttpFailure::TooLarge:
            return "TooLarge";
    }
    return "?";
}

// finalUrl_ is copied from the member, as the parameter has been moved from by then. Members are
// initialised in declaration order, so request_ has to be declared ahead of finalUrl_.
HttpTransfer::HttpTransfer(HttpRequest request, DOnHttpTransferDone onDone)
    : request_(std::move(request)), onDone_(std::move(onDone)), finalUrl_(request_.url) {}

HttpTransfer::~HttpTransfer() {
    // The client detaches a transfer before it lets go of it; this only frees leftovers.
    ReleaseHandle();
}

std::optional<std::string> HttpTransfer::GetResponseHeader(std::string_view name) const {
    // When a header was sent more than once, the first one is returned.
    for (const auto& header : responseHeaders_)
        if (EqualsIgnoreCase(header.name, name)) return header.value;
    return std::nullopt;
}

float HttpTransfer::progress() const {
    if (done_ && failure_ == HttpFailure::None) return 1.0f;
    // Without a known, non-zero length there is nothing to measure against, so progress stays 0
    // until success makes it 1. With 50 of 200 bytes it is 0.25, and a failed transfer keeps the
    // fraction it reached.
    if (contentLength_ <= 0) return 0.0f;
    double fraction = static_cast<double>(body_.size()) / static_cast<double>(contentLength_);
    return static_cast<float>(std::min(fraction, 1.0));
}

void HttpTransfer::Abort() {
    if (done_) return;
    HttpClient::Instance().Abort(*this);
}

void HttpTransfer::OnHeaderLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        // A new response (after a redirect or an interim 1xx): forget the previous one.
        statusLine_ = Trim(line);
        responseHeaders_.clear();
        body_.clear();
        contentLength_ = -1;
        std::string_view rest = statusLine_;
        auto space = rest.find(' ');
        long code = 0;
        if (space != std::string_view::npos) {
            rest.remove_prefix(space + 1);
            // For "HTTP/1.1 200 OK" the rest is "200 OK" and parsing stops at the blank, giving
            // 200. If there is no number, the code stays 0.
            std::from_chars(rest.data(), rest.data() + rest.size(), code);
        }
        responseCode_ = code;
        return;
    }
    if ((line.starts_with(' ') || line.starts_with('\t')) && !responseHeaders_.empty()) {
        // An obsolete folded continuation of the previous header.
        std::string_view more = Trim(line);
        if (!more.empty()) {
            responseHeaders_.back().value += ' ';
            responseHeaders_.back().value += more;
        }
        return;
    }
    // Only the first colon splits the line, so "X: a:b" has the value "a:b".
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return;  // the blank line that ends the headers
    std::string_view name = Trim(line.substr(0, colon));
    std::string_view value = Trim(line.substr(colon + 1));
    if (name.empty()) return;
    // Repeated headers are kept as separate entries, in the order they arrived.
    responseHeaders_.push_back({std::string(name), std::string(value)});
    if (EqualsIgnoreCase(name, "Content-Length")) {
        std::int64_t length = -1;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        // The whole value has to be a number: "12x" stops before the x and counts as unknown, -1,
        // as does a number too large for 64 bits.
        contentLength_ = (ec == std::errc() && end == value.data() + value.size()) ? length : -1;
    }
}

bool HttpTransfer::OnBodyBytes(std::string_view bytes) {
    const std::optional<std::uint64_t>& limit = request_.maxBodyBytes;
    // Acts on the first bytes only, while the body is still empty, so an announced length over the
    // limit ends the transfer before anything is stored.
    if (body_.empty() && contentLength_ > 0) {
        const auto announced = static_cast<std::uint64_t>(contentLength_);
        if (limit && announced > *limit) {
            bodyTooLarge_ = true;
            return false;
        }
        body_.reserve(limit ? announced : std::min(announced, kUnlimitedReserveBytes));
    }
    // Subtracting avoids a sum that could overflow, and cannot wrap because the stored body has
    // passed this same test. With a limit of 100 and 90 bytes held, 10 more fit; 11 are refused
    // and none of them are kept.
    if (limit && bytes.size() > *limit - body_.size()) {
        bodyTooLarge_ = true;
        return false;
    }
    body_.append(bytes);
    return true;
}

std::string HttpTransfer::BodyLimitError() const {
    std::string error = "The response body is larger than the limit of " +
                        std::to_string(request_.maxBodyBytes.value_or(0)) + " bytes";
    if (contentLength_ >= 0) error += " (Content-Length " + std::to_string(contentLength_) + ")";
    return error;
}

// Only records the outcome; releasing the handle and queueing the callback are left to the client.
void HttpTransfer::Fail(HttpFailure failure, std::string error) {
    done_ = true;
    failure_ = failure;
    error_ = std::move(error);
}

void HttpTransfer::ReleaseHandle() {
    // The handle goes before the header list, which curl may use for as long as the handle exists.
    // Both pointers are then nulled, so a second call, such as the destructor's, does nothing.
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
    if (requestHeaders_) curl_slist_free_all(requestHeaders_);
    requestHeaders_ = nullptr;
}

}  // namespace platform
