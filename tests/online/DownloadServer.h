#pragma once

// The system's cpp-httplib is built with TLS support; every test file that includes it
// declares the same, so the class layouts agree across the test executable.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// An HTTP server on an ephemeral port of 127.0.0.1 for download tests, counting the requests
// each path received as they arrive. Handlers that wait do so in small steps and give up once
// the server is stopping, so stopping is quick.
class DownloadServer {
public:
    DownloadServer() {
        server_.set_keep_alive_max_count(1);
        server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~DownloadServer() { Stop(); }

    httplib::Server& routes() { return server_; }

    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop that comes before the loop runs would be missed, and the join would hang.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }

    // Waits until the server stops, or the span passes; false when it stopped.
    bool Wait(std::chrono::milliseconds span) const {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            if (stopping_) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !stopping_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, int> hits_;
};
