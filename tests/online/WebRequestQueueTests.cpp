/*
 * Tests a queue of web requests, the scene component that pumps such a queue every frame, and the
 * builder that puts URLs together. Requests are queued first, and a pump then starts as many as
 * the limit allows. When a request reports its result, its slot becomes free and the queue raises
 * its events. The fake requests note their names as they start and end on command, so a test can
 * compare the order of starts with the ids reported as received.
 */
#include "online/WebRequestQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/StaticResets.h"
#include "online/DownloadRequest.h"
#include "online/GlobalDownloadQueue.h"
#include "online/UrlBuilder.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using ZarvikEngine::UrlBuilder;
using ZarvikEngine::WebRequestQueue;

// A request that ends when the test says so, or inside its own Send.
class FakeRequest : public IWebRequest {
public:
    // The list is held by reference and shared by all requests of a test, so it must outlive them.
    FakeRequest(std::string name, std::vector<std::string>& sent, bool endsInSend = false)
        : name_(std::move(name)), sent_(sent), endsInSend_(endsInSend) {}

    void Send() override {
        sent_.push_back(name_);
        // The name is noted before the end is reported, so the start is on record when the
        // callbacks run.
        if (endsInSend_) End();
    }
    void End() {
        // The callbacks run over a copy, because one of them may add another to results_ and so
        // make iterators into it invalid.
        auto actions = results_;
        for (const auto& action : actions) action();
    }
    void Add_pOnResult(DOnResult action) override { results_.push_back(std::move(action)); }
    // Removing does nothing, so a cancelled request that ends later still calls back. The tests on
    // cancelling rely on that late result.
    void Remove_pOnResult(const DOnResult&) override {}
    std::string ToString() const override { return name_; }

private:
    std::string name_;
    std::vector<std::string>& sent_;
    bool endsInSend_;
    std::vector<DOnResult> results_;
};

class WebRequestQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset puts the shared id counter back to zero, which the test on ids needs.
        StaticResets::ResetAll();
        // One slot is the setting for most tests here, so the order of starts can be seen; a test
        // without a limit changes it.
        queue_.SetMaxConcurrentDownloads(1);
        queue_._pOnResponseReceived().Add([this](int id) { received_.push_back(id); });
        queue_._pOnAllResponsesReceived().Add([this] { ++allReceived_; });
    }
    void TearDown() override { StaticResets::ResetAll(); }

    std::shared_ptr<FakeRequest> Request(const std::string& name, bool endsInSend = false) {
        return std::make_shared<FakeRequest>(name, sent_, endsInSend);
    }

    // Declared before queue_, so the log is being captured for the whole life of the queue.
    platform::LogCapture log_;
    WebRequestQueue queue_{"Q"};
    std::vector<std::string> sent_;
    std::vector<int> received_;
    int allReceived_ = 0;
};

TEST_F(WebRequestQueueTest, WithLimitOneRequestsRunInTurnAndANextOneGoesSecond) {
    auto a = Request("a"), b = Request("b"), c = Request("c"), d = Request("d");
    queue_.SendRequest(a);
    queue_.SendRequest(b);
    queue_.SendRequest(c);
    queue_.UpdateRequests();
    EXPECT_EQ(sent_, (std::vector<std::string>{"a"}));
    // d goes ahead of b and c, which were queued earlier, but does not interrupt a.
    queue_.SendRequestNext(d);
    queue_.UpdateRequests();
    EXPECT_EQ(sent_.size(), 1u);  // a still runs
    // Each request must have been started by the pump of the round before, so the loop follows the
    // expected order a, d, b, c.
    for (FakeRequest* running : {a.get(), d.get(), b.get(), c.get()}) {
        running->End();
        queue_.UpdateRequests();
    }
    EXPECT_EQ(sent_, (std::vector<std::string>{"a", "d", "b", "c"}));
    // Raised once, when the last of the four has ended, and not after each request.
    EXPECT_EQ(allReceived_, 1);
}

