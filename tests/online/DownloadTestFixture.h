#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "online/DownloadRequest.h"
#include "online/DownloadRequestPresets.h"
#include "platform/text/DateTime.h"
#include "support/EngineFixture.h"

// An engine at a fixed step for download requests: requests are watched for their end events
// (with the status each failure event saw), frames are stepped with a short real pause so
// that local servers can answer, and the date clock can be set.
class DownloadTest : public EngineTest {
protected:
    struct Ends {
        int successes = 0;
        int fails = 0;
        std::vector<DownloadStatus> statusAtFail;
        int total() const { return successes + fails; }
    };

    void TearDown() override {
        platform::DateTime::SetUtcNowSource({});
        EngineTest::TearDown();
    }

    template <typename T = DownloadRequest>
    std::shared_ptr<T> Make(const std::string& url) {
        auto request = std::make_shared<T>();
        request->doDebug = true;
        request->requestUrl(url);
        Watch(*request);
        return request;
    }

    void Watch(DownloadRequest& request) {
        // A new request may sit where an earlier one was.
        Ends* ends = &(ends_[&request] = Ends{});
        request.onSuccessCallBack.Add([ends](DownloadRequest&) { ++ends->successes; });
        request.onFailCallback.Add([ends](DownloadRequest& r) {
            ++ends->fails;
            ends->statusAtFail.push_back(r._pCurrentStatus());
        });
    }
    const Ends& EndsOf(const DownloadRequest& request) { return ends_[&request]; }

    // Frames with a short real pause, so that a server thread gets its turn.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    // Starts the request and steps until it ends; false when it did not end in time.
    bool RunToEnd(DownloadRequest& request, int maxFrames = 8000) {
        const int before = ends_[&request].total();
        request.download();
        return StepUntilEnded(request, before, maxFrames);
    }
    bool StepUntilEnded(DownloadRequest& request, int before, int maxFrames = 8000) {
        for (int i = 0; i < maxFrames && ends_[&request].total() == before; ++i) Step(1);
        return ends_[&request].total() > before;
    }

    // Local transfers started, from their debug lines.
    std::size_t LocalAttempts() const { return log_.Count("Downloading from Local file path ["); }

    std::filesystem::path DataFolder() const { return dir_ / "data"; }
    std::filesystem::path StreamingFolder() const { return dir_ / "content" / "streaming"; }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The clock that DateTime::Now reads, in UTC.
    static void SetClock(platform::DateTime utc) {
        platform::DateTime::SetUtcNowSource([utc] { return utc; });
    }

    std::map<const DownloadRequest*, Ends> ends_;
};
