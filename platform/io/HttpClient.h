#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/HttpRequest.h"
#include "platform/io/HttpTransfer.h"

namespace platform {

// The engine's HTTP client. Transfers run inside the transport's non-blocking multi
// interface, which Poll drives once a frame on the main thread: no worker threads of ours,
// and a poll never waits on the network. Only http and https are spoken, redirects
// included, with TLS peer and host verification on.
//
// Main thread only.
class HttpClient {
public:
    static HttpClient& Instance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a transfer; it makes progress in later polls. A request that Validate refuses
    // sends nothing: the transfer is done at once with HttpFailure::Refused and the reason
    // (an error line is logged). The callback, if any, always runs from a later Poll,
    // never inside Send.
    std::shared_ptr<HttpTransfer> Send(HttpRequest request, DOnHttpTransferDone onDone = {});
    std::shared_ptr<HttpTransfer> Get(std::string url, DOnHttpTransferDone onDone = {});

    // Advances every transfer without blocking, then runs the callbacks of the transfers
    // that ended since the last poll. A callback may send or abort; what that ends is
    // reported at the next poll. A nested call from a callback does nothing.
    void Poll();

    // Aborts every transfer and drops every pending callback (a fresh engine).
    void Clear();

    // Transfers still running.
    std::size_t activeCount() const { return active_.size(); }
    // Running ones plus those whose callback has not run yet.
    std::size_t pendingCount() const { return active_.size() + finished_.size(); }

private:
    friend class HttpTransfer;
    HttpClient();
    ~HttpClient();

    bool Start(HttpTransfer& transfer);
    // Ends a running transfer: takes it out of the multi handle and queues its callback.
    void Finish(HttpTransfer& transfer, int result);
    void Abort(HttpTransfer& transfer);
    std::shared_ptr<HttpTransfer> TakeActive(HttpTransfer& transfer);
    void Detach(HttpTransfer& transfer);
    static std::size_t OnBodyBytes(char* bytes, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeaderBytes(char* bytes, std::size_t size, std::size_t count, void* user);

    void* multi_ = nullptr;
    std::vector<std::shared_ptr<HttpTransfer>> active_;
    // Done, callback not run yet.
    std::vector<std::shared_ptr<HttpTransfer>> finished_;
    // Those whose callbacks the current poll is running.
    std::vector<std::shared_ptr<HttpTransfer>> delivering_;
    bool polling_ = false;
};

}  // namespace platform