TEST_F(WebRequestQueueTest, SendRequestNowStartsAtOnceWhilePausedAndFull) {
    auto a = Request("a"), b = Request("b");
    queue_.SendRequest(a);
    queue_.UpdateRequests();
    BooleanStateRequests::Context requester("test");
    // Two things would now hold b back: a has the only slot, and the queue is paused. No pump
    // follows, so b can only have been started by SendRequestNow itself.
    queue_.PauseRequests(true, &requester);
    queue_.SendRequestNow(b);
    EXPECT_EQ(sent_, (std::vector<std::string>{"a", "b"}));
}

TEST_F(WebRequestQueueTest, AQueueStaysPausedUntilEveryRequesterLetsGo) {
    BooleanStateRequests::Context first("first"), second("second");
    queue_.PauseRequests(true, &first);
    queue_.PauseRequests(true, &second);
    queue_.SendRequest(Request("a"));
    // The second requester still holds the pause, so the pump below starts nothing. Pausing is
    // counted by requester and is not a single switch.
    queue_.PauseRequests(false, &first);
    queue_.UpdateRequests();
    EXPECT_TRUE(sent_.empty());
    queue_.PauseRequests(false, &second);
    queue_.UpdateRequests();
    EXPECT_EQ(sent_, (std::vector<std::string>{"a"}));
    // A requester of none is refused.
    queue_.PauseRequests(true, nullptr);
    EXPECT_FALSE(queue_._pIsPaused());
    EXPECT_TRUE(log_.Contains("Can not add request with null source!"));
}

