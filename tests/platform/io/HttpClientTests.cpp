// The system's copy of cpp-httplib is built with TLS support; declaring it here as well
// gives the TLS test its server and keeps the class layouts the same as the library's.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include "platform/io/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/LogCapture.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpFailure;
using platform::HttpFormField;
using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpTransfer;
using platform::UrlEscaping;

namespace {

using Clock = std::chrono::steady_clock;

// Polls the client with short sleeps until the transfer is done or the limit passes, then
// once more so that callbacks of transfers that ended without a poll have run.
bool PollUntilDone(const HttpTransfer& transfer, std::chrono::milliseconds limit = 5000ms) {
    auto deadline = Clock::now() + limit;
    while (!transfer.isDone() && Clock::now() < deadline) {
        HttpClient::Instance().Poll();
        std::this_thread::sleep_for(1ms);
    }
    HttpClient::Instance().Poll();
    return transfer.isDone();
}

void PollFor(std::chrono::milliseconds span) {
    auto end = Clock::now() + span;
    while (Clock::now() < end) {
        HttpClient::Instance().Poll();
        std::this_thread::sleep_for(1ms);
    }
}

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Runs a server on an ephemeral port of 127.0.0.1 in its own thread. Handlers that wait
// do so in small steps and give up once the server is stopping, so stopping is quick.
class LocalServer {
public:
    explicit LocalServer(
        std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        // One request per connection: an idle kept-alive connection would hold a worker.
        server_->set_keep_alive_max_count(1);
        server_->set_logger(
            [this](const httplib::Request&, const httplib::Response&) { ++requests_; });
    }
    ~LocalServer() {
        stopping_ = true;
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    httplib::Server& routes() { return *server_; }

    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // The socket listens from here on; connections queue until the loop accepts them.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }

    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    int requests() const { return requests_; }

    // False when the server began stopping first.
    bool Wait(std::chrono::milliseconds span) const {
        auto end = Clock::now() + span;
        while (Clock::now() < end) {
            if (stopping_) return false;
            std::this_thread::sleep_for(5ms);
        }
        return !stopping_;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
};

std::string Pattern(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
    return text;
}

// Takes one connection on 127.0.0.1 and keeps the request's bytes up to the blank line that
// ends its head, exactly as they came over the wire, then answers 200 with no body.
class RawRequestCatcher {
public:
    RawRequestCatcher() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawRequestCatcher() {
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    // The request's head; waits for the connection to end (at most a few seconds).
    std::string Head() {
        if (thread_.joinable()) thread_.join();
        return head_;
    }

private:
    void Serve() {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 5000) != 1) return;
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        char buffer[4096];
        while (head_.find("\r\n\r\n") == std::string::npos && head_.size() < 65536) {
            pollfd reading{fd, POLLIN, 0};
            if (::poll(&reading, 1, 5000) != 1) break;
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            head_.append(buffer, static_cast<std::size_t>(n));
        }
        const std::string answer =
            "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)!::write(fd, answer.data(), answer.size());
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string head_;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = server_.routes();
        r.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Custom-Header", "Some Value");
            res.set_header("Date", "Tue, 05 Mar 2024 14:07:09 GMT");
            res.set_header("X-Echo-Request-Id", req.get_header_value("X-Request-Id"));
            res.set_header("X-Echo-User-Agent", req.get_header_value("User-Agent"));
            res.set_content("hello world", "text/plain");
        });
        r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string parsed;
            for (const auto& [name, value] : req.params) parsed += name + "|" + value + "\n";
            res.set_header("X-Echo-Content-Type", req.get_header_value("Content-Type"));
            res.set_header("X-Echo-Method", req.method);
            res.set_content(req.body + "\n--\n" + parsed, "text/plain");
        });
        r.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Hop", "1");
            res.set_redirect("/hello");
        });
        r.Post("/redirect-307", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/echo", 307);
        });
        r.Get(R"(/chain/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            if (left == 0)
                res.set_content("end of chain", "text/plain");
            else
                res.set_redirect("/chain/" + std::to_string(left - 1));
        });
        r.Get("/loop",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        r.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:" + std::to_string(server_.port()) + "/hello");
        });
        r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        r.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("it broke", "text/plain");
        });
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server_.Wait(3000ms);
            res.set_content("late", "text/plain");
        });
        // Content-Length known, sent in slices with pauses.
        r.Get("/sliced", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                kSlicedSize, "application/octet-stream",
                [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    if (!server_.Wait(5ms)) return false;
                    std::size_t n = std::min<std::size_t>(length, 16 * 1024);
                    std::string slice = Pattern(kSlicedSize).substr(offset, n);
                    return sink.write(slice.data(), slice.size());
                });
        });
        // Length unknown.
        r.Get("/chunked", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [this](std::size_t offset, httplib::DataSink& sink) {
                                                 if (!server_.Wait(5ms)) return false;
                                                 if (offset >= 4000) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::string part(1000, 'x');
                                                 return sink.write(part.data(), part.size());
                                             });
        });
        // A large body that trickles: a transfer that only an abort ends soon.
        r.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1 << 20, "application/octet-stream",
                                     [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         if (!server_.Wait(20ms)) return false;
                                         std::string part(1024, 'd');
                                         return sink.write(part.data(), part.size());
                                     });
        });
        // 64 MB announced and streamed from one small buffer, never held whole.
        r.Get("/huge", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                kHugeSize, "application/octet-stream",
                [this](std::size_t, std::size_t length, httplib::DataSink& sink) {
                    static const std::string block(64 * 1024, 'h');
                    if (stopping()) return false;
                    return sink.write(block.data(), std::min(length, block.size()));
                });
        });
        server_.Start();
    }

    void TearDown() override { HttpClient::Instance().Clear(); }

    bool stopping() const { return !server_.Wait(std::chrono::milliseconds(0)); }

    // Sends and polls to the end; the callback must run exactly once.
    std::shared_ptr<HttpTransfer> SendAndWait(HttpRequest request) {
        int calls = 0;
        auto transfer = HttpClient::Instance().Send(std::move(request), [&calls](HttpTransfer& t) {
            EXPECT_TRUE(t.isDone());
            ++calls;
        });
        EXPECT_TRUE(PollUntilDone(*transfer)) << transfer->request().url;
        PollFor(5ms);
        EXPECT_EQ(calls, 1) << transfer->request().url;
        return transfer;
    }

    static constexpr std::size_t kSlicedSize = 256 * 1024;
    static constexpr std::size_t kHugeSize = 64u << 20;
    LocalServer server_;
    platform::LogCapture log_;
};

