#pragma once

// The system's cpp-httplib is built with TLS support; every test file that includes it
// declares the same, so the class layouts agree across the test executable.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/InternetTime.h"
#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"

// A time source on an ephemeral port of 127.0.0.1: "/" answers as told, in order of the
// requests (the last answer repeats), and counts the requests it has answered or holds.
class TimeSourceServer {
public:
    struct Answer {
        int status = 200;
        std::string headerName = "Date";
        std::optional<std::string> date;
        // Before answering, in small steps that end early once the server is stopping.
        std::chrono::milliseconds delay{0};
        // Redirects to "/final", which answers with finalDate.
        bool redirect = false;
        std::optional<std::string> finalDate;
        // A body of this many bytes instead of the short text, streamed from a small buffer.
        std::size_t bodyBytes = 0;

        Answer& WithStatus(int value) { return status = value, *this; }
        Answer& WithDate(std::string value) { return date = std::move(value), *this; }
        Answer& WithHeaderName(std::string value) { return headerName = std::move(value), *this; }
        Answer& WithDelay(std::chrono::milliseconds value) { return delay = value, *this; }
        Answer& WithBodyBytes(std::size_t value) { return bodyBytes = value, *this; }
        Answer& RedirectingTo(std::string value) {
            redirect = true;
            finalDate = std::move(value);
            return *this;
        }
    };

    TimeSourceServer() {
        server_.set_keep_alive_max_count(1);
        server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            Answer answer = Next();
            Wait(answer.delay);
            if (answer.redirect) res.set_redirect("/final");
            res.status = answer.redirect ? 302 : answer.status;
            if (answer.date) res.set_header(answer.headerName.c_str(), *answer.date);
            if (answer.bodyBytes == 0) {
                res.set_content("time source", "text/plain");
                return;
            }
            res.set_content_provider(
                answer.bodyBytes, "text/plain",
                [this](std::size_t, std::size_t length, httplib::DataSink& sink) {
                    static const std::string block(64 * 1024, 't');
                    if (stopping_) return false;
                    return sink.write(block.data(), std::min(length, block.size()));
                });
        });
        server_.Get("/final", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (finalDate_) res.set_header("Date", *finalDate_);
            res.set_content("final", "text/plain");
        });
    }
    ~TimeSourceServer() {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the accept loop runs would be missed, and the join would wait for ever.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server_.is_running());
    }

    void Answers(std::vector<Answer> answers) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_ = std::move(answers);
        next_ = 0;
    }
    void AnswerWith(Answer answer) { Answers({std::move(answer)}); }
    void AnswerDate(const std::string& date) { AnswerWith(Answer().WithDate(date)); }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Requests that reached a handler of "/".
    int requests() const { return requests_; }

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort() {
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

private:
    Answer Next() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++requests_;
        if (answers_.empty()) return Answer{};
        Answer answer = answers_[std::min(next_, answers_.size() - 1)];
        ++next_;
        finalDate_ = answer.finalDate;
        return answer;
    }
    void Wait(std::chrono::milliseconds span) const {
        auto end = std::chrono::steady_clock::now() + span;
        while (!stopping_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::optional<std::string> finalDate_;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
};

// The device's clock and the monotonic clock as the internet clock sees them, moved by the
// test. Install again after a static reset.
class FakeDeviceClock {
public:
    explicit FakeDeviceClock(platform::DateTime utc) : utcTicks_(utc.Ticks()) {}

    void Install() {
        ZarvikEngine::InternetTime::_pDeviceUtcNowSource(
            ZarvikEngine::InternetTime::DDeviceUtcNow([this] { return Utc(); }));
        ZarvikEngine::InternetTime::_pMonotonicTicksSource(
            ZarvikEngine::InternetTime::DMonotonicTicks([this] { return monotonicTicks_; }));
    }

    platform::DateTime Utc() const {
        return platform::DateTime(utcTicks_, platform::DateTimeKind::Utc);
    }
    platform::DateTime Local() const { return Utc().ToLocalTime(); }

    // Time passes: both clocks move.
    void Advance(platform::TimeSpan span) {
        utcTicks_ += span.Ticks();
        monotonicTicks_ += span.Ticks();
    }
    // The player changes the device's date: only the device clock moves.
    void MoveDeviceDate(platform::TimeSpan span) { utcTicks_ += span.Ticks(); }

private:
    std::int64_t utcTicks_;
    std::int64_t monotonicTicks_ = 1'000'000'000;
};