TEST_F(WebRequestQueueTest, WithoutALimitOnePumpStartsEveryRequestEvenOneThatEndsInIt) {
    // A limit of -1 means no limit.
    queue_.SetMaxConcurrentDownloads(-1);
    auto a = Request("a", true), b = Request("b"), c = Request("c");
    const int idA = queue_.SendRequest(a);
    queue_.SendRequest(b);
    queue_.SendRequest(c);
    // a ends while the pump is still starting requests. The pump must get over that change to its
    // own list and go on to b and c.
    queue_.UpdateRequests();
    EXPECT_EQ(sent_, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(received_, (std::vector<int>{idA}));
    b->End();
    c->End();
    EXPECT_EQ(received_.size(), 3u);
    // The end of a alone did not raise this event, because b and c were still open; it comes once,
    // with the last result.
    EXPECT_EQ(allReceived_, 1);
    EXPECT_TRUE(queue_.IsAllResponsesReceived());
}

TEST_F(WebRequestQueueTest, ARequestThatEndsInsideItsStartEndsItsActionAndTheNextRuns) {
    auto quick = Request("quick", true), next = Request("next");
    // Send runs inside this call, so the result is reported before the caller has the id. The id
    // reported is still the one returned here.
    const int idQuick = queue_.SendRequestNow(quick);
    EXPECT_EQ(received_, (std::vector<int>{idQuick}));
    queue_.SendRequest(next);
    queue_.UpdateRequests();
    // With only one slot, "next" could not start if the quick request had kept its place.
    EXPECT_EQ(sent_, (std::vector<std::string>{"quick", "next"}));
}

TEST_F(WebRequestQueueTest, CancellingAnEndedRequestReportsNothingMore) {
    auto a = Request("a"), b = Request("b");
    const int idA = queue_.SendRequest(a);
    queue_.SendRequest(b);
    queue_.UpdateRequests();
    a->End();
    // a has already been reported, so cancelling it must not report its id a second time.
    queue_.CancelRequest(idA);
    EXPECT_EQ(received_, (std::vector<int>{idA}));

    // Cancelling a running one frees its slot at once; its later result changes nothing.
    queue_.UpdateRequests();
    queue_.SendRequest(Request("c"));
    // Ids are handed out one after the other, so idA + 1 is b, which the pump above has started.
    queue_.CancelRequest(idA + 1);
    queue_.UpdateRequests();
    EXPECT_EQ(sent_, (std::vector<std::string>{"a", "b", "c"}));
    b->End();
    // Cancelling b reported its id once; its real end adds nothing.
    EXPECT_EQ(received_, (std::vector<int>{idA, idA + 1}));
    // c has started but not ended.
    EXPECT_FALSE(queue_.IsAllResponsesReceived());
}

TEST_F(WebRequestQueueTest, GroupsAndForgettingEverything) {
    // A group that has no requests counts as finished, so asking about an unknown name is no
    // error.
    EXPECT_TRUE(queue_.IsAllResponsesReceived("never used"));
    auto a = Request("a"), b = Request("b");
    queue_.SendRequest(a, "g");
    queue_.SendRequest(b, "g");
    // Both requests are known to the group as soon as they are queued, before any has started.
    EXPECT_FALSE(queue_.IsAllResponsesReceived("g"));
    queue_.UpdateRequests();
    queue_.CancelRequests();  // no group: forget all, no events
    EXPECT_TRUE(received_.empty());
    EXPECT_TRUE(queue_.IsAllResponsesReceived());
    // The queue has forgotten a, so its late result finds no action: that is logged and no event
    // is raised.
    a->End();
    EXPECT_TRUE(received_.empty());
    EXPECT_TRUE(log_.Contains("[ActionQueue:Q] Failed to find action"));
}

TEST_F(WebRequestQueueTest, IdsComeFromOneCounterForEveryQueueFromZero) {
    WebRequestQueue other("other");
    // The two queues take turns and get 0, 1 and 2, so an id names one request across all queues.
    EXPECT_EQ(queue_.SendRequest(Request("a")), 0);
    EXPECT_EQ(other.SendRequest(Request("b")), 1);
    EXPECT_EQ(queue_.SendRequest(Request("c")), 2);
}

class GlobalDownloadQueueTest : public EngineTest {};

TEST_F(GlobalDownloadQueueTest, ItPumpsEveryFrameAndRaisesItsEvents) {
    GlobalDownloadQueue* queue = GlobalDownloadQueue::_pInstance();
    ASSERT_NE(queue, nullptr);
    std::vector<std::string> events;
    queue->_pOnDownloadStarted().Add(
        [&](int id) { events.push_back("start " + std::to_string(id)); });
    queue->_pOnDownloadEnded().Add([&](int id) { events.push_back("end " + std::to_string(id)); });
    queue->_pOnAllDownloadsEnded().Add([&] { events.push_back("all"); });
    auto request = std::make_shared<DownloadRequest>();
    // With both sources turned off the download fails within its own start, so the test needs no
    // network or file.
    request->doLocalDownload = false;
    request->doRemoteDownload = false;  // ends inside its start
    const int id = queue->Download(request);
    // Download only queues the request; the status changes when the next frame pumps the queue.
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::NOT_DOWNLOADING);
    Frames(1);
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::FAILED);
    const std::string n = std::to_string(id);
    // The start is announced before the end even though the request ends inside its start, and the
    // event for all downloads comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"start " + n, "end " + n, "all"}));
    EXPECT_TRUE(queue->IsAllDownloadsEnded());
}

TEST_F(GlobalDownloadQueueTest, BeforeItsInitialisationNothingIsQueued) {
    WriteContent("scenes/build.json", R"({"scenes": ["Queue"]})");
    // Without automatic initialisation the component exists and can be found, but it takes no
    // requests.
    WriteContent("scenes/Queue.json", R"({"objects": [{"name": "Q", "components": [
        {"type": "GlobalDownloadQueue", "fields": {"_isAutoInitialise": false}}]}]})");
    ASSERT_TRUE(platform::SceneManager::LoadScene("Queue"));
    GlobalDownloadQueue* queue = GlobalDownloadQueue::_pInstance();
    ASSERT_NE(queue, nullptr);
    auto request = std::make_shared<DownloadRequest>();
    request->doLocalDownload = false;
    request->doRemoteDownload = false;
    // The request is refused with -1 and not kept for later: two frames on it has still not
    // started.
    EXPECT_EQ(queue->Download(request), -1);
    Frames(2);
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::NOT_DOWNLOADING);
    // Nothing was accepted, so there is nothing to wait for and the answer is true.
    EXPECT_TRUE(queue->IsAllDownloadsEnded());
}