TEST_F(HttpClientTest, GetGivesStatusBodyAndHeadersLookedUpInAnyCase) {
    HttpRequest request(server_.Url("/hello"));
    request.SetHeader("X-Request-Id", "41");
    request.SetHeader("x-request-id", "42");  // replaces, names compare in any case
    auto t = SendAndWait(request);

    EXPECT_FALSE(t->hasError()) << t->error();
    EXPECT_EQ(t->failure(), HttpFailure::None);
    EXPECT_EQ(t->responseCode(), 200);
    EXPECT_EQ(t->statusLine(), "HTTP/1.1 200 OK");
    EXPECT_EQ(t->text(), "hello world");
    EXPECT_EQ(t->data().size(), 11u);
    EXPECT_EQ(t->downloadedBytes(), 11u);
    EXPECT_EQ(t->progress(), 1.0f);
    for (const char* name : {"X-Custom-Header", "x-custom-header", "X-CUSTOM-HEADER"})
        EXPECT_EQ(t->GetResponseHeader(name), "Some Value") << name;
    EXPECT_EQ(t->GetResponseHeader("date"), "Tue, 05 Mar 2024 14:07:09 GMT");
    EXPECT_EQ(t->GetResponseHeader("X-Echo-Request-Id"), "42");
    EXPECT_EQ(t->GetResponseHeader("X-Echo-User-Agent"), "vemlak");
    EXPECT_EQ(t->GetResponseHeader("X-Not-There"), std::nullopt);
    EXPECT_EQ(HttpClient::Instance().pendingCount(), 0u);
}

