/*
 * Runs the analytics endpoint against a local HTTP server and checks what reaches it. The server's
 * handler stores each post under a mutex, while the test thread runs frames until enough posts
 * have arrived, then unscrambles the bodies and compares them with the expected form text. Tests
 * of the params text alone skip the network: they build the form, decrypt it in place and read one
 * field. The scramble key and the host are settings, so both must be set before an event is sent.
 */
#include "online/AnalyticsSystem_Internal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/TarrowBuildInfo.h"
#include "online/BasicEncryption.h"
#include "online/DownloadRequestPresets.h"
#include "online/DownloadServer.h"
#include "online/FormDataEncryption.h"
#include "online/GlobalDownloadQueue.h"
#include "online/OnlineSettings.h"
#include "online/UserTrackingFacade.h"
#include "platform/core/GameObject.h"
#include "platform/core/SystemInfo.h"
#include "platform/io/UrlEscaping.h"
#include "support/EngineFixture.h"

namespace {

using platform::LogType;
using platform::UrlEscaping;
using ZarvikEngine::UserTrackingFacade;
using ZarvikEngine::Analytics::AnalyticsSystem_Internal;
using ZarvikEngine::Analytics::EventData;
using ZarvikEngine::Analytics::EventValue;

class OwnEndpointTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OnlineSettings::Set(OnlineSettings::FORM_SCRAMBLE_KEY,
                            std::string("qdxkvmrbnhwtzjcf:4099"));
        server_.routes().Post("/api/actions.php",
                              [this](const httplib::Request& req, httplib::Response& res) {
                                  // The handler runs on a thread of the server while the test
                                  // thread reads through Bodies. Both vectors grow under one lock,
                                  // so the same index in each belongs to the same request.
                                  std::lock_guard lock(mutex_);
                                  bodies_.push_back(req.body);
                                  contentTypes_.push_back(req.get_header_value("Content-Type"));
                                  res.set_content("ok", "text/plain");
                              });
        server_.Start();
        // CustomEvent looks at this setting when it is called, not when the component is created:
        // the last test clears it afterwards and gets a refusal.
        OnlineSettings::Set(OnlineSettings::ANALYTICS_HOST, server_.Url(""));
        endpoint_ =
            platform::GameObject::Create("Internal")->AddComponent<AnalyticsSystem_Internal>();
    }

    // Returns a copy, so callers can index and search it without holding the lock while more posts
    // arrive.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    // Frames with a short real pause until the server has that many posts.
    bool UntilPosts(std::size_t count) {
        // Each round runs one frame and sleeps at least 500 microseconds, so 4000 rounds give a
        // missing post two seconds or more before the test fails instead of hanging.
        for (int i = 0; i < 4000 && Bodies().size() < count; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // Counted again because the last post may arrive during the final round.
        return Bodies().size() >= count;
    }
    // The folded text of a body "x=<letters>".
    static std::string Unfolded(const std::string& body) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check. The body needs at least two characters, because substr(2) throws on a shorter
        // one.
        EXPECT_EQ(body.rfind("x=", 0), 0u) << body;
        // A failed decryption becomes a marker text, so the caller's comparison fails with
        // something readable.
        return BasicEncryption::DecryptImmediateFast(body.substr(2)).value_or("<not scrambled>");
    }
    // The params text of an event, as the server reads it from the form.
    std::string ParamsOf(const EventData& data) {
        DownloadRequest_RemoteOnly request;
        EXPECT_TRUE(endpoint_->BuildFormData(request, "e", data));
        FormDataEncryption::FormData form = request.formData;
        // Decrypting replaces the single field "x" with the fields it carried, which is why the
        // loop below can look for "params".
        EXPECT_TRUE(FormDataEncryption::DecryptImmediate(form, std::nullopt, std::string("x")));
        for (const auto& entry : form)
            if (entry->key == "params") return entry->value.value_or("");
        // Differs from the empty text of a params field without a value, so a missing field can't
        // pass for an empty one.
        return "<none>";
    }

    DownloadServer server_;
    std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::vector<std::string> contentTypes_;
    AnalyticsSystem_Internal* endpoint_ = nullptr;
};

TEST_F(OwnEndpointTest, AnEventIsOnePostOfOneScrambledField) {
    EXPECT_EQ(endpoint_->_pSystemID(), "Internal");
    EXPECT_FALSE(endpoint_->_pWantActive());
    bool ready = false;
    EXPECT_TRUE(endpoint_->Initialise(std::nullopt, [&ready] { ready = true; }));
    // No frame has run since Initialise, so its callback must have been called before it returned.
    EXPECT_TRUE(ready);

    EXPECT_TRUE(endpoint_->CustomEvent("level_start", EventData{{"level", EventValue(3)}}));
    ASSERT_TRUE(UntilPosts(1));
    const std::string body = Bodies()[0];
    ASSERT_GT(body.size(), 2u);
    // Lowercase letters need no escaping in a form body, so the text can be unfolded exactly as it
    // arrived.
    for (char c : body.substr(2)) ASSERT_TRUE(c >= 'a' && c <= 'z') << body;
    EXPECT_EQ(contentTypes_[0], "application/x-www-form-urlencoded");
    const std::string expected =
        "command=saveAnalytics&projectID=" +
        UrlEscaping::EscapeURL(TarrowBuildInfo::_pProjectCode()) +
        "&platform=STANDALONE&profile=" + UrlEscaping::EscapeURL(TarrowBuildInfo::_pBuildId()) +
        "&deviceID=" + UrlEscaping::EscapeURL(platform::SystemInfo::deviceUniqueIdentifier()) +
        "&userID=" + UrlEscaping::EscapeURL(UserTrackingFacade::_pUserID().value_or("")) +
        "&eventID=level_start&params=" + UrlEscaping::EscapeURL(R"({"level":3})") + "&";
    EXPECT_EQ(Unfolded(body), expected);
    // Checks the expected text itself. It was built with EscapeURL, so this literal pins the
    // lowercase hex digits: { is %7b, the quote %22, the colon %3a and } %7d.
    EXPECT_NE(expected.find("params=%7b%22level%22%3a3%7d&"), std::string::npos);
}

