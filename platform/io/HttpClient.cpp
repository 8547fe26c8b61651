/*
 * Runs HTTP transfers on one libcurl multi handle, driven from Poll. Send validates a request,
 * sets up an easy handle and puts the transfer in active_; when it ends it moves to finished_, and
 * the next delivery moves it to delivering_ while its callback runs. A request that is refused or
 * cannot start goes straight to finished_, so its callback takes the same path. curl holds only a
 * raw pointer to the transfer, so the shared pointer in active_ has to outlive the easy handle's
 * stay in the multi handle.
 */
#include "platform/io/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Debug.h"

namespace platform {
namespace {

constexpr const char* kLogTag = "[HttpClient] ";
constexpr const char* kUserAgent = "vemlak";

bool g_transportReady = false;

// Prefers the detailed message curl wrote for this transfer, without its trailing line ends, and
// falls back to the general text for the code when the buffer is empty.
std::string TransportError(CURLcode code, const std::string& buffer) {
    std::string text(buffer.c_str());  // the buffer is NUL-terminated, with room to spare
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text.empty() ? curl_easy_strerror(code) : text;
}

}  // namespace

// The transport calls these only inside curl_multi_perform, that is inside Poll.
std::size_t HttpClient::OnBodyBytes(char* bytes, std::size_t size, std::size_t count, void* user) {
    // The error return makes curl end the transfer with a write error; Finish then tells from
    // bodyTooLarge_ that the size limit was the cause.
    if (!static_cast<HttpTransfer*>(user)->OnBodyBytes(std::string_view(bytes, size * count)))
        return CURL_WRITEFUNC_ERROR;
    return size * count;
}

std::size_t HttpClient::OnHeaderBytes(char* bytes, std::size_t size, std::size_t count,
                                      void* user) {
    static_cast<HttpTransfer*>(user)->OnHeaderLine(std::string_view(bytes, size * count));
    return size * count;
}

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    // Global set-up comes before the multi handle is made. If either step fails, multi_ stays null
    // and Start fails each transfer with a Network error instead of calling curl.
    g_transportReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (g_transportReady) multi_ = curl_multi_init();
    if (!multi_) Debug::LogError(std::string(kLogTag) + "The HTTP transport could not start");
}

HttpClient::~HttpClient() {
    // No logging here: the log may already be gone at exit.
    Clear();
    // Clear has already taken the easy handles out, as curl wants before the multi handle goes;
    // the global clean-up comes last and only pairs with a set-up that worked.
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    if (g_transportReady) curl_global_cleanup();
}

std::shared_ptr<HttpTransfer> HttpClient::Send(HttpRequest request, DOnHttpTransferDone onDone) {
    std::shared_ptr<HttpTransfer> transfer(new HttpTransfer(std::move(request), std::move(onDone)));
    std::string problem = transfer->request_.Validate();
    if (!problem.empty()) {
        Debug::LogError(std::string(kLogTag) + "Request refused: " + problem);
        transfer->Fail(HttpFailure::Refused, "Request refused: " + problem);
        finished_.push_back(transfer);
        return transfer;
    }
    if (!Start(*transfer)) {
        // Start may have failed after making the easy handle or the header list. Neither is in the
        // multi handle at this point, so freeing them is enough and Detach is not needed.
        transfer->ReleaseHandle();
        finished_.push_back(transfer);
        return transfer;
    }
    active_.push_back(transfer);
    return transfer;
}

std::shared_ptr<HttpTransfer> HttpClient::Get(std::string url, DOnHttpTransferDone onDone) {
    return Send(HttpRequest(std::move(url)), std::move(onDone));
}