TEST_F(HttpClientTest, HeadGivesHeadersWithoutBody) {
    auto t = SendAndWait(HttpRequest(server_.Url("/hello"), HttpMethod::HEAD));
    EXPECT_FALSE(t->hasError()) << t->error();
    EXPECT_EQ(t->responseCode(), 200);
    EXPECT_EQ(t->GetResponseHeader("content-length"), "11");
    EXPECT_EQ(t->text(), "");
}

TEST_F(HttpClientTest, PostedFormFieldsAreEscapedAndReadBackByAServer) {
    std::vector<HttpFormField> fields = {
        {"a&b", "c=d"}, {"plus", "1+1"},      {"space", "x y"},  {"utf8", "\xC3\xA9\xE2\x82\xAC"},
        {"empty", ""},  {"safe", "A-z_0.9~"}, {"slash?", "/%#;"}};
    auto t = SendAndWait(HttpRequest::PostForm(server_.Url("/echo"), fields));
    ASSERT_FALSE(t->hasError()) << t->error();
    EXPECT_EQ(t->GetResponseHeader("X-Echo-Method"), "POST");
    EXPECT_EQ(t->GetResponseHeader("X-Echo-Content-Type"), "application/x-www-form-urlencoded");

    std::string body = t->text();
    auto split = body.find("\n--\n");
    ASSERT_NE(split, std::string::npos) << body;
    EXPECT_EQ(body.substr(0, split),
              "a%26b=c%3dd&plus=1%2b1&space=x+y&utf8=%c3%a9%e2%82%ac&empty=&safe=A-z_0.9~"
              "&slash%3f=%2f%25%23%3b");
    // The server decodes every field back to what was sent (it lists them by name).
    EXPECT_EQ(body.substr(split + 4),
              "a&b|c=d\nempty|\nplus|1+1\nsafe|A-z_0.9~\nslash?|/%#;\nspace|x y\n"
              "utf8|\xC3\xA9\xE2\x82\xAC\n");
}

TEST_F(HttpClientTest, PostedRawBodyArrivesByteForByte) {
    HttpRequest request(server_.Url("/echo"), HttpMethod::POST);
    std::string bytes = std::string("{\"k\":1}\0\xFF\r\n", 11);
    request.SetBody(bytes, "application/json");
    auto t = SendAndWait(request);
    ASSERT_FALSE(t->hasError()) << t->error();
    EXPECT_EQ(t->GetResponseHeader("X-Echo-Content-Type"), "application/json");
    EXPECT_EQ(t->text().substr(0, t->text().find("\n--\n")), bytes);
}

TEST_F(HttpClientTest, RedirectsAreFollowedWithinTheirLimits) {
    struct Case {
        const char* path;
        bool follow;
        long code;
        HttpFailure failure;
        const char* body;
        const char* finalPath;
    };
    const Case cases[] = {
        {"/redirect", true, 200, HttpFailure::None, "hello world", "/hello"},
        {"/redirect", false, 302, HttpFailure::None, "", "/redirect"},
        {"/chain/10", true, 200, HttpFailure::None, "end of chain", "/chain/0"},
        {"/chain/11", true, 0, HttpFailure::Network, nullptr, nullptr},
        {"/loop", true, 0, HttpFailure::Network, nullptr, nullptr},
        // Redirects may not leave http and https.
        {"/to-ftp", true, 0, HttpFailure::Network, nullptr, nullptr},
        {"/to-file", true, 0, HttpFailure::Network, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.follow ? " following" : " not following"));
        HttpRequest request(server_.Url(c.path));
        request.followRedirects = c.follow;
        auto t = SendAndWait(request);
        EXPECT_EQ(t->failure(), c.failure) << t->error();
        if (c.failure != HttpFailure::None) {
            EXPECT_FALSE(t->error().empty());
            continue;
        }
        EXPECT_EQ(t->responseCode(), c.code);
        if (c.body[0]) {
            EXPECT_EQ(t->text(), c.body);
        }
        EXPECT_EQ(t->finalUrl(), server_.Url(c.finalPath));
    }

    // Only the final response's headers are kept.
    auto followed = SendAndWait(HttpRequest(server_.Url("/redirect")));
    EXPECT_EQ(followed->GetResponseHeader("X-Hop"), std::nullopt);
    EXPECT_EQ(followed->GetResponseHeader("x-custom-header"), "Some Value");
    HttpRequest notFollowing(server_.Url("/redirect"));
    notFollowing.followRedirects = false;
    auto stopped = SendAndWait(notFollowing);
    EXPECT_EQ(stopped->GetResponseHeader("x-hop"), "1");
    EXPECT_EQ(stopped->GetResponseHeader("location"), "/hello");

    // A 307 keeps the method and the body.
    auto posted = SendAndWait(HttpRequest::PostForm(server_.Url("/redirect-307"), {{"k", "v"}}));
    EXPECT_EQ(posted->responseCode(), 200);
    EXPECT_EQ(posted->GetResponseHeader("X-Echo-Method"), "POST");
    EXPECT_EQ(posted->text().substr(0, 3), "k=v");
}

