/*
 * Runs requests against a real HTTP server in the test process and checks attempts, events, error
 * texts and the files left on disk. The fixture registers one route for each kind of server
 * behaviour, and the server counts the requests for each path. The table tests cover one request
 * per behaviour, while the single tests cover time-outs, redirects, posted data, restarts and
 * storage errors. The last group follows a copy from the server to the data folder and past its
 * expiry. Server dates and the app's clock start at the same moment, so a copy's age is the time
 * added to that clock.
 */
#include "online/DownloadServer.h"

#include <gtest/gtest.h>

#include <string>

#include "online/DownloadRequest.h"
#include "online/DownloadRequestPresets.h"
#include "online/DownloadTestFixture.h"
#include "platform/render/Png.h"
#include "platform/render/Texture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::DateTime;

// The server's clock, and the one the tests set on the app.
const DateTime kServerNow(2024, 3, 5, 14, 7, 9, platform::DateTimeKind::Utc);
// kServerNow in the form of an HTTP date. The two must change together, since the expiry checks
// subtract one from the other.
constexpr const char* kServerDate = "Tue, 05 Mar 2024 14:07:09 GMT";

class RemoteDownloadTest : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        SetClock(kServerNow);
        auto& r = server_.routes();
        r.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kServerDate);
            res.set_header("Cache-Control", "max-age=3600");
            res.set_content("hello", "text/plain");
        });
        r.Get("/lower", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("date", kServerDate);
            res.set_header("cache-control", "public, max-age=3600");
            res.set_content("fresh", "text/plain");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        r.Get("/partial", [](const httplib::Request&, httplib::Response& res) {
            res.status = 206;
            res.set_content("hel", "text/plain");
        });
        // Holds back the whole answer, far beyond the 2.5 seconds at which the request gives up.
        r.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            server_.Wait(60s);
            res.set_content("late", "text/plain");
        });
        // 40 bytes of unknown length, one every 50 ms: 2 s in all, far past the time-out.
        r.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [this](std::size_t offset, httplib::DataSink& sink) {
                                                 // The offset is the number of bytes sent so far, so
                                                 // done() ends the body after 40 of them. Returning
                                                 // false instead breaks the transfer off.
                                                 if (offset >= 40) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 if (!server_.Wait(50ms)) return false;
                                                 return sink.write("x", 1);
                                             });
        });
        // These two routes answer properly over HTTP but point to another scheme, so a failure
        // comes from following the redirect and not from the server.
        r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        r.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:21/file");
        });
        r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server_.Start();
    }

    std::shared_ptr<DownloadRequest> MakeRemote(const std::string& path) {
        return Make<DownloadRequest_RemoteWCaching>(server_.Url(path));
    }

    DownloadServer server_;
};

struct RemoteCase {
    const char* name;
    const char* path;
    bool earlierCopy;  // a copy from an earlier download is in the data folder
    DownloadStatus status;
    int hits;  // requests the server received
    // Counts events, not attempts: a request that fails after four tries still reports one
    // failure.
    int successes;
    int fails;
    const char* logLine;
    const char* errorString;  // "" for none; nullptr: the transport's own text
};