// On false the transfer has already been marked as failed with its reason; the caller still has to
// release the handle and queue the transfer.
bool HttpClient::Start(HttpTransfer& transfer) {
    if (!multi_) {
        transfer.Fail(HttpFailure::Network, "The HTTP transport is not available");
        return false;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        transfer.Fail(HttpFailure::Network, "The HTTP transport could not make a transfer");
        return false;
    }
    // Stored before any option is set, so that ReleaseHandle can free it on the failure paths
    // below.
    transfer.easy_ = easy;
    // curl keeps a pointer into this string and writes to it during the transfer, so it must not
    // be resized or reassigned while the handle lives.
    transfer.errorBuffer_.assign(CURL_ERROR_SIZE + 1, '\0');
    const HttpRequest& request = transfer.request_;

    bool ok = true;
    // After the first failure the remaining options are skipped, and one check of ok further down
    // covers them all.
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
    set(CURLOPT_ERRORBUFFER, transfer.errorBuffer_.data());
    set(CURLOPT_NOSIGNAL, 1L);
    // Never anything but http and https, also where a redirect points.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(std::max(request.maxRedirects, 0)));
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    set(CURLOPT_WRITEFUNCTION, &OnBodyBytes);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_HEADERFUNCTION, &OnHeaderBytes);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    if (request.timeoutSeconds > 0.0f) {
        // Rounded up and held to at least 1, because curl reads 0 as no limit: 0.0004 s is 0.4 ms
        // and becomes 1, where plain truncation would give 0. The upper bound still fits a 32-bit
        // long.
        double ms = std::clamp(std::ceil(request.timeoutSeconds * 1000.0), 1.0, 2.0e9);
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
    }
    // A User-Agent among the request's headers, in any case, wins over the default.
    if (!request.GetHeader("User-Agent")) set(CURLOPT_USERAGENT, kUserAgent);
    switch (request.method) {
        case HttpMethod::GET:
            set(CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::HEAD:
            set(CURLOPT_NOBODY, 1L);
            break;
        // curl does not copy the body: it reads from request.body, which the transfer owns for as
        // long as the handle exists. The explicit size lets the body hold NUL bytes.
        case HttpMethod::POST:
            set(CURLOPT_POST, 1L);
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            set(CURLOPT_POSTFIELDS, request.body.data());
            break;
    }

    curl_slist* list = nullptr;
    auto append = [&](const std::string& line) {
        // A failed append returns null and leaves the old list intact, so list is replaced only on
        // success and what was built so far can still be freed.
        curl_slist* longer = curl_slist_append(list, line.c_str());
        if (!longer)
            ok = false;
        else
            list = longer;
    };
    for (const auto& header : request.headers) {
        // The transport reads "Name:" with nothing but blanks after it as "remove this
        // header"; "Name;" is its way to send one with an empty value.
        const bool blank = header.value.find_first_not_of(" \t") == std::string::npos;
        append(blank ? header.name + ";" : header.name + ": " + header.value);
    }
    // No "Expect: 100-continue" round trip before a large body.
    if (request.method == HttpMethod::POST && !request.GetHeader("Expect")) append("Expect:");
    // Handed to the transfer even when ok is false: curl only borrows the list, and ReleaseHandle
    // frees it.
    transfer.requestHeaders_ = list;
    if (list) set(CURLOPT_HTTPHEADER, list);

    if (!ok) {
        transfer.Fail(HttpFailure::Network, "The HTTP transport refused the request's settings");
        return false;
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        transfer.Fail(HttpFailure::Network, "The HTTP transport could not start the transfer");
        return false;
    }
    return true;
}