TEST_F(GlobalDownloadQueueTest, ASecondQueueHandsOverItsLimitAndGoes) {
    GlobalDownloadQueue* queue = GlobalDownloadQueue::_pInstance();
    WriteContent("scenes/build.json", R"({"scenes": ["More"]})");
    WriteContent("scenes/More.json", R"({"objects": [{"name": "Second", "components": [
        {"type": "GlobalDownloadQueue", "fields": {"_maxConcurrentDownloads": 3}}]}]})");
    // Loaded in addition to what is there, so the second component meets a running queue.
    ASSERT_TRUE(platform::SceneManager::LoadScene("More", platform::LoadSceneMode::Additive));
    Frames(1);
    EXPECT_EQ(GlobalDownloadQueue::_pInstance(), queue);
    // The first component takes over the field of the second, whose object is gone after the
    // frame.
    EXPECT_EQ(queue->_maxConcurrentDownloads, 3);
    // The running queue keeps the limit it was made with.
    EXPECT_EQ(queue->_pDownloadQueue()->_pMaxConcurrent(), 1);
    EXPECT_EQ(platform::GameObject::Find("Second"), nullptr);
}

struct LastPartCase {
    const char* url;
    UrlBuilder::EPart part;
};

TEST(UrlBuilder, TheLastPartOfAUrl) {
    // The answer is the last part that the text contains: a query wins over the path before it,
    // and a text with neither colon nor slash has no part at all.
    const LastPartCase cases[] = {{"http://h/p?q=1", UrlBuilder::EPart::QUERY},
                                  {"mailto:someone", UrlBuilder::EPart::SCHEME},
                                  {"plain", UrlBuilder::EPart::NULL_},
                                  {"https://host", UrlBuilder::EPart::AUTH},
                                  {"https://host/a/b", UrlBuilder::EPart::PATH}};
    for (const auto& c : cases) EXPECT_EQ(UrlBuilder::GetLastPart(c.url), c.part) << c.url;
    // A single slash with no scheme before it is refused, and the message gives its position: 1 in
    // "a/b" and 0 in "/a".
    for (const char* url : {"a/b", "/a"}) {
        try {
            UrlBuilder::GetLastPart(url);
            ADD_FAILURE() << url;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Invalid slash placement: ") + (url[0] == '/' ? "0" : "1"));
        }
    }
}

TEST(UrlBuilder, PartsComeInOrder) {
    UrlBuilder url;
    url.AppendScheme("https")
        .AppendAuthority("example.test", std::string("user"), 8080)
        .AppendPath("a")
        .AppendPath("/b")
        .AppendQuery("k", "a b&c")
        .AppendQuery("raw", "x&y", false);
    // The user goes before the host and the port after it. "/b" does not get a second slash. In
    // the encoded value a space becomes + and & becomes %26, while the last argument, false,
    // leaves "x&y" as it is.
    EXPECT_EQ(url.ToString(), "https://user@example.test:8080/a/b?k=a+b%26c&raw=x&y");
    EXPECT_EQ(UrlBuilder().AppendScheme("http").AppendAuthority("h").ToString(), "http://h");
    try {
        // A path cannot come first: the builder remembers the last part it added and refuses one
        // that does not fit after it.
        UrlBuilder().AppendPath("x");
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid call. _lastPart = NULL");
    }
    // A builder made from a text goes on from that text's last part, so a path after a query is
    // refused, while a query after a path is fine.
    EXPECT_THROW(UrlBuilder("https://h/p?q").AppendPath("x"), std::logic_error);
    EXPECT_EQ(UrlBuilder("https://h/p").AppendQuery("a", "1").ToString(), "https://h/p?a=1");
}

}  // namespace