void PrintTo(const RemoteCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in that base class a second time.
class RemoteDownloadCases : public RemoteDownloadTest,
                            public ::testing::WithParamInterface<RemoteCase> {};

// Each case runs one request to its end, then compares the counts and finally the disk. A success
// must leave both the content and its header file, a failure must leave both as they were before.
TEST_P(RemoteDownloadCases, ServerBehaviourGivesStatusAttemptsEventsAndFiles) {
    const RemoteCase& c = GetParam();
    auto request = MakeRemote(c.path);
    const fs::path content = request->localFilePath;
    const fs::path headers = DownloadRequest::HeaderInfoPathOf(request->localFilePath);
    // Written with texts that no route sends, so any overwriting by a failed download shows up.
    if (c.earlierCopy) {
        WriteFile(content, "earlier copy");
        WriteFile(headers, "earlier headers");
    }

    ASSERT_TRUE(RunToEnd(*request)) << c.name;

    EXPECT_EQ(request->_pCurrentStatus(), c.status);
    EXPECT_EQ(server_.Hits(c.path), c.hits);
    EXPECT_EQ(EndsOf(*request).successes, c.successes);
    EXPECT_EQ(EndsOf(*request).fails, c.fails);
    for (DownloadStatus seen : EndsOf(*request).statusAtFail)
        EXPECT_TRUE(seen == DownloadStatus::FAILED || seen == DownloadStatus::ERROR);
    EXPECT_TRUE(log_.Contains(c.logLine)) << c.logLine;
    // Where the transport words the error itself, the text is not compared here. An expected ""
    // accepts both no error string and an empty one.
    if (c.errorString) {
        EXPECT_EQ(request->_pErrorString().value_or(""), c.errorString);
    }

    if (c.status == DownloadStatus::SUCCEEDED) {
        EXPECT_EQ(ReadFile(content), request->_pResponseString());
        // The header file holds the answer's headers, names upper-cased, in arrival order.
        const std::string written = ReadFile(headers);
        EXPECT_EQ(written, DownloadRequest::BuildHeaderInfoText(request->_pResponseHeaders()));
        // An empty header list would be written without the opening brace, so this also shows that
        // at least one header was stored.
        EXPECT_EQ(written.substr(0, 3), "{\r\n");
    } else if (c.earlierCopy) {
        EXPECT_EQ(ReadFile(content), "earlier copy");
        EXPECT_EQ(ReadFile(headers), "earlier headers");
    } else {
        EXPECT_FALSE(fs::exists(content));
        EXPECT_FALSE(fs::exists(headers));
    }
}

// Failures that may pass are tried four times with a single failure event at the end. A 206 counts
// as a failure although the transport reports no error, hence its empty error string. The slow
// drip succeeds because bytes keep arriving, while the silent route sends none and times out.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteDownloadCases,
    ::testing::Values(RemoteCase{"Ok", "/ok", false, DownloadStatus::SUCCEEDED, 1, 1, 0,
                                 "Download complete. Response code [200]", ""},
                      RemoteCase{"NotFound", "/missing", false, DownloadStatus::FAILED, 4, 0, 1,
                                 "Request failed [HTTP/1.1 404 Not Found]",
                                 "HTTP/1.1 404 Not Found"},
                      RemoteCase{"PartialFourTimes", "/partial", true, DownloadStatus::FAILED, 4, 0,
                                 1, "Download had response code 206 ( partial content )", ""},
                      RemoteCase{"Silent", "/silent", false, DownloadStatus::FAILED, 4, 0, 1,
                                 "Timed out after [2.5] seconds.", "Download request timed out"},
                      RemoteCase{"SlowChunkedDrip", "/drip", false, DownloadStatus::SUCCEEDED, 1, 1,
                                 0, "Download complete. Response code [200]", ""},
                      RemoteCase{"RedirectToFile", "/to-file", false, DownloadStatus::FAILED, 4, 0,
                                 1, "Request failed [", nullptr},
                      RemoteCase{"RedirectToFtp", "/to-ftp", false, DownloadStatus::FAILED, 4, 0, 1,
                                 "Request failed [", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteDownloadTest, RedirectsOffHttpAreRefusedByTheTransport) {
    for (const char* path : {"/to-file", "/to-ftp"}) {
        auto request = MakeRemote(path);
        ASSERT_TRUE(RunToEnd(*request));
        const std::string error = request->_pErrorString().value_or("");
        // The first letter is left out so that both "Protocol" and "protocol" match.
        EXPECT_NE(error.find("rotocol"), std::string::npos) << path << ": " << error;
        EXPECT_FALSE(fs::exists(request->localFilePath));
    }
}

TEST_F(RemoteDownloadTest, NoTimeOutWhenItIsSwitchedOff) {
    auto request = MakeRemote("/silent");
    // A negative limit turns the time-out off. The request is started by hand because it will not
    // end within this test, and the single hit shows that no retry was made.
    request->_requestTimeout = -1.0f;
    request->download();
    Step(400);  // more than 6 s of frames
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::DOWNLOADING);
    EXPECT_EQ(EndsOf(*request).total(), 0);
    EXPECT_EQ(server_.Hits("/silent"), 1);
    EXPECT_FALSE(log_.Contains("Timed out after"));
}

// The first request finds no copy and stores the answer, the second must live on it. This needs
// the lower-case names to be stored in upper case, and max-age to be found behind "public" in the
// same value.
TEST_F(RemoteDownloadTest, LowerCaseDateAndCacheControlKeepTheCopyInDate) {
    auto first = Make(server_.Url("/lower"));
    ASSERT_TRUE(RunToEnd(*first));
    ASSERT_EQ(first->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    EXPECT_EQ(first->_pDownloadLocation(), DownloadLocation::REMOTE);
    const std::string headerFile =
        ReadFile(DownloadRequest::HeaderInfoPathOf(first->localFilePath));
    EXPECT_NE(headerFile.find("\t\"DATE\":\"" + std::string(kServerDate) + "\""),
              std::string::npos);
    EXPECT_NE(headerFile.find("\t\"CACHE-CONTROL\":\"public, max-age=3600\""), std::string::npos);

    // An hour less a second later the copy is used; the server is not asked again.
    SetClock(kServerNow.AddSeconds(3599));
    auto second = Make(server_.Url("/lower"));
    ASSERT_TRUE(RunToEnd(*second));
    EXPECT_EQ(second->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    EXPECT_EQ(second->_pDownloadLocation(), DownloadLocation::LOCAL_PERSISTANT);
    EXPECT_EQ(second->_pResponseString(), "fresh");
    EXPECT_TRUE(second->_pIsCacheInDate());
    EXPECT_EQ(server_.Hits("/lower"), 1);
}

TEST_F(RemoteDownloadTest, AHeaderHoldingALineBreakIsRefusedBeforeAnythingIsSent) {
    auto request = MakeRemote("/ok");
    request->formHeaders["X-Token"] = "abc\r\nX-Injected: 1";
    request->download();  // refused inside the start
    EXPECT_EQ(EndsOf(*request).fails, 1);
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::FAILED);
    // Gives a request that was sent after all, or a second event, time to show up before the
    // counts are read.
    Step(20);
    EXPECT_EQ(server_.Hits("/ok"), 0);
    EXPECT_EQ(EndsOf(*request).total(), 1);
    const auto errors = log_.Messages(platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("a request header value contains CR or LF"), std::string::npos);
    EXPECT_FALSE(fs::exists(request->localFilePath));
}

// Form fields take the place of _postData when both are set, and the content type follows the
// choice. A null entry is skipped, and the fields keep the order in which they were added. In the
// body a blank becomes "+" and the "&" inside a value becomes %26, so it cannot be taken for a
// separator.
TEST_F(RemoteDownloadTest, PostsJsonAndFormFields) {
    auto json = MakeRemote("/echo");
    json->_postData = R"({"a":1})";
    ASSERT_TRUE(RunToEnd(*json));
    EXPECT_EQ(json->_pResponseString(), R"(application/json|{"a":1})");

    auto form = MakeRemote("/echo");
    form->_postData = "ignored while there are form fields";
    form->formData.push_back(std::make_shared<FormDataEntry>("b", "2 3"));
    form->formData.push_back(nullptr);
    form->formData.push_back(std::make_shared<FormDataEntry>("a", "x&y"));
    ASSERT_TRUE(RunToEnd(*form));
    EXPECT_EQ(form->_pResponseString(), "application/x-www-form-urlencoded|b=2+3&a=x%26y");
    // The address with the fields is for reading only: nothing in it is escaped.
    EXPECT_EQ(form->_pRequestURLWithFormData(), server_.Url("/echo") + "?b=2 3&a=x&y");
}

TEST_F(RemoteDownloadTest, ASecondStartWhileItRunsIsIgnored) {
    auto request = MakeRemote("/drip");
    request->download();
    // Lets the first transfer get under way. The route needs about 2 seconds, so the second start
    // surely falls into it.
    Step(3);
    request->download();
    EXPECT_TRUE(log_.Contains("while it runs is ignored"));
    ASSERT_TRUE(StepUntilEnded(*request, 0));
    Step(10);
    EXPECT_EQ(EndsOf(*request).total(), 1);
    EXPECT_EQ(server_.Hits("/drip"), 1);
    // Once it has ended it may be started again.
    ASSERT_TRUE(RunToEnd(*request));
    EXPECT_EQ(server_.Hits("/drip"), 2);
}

// A regular file stands where a parent folder is needed, so the cache folder cannot be created.
// The server has already answered by then: the request ends in ERROR after one hit, unlike the
// four tries of a failed transfer.
TEST_F(RemoteDownloadTest, ACacheFileThatCannotBeWrittenEndsInErrorWithoutRetries) {
    auto request = MakeRemote("/ok");
    WriteFile(dir_ / "blocked", "a file where the folder should be");
    request->dataPath((dir_ / "blocked" / "cache").string() + "/");
    ASSERT_TRUE(RunToEnd(*request));
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::ERROR);
    EXPECT_TRUE(request->_pHasEncounteredFatalError());
    EXPECT_EQ(server_.Hits("/ok"), 1);
    EXPECT_EQ(EndsOf(*request).statusAtFail, std::vector<DownloadStatus>{DownloadStatus::ERROR});
    EXPECT_TRUE(log_.Contains("Failed to Create directory, EXEPTION: "));
}

TEST_F(RemoteDownloadTest, AnEightByEightTextureCountsAsABrokenDownload) {
    auto png = [this](int size) {
        // Four bytes for each pixel, so 8x8 takes 256 bytes and 16x16 takes 1024.
        platform::PixelImage image{size, size, std::vector<std::uint8_t>(size * size * 4, 200)};
        const fs::path path = dir_ / ("image" + std::to_string(size) + ".png");
        std::string error;
        EXPECT_TRUE(platform::Png::Write(path, image, error)) << error;
        return ReadFile(path);
    };
    const std::string small = png(8), large = png(16);
    // The handlers hold their own copies of the image bytes, since the server belongs to the
    // fixture and outlives this test's local strings.
    server_.routes().Get("/small.png", [small](const httplib::Request&, httplib::Response& res) {
        res.set_content(small, "image/png");
    });
    server_.routes().Get("/large.png", [large](const httplib::Request&, httplib::Response& res) {
        res.set_content(large, "image/png");
    });
    for (const char* path : {"/small.png", "/large.png"}) {
        auto request = MakeRemote(path);
        request->SetAssetType(EDownloadAssetType::TEXTURE);
        request->doFail8x8Textures = true;
        ASSERT_TRUE(RunToEnd(*request));
        const bool small8 = std::string(path) == "/small.png";
        EXPECT_EQ(request->_pCurrentStatus(),
                  small8 ? DownloadStatus::FAILED : DownloadStatus::SUCCEEDED)
            << path;
        // The small image arrives intact, yet it is fetched four times and not kept, because its
        // size alone marks it as broken.
        EXPECT_EQ(server_.Hits(path), small8 ? 4 : 1);
        EXPECT_EQ(fs::exists(request->localFilePath), !small8) << path;
        if (!small8) {
            ASSERT_NE(request->_pResponseTexture(), nullptr);
            EXPECT_EQ(request->_pResponseTexture()->width(), 16);
        }
    }
    EXPECT_TRUE(log_.Contains("Download had 8x8 pixel texture. Assuming failed/corrupt download."));
}

// The whole round: a server result is kept, a later request is served from the copy while
// it is in date, and goes back to the server once it is not.
struct ExpiryCase {
    const char* name;
    const char* cacheControl;
    // Added to the clock after the first download, which makes it the age of the copy.
    double secondsLater;
    DownloadStatus status;
    DownloadLocation location;
};

void PrintTo(const ExpiryCase& c, std::ostream* os) {
    *os << c.name;
}

class CachedCopyExpiry : public DownloadTest, public ::testing::WithParamInterface<ExpiryCase> {};

// The server lives only in the inner block, so the second request can succeed from the copy alone.
// The address is kept outside the block because the copy is found by the name made from it.
TEST_P(CachedCopyExpiry, TheCopyServesUntilItExpires) {
    const ExpiryCase& c = GetParam();
    SetClock(kServerNow);
    std::string url;
    {
        DownloadServer server;
        server.routes().Get("/item", [&c](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kServerDate);
            res.set_header("Cache-Control", c.cacheControl);
            res.set_content("item", "text/plain");
        });
        server.Start();
        url = server.Url("/item");
        auto first = Make(url);
        ASSERT_TRUE(RunToEnd(*first));
        ASSERT_EQ(first->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
        ASSERT_EQ(first->_pDownloadLocation(), DownloadLocation::REMOTE);
    }  // the server stops

    SetClock(kServerNow.AddSeconds(c.secondsLater));
    auto next = Make(url);
    ASSERT_TRUE(RunToEnd(*next));
    EXPECT_EQ(next->_pCurrentStatus(), c.status);
    EXPECT_EQ(next->_pDownloadLocation(), c.location);
    EXPECT_EQ(EndsOf(*next).total(), 1);
}

// An expired copy sends the request to the stopped server, so it fails with the location REMOTE.
// With max-age=1 and a clock 2 seconds on, the copy is one second too old.
INSTANTIATE_TEST_SUITE_P(
    EndToEnd, CachedCopyExpiry,
    ::testing::Values(ExpiryCase{"InDate", "max-age=3600", 0.0, DownloadStatus::SUCCEEDED,
                                 DownloadLocation::LOCAL_PERSISTANT},
                      ExpiryCase{"Expired", "max-age=1", 2.0, DownloadStatus::FAILED,
                                 DownloadLocation::REMOTE}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