TEST_F(HttpClientTest, HttpErrorStatusIsACompletedRequestNotATransportError) {
    auto missing = SendAndWait(HttpRequest(server_.Url("/missing")));
    EXPECT_FALSE(missing->hasError()) << missing->error();
    EXPECT_EQ(missing->error(), "");
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(missing->statusLine(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(missing->text(), "no such page");

    auto broken = SendAndWait(HttpRequest(server_.Url("/broken")));
    EXPECT_FALSE(broken->hasError());
    EXPECT_EQ(broken->responseCode(), 500);
    EXPECT_EQ(broken->text(), "it broke");
}

TEST_F(HttpClientTest, RefusedConnectionIsAnError) {
    auto t = SendAndWait(HttpRequest("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
    EXPECT_EQ(t->failure(), HttpFailure::Network);
    EXPECT_FALSE(t->error().empty());
    EXPECT_EQ(t->responseCode(), 0);
    EXPECT_EQ(t->progress(), 0.0f);
}

TEST_F(HttpClientTest, TimeOutEndsTheTransferInBoundedTime) {
    HttpRequest request(server_.Url("/slow"));
    request.timeoutSeconds = 0.3f;
    auto start = Clock::now();
    auto t = HttpClient::Instance().Send(request);
    ASSERT_TRUE(PollUntilDone(*t, 2500ms));
    auto elapsed = Clock::now() - start;
    EXPECT_EQ(t->failure(), HttpFailure::TimedOut) << t->error();
    EXPECT_NE(t->error().find("timed out"), std::string::npos) << t->error();
    EXPECT_GE(elapsed, 250ms);
    EXPECT_LT(elapsed, 2000ms);
}

TEST_F(HttpClientTest, UnsafeRequestsAreRefusedAtOnceAndNothingIsSent) {
    struct Case {
        const char* what;
        HttpRequest request;
    };
    auto withHeader = [&](std::string name, std::string value) {
        HttpRequest request(server_.Url("/hello"));
        request.headers.push_back({std::move(name), std::move(value)});
        return request;
    };
    const std::string port = std::to_string(server_.port());
    const Case cases[] = {
        {"CR LF in a value", withHeader("X-A", "v\r\nX-Injected: 1")},
        {"LF in a value", withHeader("X-A", "v\nX-Injected: 1")},
        {"CR in a value", withHeader("X-A", "v\r")},
        {"CR LF in a name", withHeader("X-A\r\nX-Injected", "1")},
        {"NUL in a value", withHeader("X-A", std::string("a\0b", 3))},
        {"empty name", withHeader("", "v")},
        {"colon in a name", withHeader("X:A", "v")},
        {"space in a name", withHeader("X A", "v")},
        {"file scheme", HttpRequest("file:///etc/passwd")},
        {"ftp scheme", HttpRequest("ftp://127.0.0.1:" + port + "/")},
        {"no scheme", HttpRequest("127.0.0.1:" + port + "/hello")},
        {"no host", HttpRequest("http:///hello")},
        {"empty URL", HttpRequest("")},
        {"CR LF in the URL", HttpRequest(server_.Url("/hello\r\nX-Injected: 1"))},
        {"space in the URL", HttpRequest(server_.Url("/hel lo"))},
        {"tab in the URL", HttpRequest(server_.Url("/hel\tlo"))},
        {"DEL in the URL", HttpRequest(server_.Url("/hel\x7Flo"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        int calls = 0;
        auto t = HttpClient::Instance().Send(c.request, [&calls](HttpTransfer&) { ++calls; });
        EXPECT_TRUE(t->isDone());
        EXPECT_EQ(t->failure(), HttpFailure::Refused);
        EXPECT_EQ(t->error().rfind("Request refused: ", 0), 0u) << t->error();
        EXPECT_EQ(HttpClient::Instance().activeCount(), 0u);
        EXPECT_EQ(calls, 0);  // never from inside Send
        HttpClient::Instance().Poll();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(log_.Messages(platform::LogType::Error).size(), 1u);
    }
    // Upper-case schemes are still http(s).
    auto upper = SendAndWait(HttpRequest("HTTP://127.0.0.1:" + port + "/hello"));
    EXPECT_FALSE(upper->hasError()) << upper->error();
    PollFor(50ms);
    EXPECT_EQ(server_.requests(), 1);
}

TEST_F(HttpClientTest, ProgressClimbsToOneWhenTheLengthIsKnown) {
    auto t = HttpClient::Instance().Send(HttpRequest(server_.Url("/sliced")));
    std::vector<float> seen;
    auto deadline = Clock::now() + 5000ms;
    while (!t->isDone() && Clock::now() < deadline) {
        HttpClient::Instance().Poll();
        seen.push_back(t->progress());
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(t->isDone());
    EXPECT_FALSE(t->hasError()) << t->error();
    EXPECT_EQ(t->progress(), 1.0f);
    EXPECT_EQ(t->downloadedBytes(), kSlicedSize);
    EXPECT_EQ(t->text(), Pattern(kSlicedSize));
    bool between = false;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], 0.0f);
        EXPECT_LE(seen[i], 1.0f);
        if (i > 0) {
            EXPECT_GE(seen[i], seen[i - 1]) << i;
        }
        between = between || (seen[i] > 0.0f && seen[i] < 1.0f);
    }
    EXPECT_TRUE(between) << "no partial progress seen in " << seen.size() << " polls";
}

TEST_F(HttpClientTest, ProgressWithoutLengthStaysZeroUntilDone) {
    auto t = HttpClient::Instance().Send(HttpRequest(server_.Url("/chunked")));
    bool movedWithoutLength = false;
    auto deadline = Clock::now() + 5000ms;
    while (!t->isDone() && Clock::now() < deadline) {
        HttpClient::Instance().Poll();
        if (!t->isDone()) {
            EXPECT_EQ(t->progress(), 0.0f);
            movedWithoutLength = movedWithoutLength || t->downloadedBytes() > 0;
        }
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(t->isDone());
    EXPECT_FALSE(t->hasError()) << t->error();
    EXPECT_EQ(t->progress(), 1.0f);
    EXPECT_EQ(t->downloadedBytes(), 4000u);
    EXPECT_TRUE(movedWithoutLength);
}

TEST_F(HttpClientTest, AbortStopsASlowTransfer) {
    int calls = 0;
    auto t = HttpClient::Instance().Send(HttpRequest(server_.Url("/drip")),
                                         [&calls](HttpTransfer&) { ++calls; });
    auto deadline = Clock::now() + 5000ms;
    while (t->downloadedBytes() == 0 && Clock::now() < deadline) {
        HttpClient::Instance().Poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_GT(t->downloadedBytes(), 0u);
    ASSERT_FALSE(t->isDone());
    float progress = t->progress();
    EXPECT_GT(progress, 0.0f);
    EXPECT_LT(progress, 0.1f);

    t->Abort();
    EXPECT_TRUE(t->isDone());
    EXPECT_EQ(t->failure(), HttpFailure::Aborted);
    EXPECT_EQ(t->error(), "Request aborted");
    EXPECT_EQ(HttpClient::Instance().activeCount(), 0u);
    EXPECT_EQ(calls, 0);
    std::uint64_t bytes = t->downloadedBytes();
    PollFor(100ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->downloadedBytes(), bytes);
    EXPECT_EQ(t->progress(), progress);
    t->Abort();  // done: nothing happens
    PollFor(5ms);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CallbacksMaySendAbortAndThrow) {
    auto& client = HttpClient::Instance();
    std::vector<std::string> order;
    std::shared_ptr<HttpTransfer> second;
    std::shared_ptr<HttpTransfer> dripping =
        client.Send(HttpRequest(server_.Url("/drip")),
                    [&](HttpTransfer& t) { order.push_back("drip " + t.error()); });
    // The caller drops its handle: the transfer still runs and reports.
    client.Send(HttpRequest(server_.Url("/hello")), [&](HttpTransfer& t) {
        order.push_back("first " + t.text());
        dripping->Abort();
        client.Poll();  // nested: does nothing
        second = client.Get(server_.Url("/missing"), [&](HttpTransfer& s) {
            order.push_back("second " + std::to_string(s.responseCode()));
            throw std::runtime_error("callback failure");
        });
    });
    auto deadline = Clock::now() + 5000ms;
    while (order.size() < 3 && Clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first hello world", "drip Request aborted",
                                               "second 404"}));
    EXPECT_TRUE(log_.Contains("callback failure"));
    EXPECT_EQ(client.pendingCount(), 0u);

    // Clear drops what has not been reported yet.
    int calls = 0;
    auto dropped = client.Get(server_.Url("/hello"), [&calls](HttpTransfer&) { ++calls; });
    auto refused = client.Get("ftp://example.invalid/", [&calls](HttpTransfer&) { ++calls; });
    client.Clear();
    PollFor(50ms);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(dropped->failure(), HttpFailure::Aborted);
    EXPECT_EQ(refused->failure(), HttpFailure::Refused);
}

TEST_F(HttpClientTest, HttpsRefusesACertificateItCannotVerify) {
    // A self-signed certificate for 127.0.0.1, made for this test only.
    const char* cert = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUK/iXtXmAwQGkB2txFvHjvSSvik8wCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIyNjA4NTUwOVoYDzIxMjYxMjAy
MDg1NTA5WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAATH2Ad5pozlTROASkpvtM+y7wbAWn80pE8y8YqrfsbT9GhiTFBU6zgL
1E95qoJF6FaItma1XYsqqQWRPoIfRgKvo2QwYjAdBgNVHQ4EFgQU7MrCp8FJuBuS
QTDeSVG3mTIaUBQwHwYDVR0jBBgwFoAU7MrCp8FJuBuSQTDeSVG3mTIaUBQwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
IQC0NogjrZk0Xs+2YaTw6AcAOtH81DURiUBQMYryWw0evwIgIx7rJoE6WCXe2JPo
0LrN5XXSRwwsGKfrkLAlE2udaQU=
-----END CERTIFICATE-----
)";
    const char* key = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgQQ0mPrQwpTAsXaOs
Eog8vwpeKiH9aOG7I0VJxue8ezShRANCAATH2Ad5pozlTROASkpvtM+y7wbAWn80
pE8y8YqrfsbT9GhiTFBU6zgL1E95qoJF6FaItma1XYsqqQWRPoIfRgKv
-----END PRIVATE KEY-----
)";
    TempDir dir("https");
    std::ofstream(dir / "cert.pem") << cert;
    std::ofstream(dir / "key.pem") << key;
    auto tls =
        std::make_unique<httplib::SSLServer>((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    ASSERT_TRUE(tls->is_valid());
    LocalServer secure(std::move(tls));
    secure.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    secure.Start();

    auto t = SendAndWait(HttpRequest(secure.Url("/", "https")));
    EXPECT_EQ(t->failure(), HttpFailure::Network);
    EXPECT_NE(t->error().find("certificate"), std::string::npos) << t->error();
    EXPECT_EQ(t->text(), "");
    EXPECT_EQ(secure.requests(), 0);
}

TEST_F(HttpClientTest, ABodyPastTheLimitEndsTheTransferWithAClearError) {
    struct Case {
        const char* what;
        const char* path;
        HttpMethod method;
        std::optional<std::uint64_t> limit;
        HttpFailure failure;
        const char* error;  // for TooLarge
    };
    const Case cases[] = {
        {"no limit", "/hello", HttpMethod::GET, std::nullopt, HttpFailure::None, nullptr},
        {"a body at the limit", "/hello", HttpMethod::GET, 11, HttpFailure::None, nullptr},
        {"an announced length past the limit", "/hello", HttpMethod::GET, 10, HttpFailure::TooLarge,
         "The response body is larger than the limit of 10 bytes (Content-Length 11)"},
        {"64 MB announced", "/huge", HttpMethod::GET, 1 << 20, HttpFailure::TooLarge,
         "The response body is larger than the limit of 1048576 bytes (Content-Length 67108864)"},
        {"an unknown length at the limit", "/chunked", HttpMethod::GET, 4000, HttpFailure::None,
         nullptr},
        {"an unknown length that passes the limit", "/chunked", HttpMethod::GET, 3500,
         HttpFailure::TooLarge, "The response body is larger than the limit of 3500 bytes"},
        {"no body allowed, none sent", "/hello", HttpMethod::HEAD, 0, HttpFailure::None, nullptr},
        {"an error page is a body too", "/missing", HttpMethod::GET, 4, HttpFailure::TooLarge,
         "The response body is larger than the limit of 4 bytes (Content-Length 12)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpRequest request(server_.Url(c.path), c.method);
        request.maxBodyBytes = c.limit;
        auto start = Clock::now();
        auto t = SendAndWait(request);
        EXPECT_LT(Clock::now() - start, 3000ms);
        EXPECT_EQ(t->failure(), c.failure) << t->error();
        if (c.failure == HttpFailure::TooLarge) {
            EXPECT_EQ(t->error(), c.error);
            EXPECT_LE(t->downloadedBytes(), *c.limit);
            EXPECT_LT(t->progress(), 1.0f);
        }
    }
}

TEST_F(HttpClientTest, AnAnnouncedLengthWithinTheLimitIsReservedAtTheFirstBytes) {
    HttpRequest request(server_.Url("/sliced"));
    request.maxBodyBytes = kSlicedSize;
    auto t = HttpClient::Instance().Send(request);
    auto deadline = Clock::now() + 5000ms;
    while (t->downloadedBytes() == 0 && Clock::now() < deadline) {
        HttpClient::Instance().Poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(t->isDone()) << "the slices came too fast to look between them";
    ASSERT_LT(t->downloadedBytes(), kSlicedSize);
    EXPECT_GE(t->text().capacity(), kSlicedSize);
    ASSERT_TRUE(PollUntilDone(*t));
    EXPECT_EQ(t->text(), Pattern(kSlicedSize));
}

TEST_F(HttpClientTest, BlankHeaderValuesAreSentAsEmptyValuesInTheGivenOrder) {
    // HTTP drops the white space around a field value (RFC 9110, 5.5), so a value of only
    // blanks reaches the server as an empty one. The transport would read "Name:  " as
    // "do not send Name", and for its own User-Agent and Accept drop them both. The wire is
    // looked at directly: the test server's parser skips headers with empty values.
    const std::vector<platform::HttpHeader> headers = {
        {"X-First", "1"}, {"User-Agent", " "},  {"X-Tab", "\t"},
        {"Accept", ""},   {"X-Blanks", " \t "}, {"X-Last", " z "},
    };
    RawRequestCatcher catcher;
    ASSERT_GT(catcher.port(), 0);
    HttpRequest request("http://127.0.0.1:" + std::to_string(catcher.port()) + "/raw");
    request.headers = headers;
    auto t = SendAndWait(request);
    EXPECT_EQ(t->responseCode(), 200) << t->error();
    const std::string port = std::to_string(catcher.port());
    EXPECT_EQ(catcher.Head(),
              "GET /raw HTTP/1.1\r\n"
              "Host: 127.0.0.1:" +
                  port +
                  "\r\n"
                  "X-First: 1\r\n"
                  "User-Agent:\r\n"
                  "X-Tab:\r\n"
                  "Accept:\r\n"
                  "X-Blanks:\r\n"
                  "X-Last:  z \r\n"
                  "\r\n");
}

TEST(UrlEscapingTest, EscapesAndUnescapesInBothConventions) {
    struct Case {
        const char* text;
        const char* form;       // EscapeURL
        const char* component;  // EscapeURLComponent
    };
    const Case cases[] = {
        {"", "", ""},
        {"plain-Text_0.9~", "plain-Text_0.9~", "plain-Text_0.9~"},
        {"a b", "a+b", "a%20b"},
        {"1+1=2", "1%2b1%3d2", "1%2B1%3D2"},
        {"x y&z", "x+y%26z", "x%20y%26z"},
        {"a&b/c?d#e%f", "a%26b%2fc%3fd%23e%25f", "a%26b%2Fc%3Fd%23e%25f"},
        // The engine's form escaping keeps printable ASCII outside its 25 reserved characters.
        {"(x)*", "(x)*", "%28x%29%2A"},
        {"&;:<>=?/\\!#%+$,{}|^[]@\"'`",
         "%26%3b%3a%3c%3e%3d%3f%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%40%22%27%60",
         "%26%3B%3A%3C%3E%3D%3F%2F%5C%21%23%25%2B%24%2C%7B%7D%7C%5E%5B%5D%40%22%27%60"},
        {"\xC3\xA9\xE2\x82\xAC", "%c3%a9%e2%82%ac", "%C3%A9%E2%82%AC"},
        {"\r\n\t\x7F", "%0d%0a%09%7f", "%0D%0A%09%7F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UrlEscaping::EscapeURL(c.text), c.form);
        EXPECT_EQ(UrlEscaping::EscapeURLComponent(c.text), c.component);
        EXPECT_EQ(UrlEscaping::UnEscapeURL(c.form), c.text);
        EXPECT_EQ(UrlEscaping::UnEscapeURLComponent(c.component), c.text);
    }
    // '+' means space only in the form convention; lower-case hex is read too.
    EXPECT_EQ(UrlEscaping::UnEscapeURL("a+b%2bc%2Fd"), "a b+c/d");
    EXPECT_EQ(UrlEscaping::UnEscapeURLComponent("a+b%2bc"), "a+b+c");
    // A '%' pair that is not hex reads as '?' in the form convention; a short one stays.
    EXPECT_EQ(UrlEscaping::UnEscapeURL("%zz%4%"), "??");
    EXPECT_EQ(UrlEscaping::UnEscapeURL("100%"), "100%");
    EXPECT_EQ(UrlEscaping::UnEscapeURL("%4"), "%4");
    EXPECT_EQ(UrlEscaping::UnEscapeURL("%%41"), "?1");
    EXPECT_EQ(UrlEscaping::UnEscapeURLComponent("%zz%4%"), "%zz%4%");
    EXPECT_EQ(UrlEscaping::UnEscapeURL(std::string_view("%00", 3)), std::string(1, '\0'));

    // Every byte survives both round trips.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(UrlEscaping::UnEscapeURL(UrlEscaping::EscapeURL(all)), all);
    EXPECT_EQ(UrlEscaping::UnEscapeURLComponent(UrlEscaping::EscapeURLComponent(all)), all);

    EXPECT_EQ(UrlEscaping::EncodeForm({}), "");
    EXPECT_EQ(UrlEscaping::EncodeForm({{"", ""}, {"k", "v w"}}), "=&k=v+w");
}

}  // namespace