TEST_F(OwnEndpointTest, TwoEventsAreTwoRequestsInOrderInTheEndpointsGroup) {
    auto* queue = GlobalDownloadQueue::_pInstance();
    ASSERT_NE(queue, nullptr);
    endpoint_->CustomEvent("first", EventData{});
    endpoint_->CustomEvent("second", EventData{});
    // No frame has run since the two calls, so the group must still count as unfinished.
    EXPECT_FALSE(queue->IsAllDownloadsEnded(AnalyticsSystem_Internal::DOWNLOAD_QUEUE_GROUP_ID));
    ASSERT_TRUE(UntilPosts(2));
    const auto bodies = Bodies();
    EXPECT_NE(Unfolded(bodies[0]).find("&eventID=first&params=%7b%7d&"), std::string::npos);
    EXPECT_NE(Unfolded(bodies[1]).find("&eventID=second&params=%7b%7d&"), std::string::npos);
    // The server records a post before the engine has handled the reply, so the group may end some
    // frames after both bodies are in.
    for (int i = 0;
         i < 200 && !queue->IsAllDownloadsEnded(AnalyticsSystem_Internal::DOWNLOAD_QUEUE_GROUP_ID);
         ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_TRUE(queue->IsAllDownloadsEnded(AnalyticsSystem_Internal::DOWNLOAD_QUEUE_GROUP_ID));
}

TEST_F(OwnEndpointTest, ParamsAreCompactJsonInOrderWithoutWhatJsonCannotHold) {
    struct Case {
        const char* name;
        EventValue value;
        const char* json;  // none: left out
    };
    // The numbers pin the formatting: 2.0 keeps its fraction, 0.1f shows the digits it has once
    // widened to double, and 1 << 40 needs more than 32 bits. One NaN inside a list drops the
    // whole list, not just that element.
    const Case cases[] = {
        {"int", EventValue(3), "3"},
        {"long", EventValue(std::int64_t{1} << 40), "1099511627776"},
        {"bool", EventValue(true), "true"},
        {"text", EventValue("say \"hi\" \xC3\xA9"), "\"say \\\"hi\\\" \xC3\xA9\""},
        {"list", EventValue(EventValue::List{1, "a"}), R"([1,"a"])"},
        {"double two", EventValue(2.0), "2.0"},
        {"float tenth", EventValue(0.1f), "0.10000000149011612"},
        {"big", EventValue(1e20), "1E+20"},
        {"nan", EventValue(std::numeric_limits<double>::quiet_NaN()), nullptr},
        {"infinity", EventValue(-std::numeric_limits<float>::infinity()), nullptr},
        {"none", EventValue(), nullptr},
        {"date", EventValue(platform::DateTime(2024, 3, 5)), nullptr},
        {"list with nan", EventValue(EventValue::List{1, std::numeric_limits<double>::quiet_NaN()}),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Errors of the previous case would otherwise break the exact comparison below.
        log_.Clear();
        // The second key shows that dropping the first leaves its neighbour intact and no stray
        // comma behind.
        const std::string params = ParamsOf(EventData{{"k", c.value}, {"after", EventValue(1)}});
        if (c.json) {
            EXPECT_EQ(params, std::string("{\"k\":") + c.json + ",\"after\":1}");
            EXPECT_TRUE(log_.Messages(LogType::Error).empty());
        } else {
            EXPECT_EQ(params, R"({"after":1})");
            // Comparing the whole list demands exactly one error for each dropped value.
            EXPECT_EQ(log_.Messages(LogType::Error),
                      std::vector<std::string>{
                          "[AnalyticsSystem_Internal] BuildFormData: Failed to convert value to "
                          "JsonData: " +
                          c.value.ToString()});
        }
    }
    EXPECT_EQ(ParamsOf(EventData{}), "{}");
}

TEST_F(OwnEndpointTest, AnEventThatCannotBeSentIsDroppedAndSaysSo) {
    // Positions past 0xFFFF minus the addend do not fit four hex digits.
    EXPECT_FALSE(endpoint_->CustomEvent(std::string(62000, 'a'), EventData{}));
    // The name alone brings positions close to 62000, so an addend of about 3600 or more takes the
    // last ones past 65535.
    EXPECT_TRUE(
        log_.Contains("[AnalyticsSystem_Internal] CustomEvent: The form could not be "
                      "scrambled: event dropped: "));
    OnlineSettings::Set(OnlineSettings::ANALYTICS_HOST, std::nullopt);
    EXPECT_FALSE(endpoint_->CustomEvent("no host", EventData{}));
    EXPECT_TRUE(
        log_.Contains("[AnalyticsSystem_Internal] CustomEvent: The setting ANALYTICS_HOST "
                      "is not set: event dropped: no host"));
    // Absence can't be waited for, so 20 frames with real pauses give a wrongly queued post time
    // to arrive.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(Bodies().empty());
}

}  // namespace