void HttpClient::Poll() {
    // A nested call would replace delivering_ while the outer call is still walking it.
    if (polling_ || (active_.empty() && finished_.empty())) return;
    polling_ = true;
    if (!active_.empty()) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        // Header and body bytes reach the transfers during this call; those that ended show up as
        // messages in the loop below.
        CURLMcode code = curl_multi_perform(multi, &running);
        if (code != CURLM_OK)
            Debug::LogError(std::string(kLogTag) + "Poll: " + curl_multi_strerror(code));
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message is gone once its handle is removed, so read it first.
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            void* owner = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
            if (owner) Finish(*static_cast<HttpTransfer*>(owner), result);
        }
    }
    // Taken as one batch, so a callback that aborts a transfer or sends a refused request adds to
    // finished_ and not to the list being walked. The clear makes the moved-from vector certain to
    // be empty.
    delivering_ = std::move(finished_);
    finished_.clear();
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        // Read at call time: a callback may Clear, which drops the rest.
        std::shared_ptr<HttpTransfer> transfer = delivering_[i];
        // Moved to a local first, so the callback runs at most once and a Clear from inside it
        // cannot destroy the function being run. It also ends any cycle where the callback holds
        // its own transfer.
        DOnHttpTransferDone onDone = std::move(transfer->onDone_);
        transfer->onDone_ = {};
        if (!onDone) continue;
        // An exception leaving this loop would skip the other callbacks and leave polling_ set,
        // and later polls would then return at once.
        try {
            onDone(*transfer);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError(std::string(kLogTag) + "A completion callback threw");
        }
    }
    delivering_.clear();
    polling_ = false;
}

void HttpClient::Finish(HttpTransfer& transfer, int result) {
    auto* easy = static_cast<CURL*>(transfer.easy_);
    // A code of 0 means curl saw no answer; the value parsed from the status line, if any, is then
    // kept.
    long code = 0;
    if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK && code != 0)
        transfer.responseCode_ = code;
    char* url = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
        transfer.finalUrl_ = url;
    auto curlCode = static_cast<CURLcode>(result);
    // The limit flag is tested ahead of the code, since a body stopped by OnBodyBytes comes back
    // as a write error and would otherwise be reported as Network.
    if (curlCode == CURLE_OK) {
        transfer.done_ = true;
    } else if (transfer.bodyTooLarge_) {
        transfer.Fail(HttpFailure::TooLarge, transfer.BodyLimitError());
    } else {
        transfer.Fail(
            curlCode == CURLE_OPERATION_TIMEDOUT ? HttpFailure::TimedOut : HttpFailure::Network,
            TransportError(curlCode, transfer.errorBuffer_));
    }
    // TakeActive frees the easy handle, so the queries above have to come first.
    if (auto held = TakeActive(transfer)) finished_.push_back(std::move(held));
}

void HttpClient::Abort(HttpTransfer& transfer) {
    // Without an easy handle the transfer is not running, so there is nothing to stop.
    if (transfer.done_ || !transfer.easy_) return;
    transfer.Fail(HttpFailure::Aborted, "Request aborted");
    if (auto held = TakeActive(transfer)) finished_.push_back(std::move(held));
}

// Detaches the transfer, then moves its shared pointer out of active_ so that erasing the entry
// does not destroy it. Returns null when it was not in the list.
std::shared_ptr<HttpTransfer> HttpClient::TakeActive(HttpTransfer& transfer) {
    Detach(transfer);
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const auto& held) { return held.get() == &transfer; });
    if (it == active_.end()) return nullptr;
    std::shared_ptr<HttpTransfer> held = std::move(*it);
    active_.erase(it);
    return held;
}

void HttpClient::Detach(HttpTransfer& transfer) {
    // curl requires an easy handle to leave the multi handle before it is freed.
    if (transfer.easy_ && multi_)
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(transfer.easy_));
    transfer.ReleaseHandle();
}

void HttpClient::Clear() {
    for (auto& transfer : active_) {
        Detach(*transfer);
        transfer->Fail(HttpFailure::Aborted, "Request aborted");
        transfer->onDone_ = {};
    }
    for (auto& transfer : finished_) transfer->onDone_ = {};
    // Only the callbacks are dropped here, not the entries: Poll may be walking this list, and its
    // loop skips transfers with an empty callback.
    for (auto& transfer : delivering_) transfer->onDone_ = {};
    active_.clear();
    finished_.clear();
}

}  // namespace platform
