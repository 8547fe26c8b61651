/*
 * Runs requests against copies on disk and checks which source answers: the data folder, the
 * package or the server. Each test places its files first, then makes the request, runs it to its
 * end and compares status, location, text and the number of success and failure events. The
 * fixture's server offers the same item with a different text, so both the text and the hit count
 * show whether it was asked. The file name is made from the server's address, which ties the
 * copies on disk to the request.
 */
#include "online/DownloadServer.h"

#include <gtest/gtest.h>

#include <string>

#include "online/DownloadRequest.h"
#include "online/DownloadRequestPresets.h"
#include "online/DownloadTestFixture.h"
#include "platform/core/AssetBundle.h"
#include "support/BundleWriter.h"

namespace {

namespace fs = std::filesystem;
using platform::DateTime;

const DateTime kNow(2024, 3, 5, 14, 7, 9, platform::DateTimeKind::Utc);

// Copies in the data folder and in the package, found by the name made from the URL; the
// server counts whether it was asked.
class LocalDownloadTest : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        SetClock(kNow);
        server_.routes().Get("/item", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("from the server", "text/plain");
        });
        server_.Start();
        url_ = server_.Url("/item");
        fileName_ = DownloadRequest::GenerateFileNameFromURL(url_);
    }

    fs::path PersistentCopy() const { return DataFolder() / fileName_; }
    fs::path PackagedCopy() const { return StreamingFolder() / fileName_; }
    static std::string HeaderFileOf(const fs::path& copy) {
        return DownloadRequest::HeaderInfoPathOf(copy.string());
    }
    // A header file from a day before now, kept for a minute.
    static std::string StaleHeaders() {
        // With max-age=60 this copy expired at 14:08:09 on 4 March, almost a full day before kNow.
        return "{\r\n\t\"DATE\":\"Mon, 04 Mar 2024 14:07:09 GMT\",\r\n\t\"CACHE-CONTROL\":"
               "\"max-age=60\"\r\n}";
    }

    void ExpectEveryFailureEventReadsFailed(const DownloadRequest& request) {
        // Checks the status as it was during the failure event, not after it. An empty list
        // passes, so the number of failures has to be checked separately.
        for (DownloadStatus seen : EndsOf(request).statusAtFail)
            EXPECT_EQ(seen, DownloadStatus::FAILED);
    }

    DownloadServer server_;
    std::string url_;
    std::string fileName_;
};

TEST_F(LocalDownloadTest, APersistentCopyIsUsedWithoutTheServer) {
    WriteFile(PersistentCopy(), "kept");
    auto request = Make(url_);
    EXPECT_TRUE(request->hasLocalFile());
    ASSERT_TRUE(RunToEnd(*request));
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    EXPECT_EQ(request->_pDownloadLocation(), DownloadLocation::LOCAL_PERSISTANT);
    EXPECT_EQ(request->_pResponseString(), "kept");
    EXPECT_EQ(server_.Hits("/item"), 0);
    // Without a header file the copy has no cache control, so it never expires.
    EXPECT_TRUE(log_.Contains("local header file download failed. Error ["));
    EXPECT_FALSE(request->doUseCacheTimeout);
}

// A folder stands where the file should be, so the copy exists but each read fails. The request
// may use the server, yet it repeats the local read four times and then fails; only an out-of-date
// or absent copy leads on to the server.
TEST_F(LocalDownloadTest, AnUnreadablePersistentCopyFailsWithoutAskingTheServer) {
    fs::create_directories(PersistentCopy());  // there, but no file to read
    auto request = Make(url_);
    ASSERT_TRUE(RunToEnd(*request));
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::FAILED);
    EXPECT_EQ(LocalAttempts(), 4u);
    EXPECT_EQ(EndsOf(*request).fails, 1);
    EXPECT_EQ(server_.Hits("/item"), 0);
    ExpectEveryFailureEventReadsFailed(*request);
}

TEST_F(LocalDownloadTest, APackagedCopyIsReadThroughTheJarAddress) {
    WriteFile(PackagedCopy(), "packaged");
    auto request = Make<DownloadRequest_LocalOnly>(url_);
    EXPECT_TRUE(request->hasLocalStreamingFile());
    ASSERT_TRUE(RunToEnd(*request));
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    EXPECT_EQ(request->_pDownloadLocation(), DownloadLocation::LOCAL_STREAMING);
    EXPECT_EQ(request->_pResponseString(), "packaged");
    // Files in the package are addressed as entries of an archive: the part before "!" names the
    // archive, the part after it the entry. The expected text has to follow the folder that
    // StreamingFolder() stands for.
    const std::string address =
        "jar:file://" + (dir_ / "content").string() + "!/assets/" + fileName_;
    EXPECT_TRUE(log_.Contains("Downloading from Local file path [" + address + "]")) << address;
}

// Being out of date is not a failure: the request moves on to the server and ends with one
// success. The server's answer is then kept in the data folder, beside and not over the packaged
// copy.
TEST_F(LocalDownloadTest, AnOutOfDatePackagedCopyFallsThroughToTheServer) {
    WriteFile(PackagedCopy(), "old packaged");
    WriteFile(HeaderFileOf(PackagedCopy()), StaleHeaders());
    auto request = Make(url_);
    ASSERT_TRUE(RunToEnd(*request));
    EXPECT_TRUE(
        log_.Contains("Streaming assets copy was out of date. Checking persistant location"));
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    EXPECT_EQ(request->_pDownloadLocation(), DownloadLocation::REMOTE);
    EXPECT_EQ(request->_pResponseString(), "from the server");
    EXPECT_EQ(server_.Hits("/item"), 1);
    EXPECT_EQ(EndsOf(*request).successes, 1);
    EXPECT_EQ(ReadFile(PersistentCopy()), "from the server");
}

TEST_F(LocalDownloadTest, LocalOnlyWithNothingLocalTriesThePackageFourTimesThenFails) {
    auto request = Make<DownloadRequest_LocalOnly>(url_);
    ASSERT_TRUE(RunToEnd(*request));
    EXPECT_EQ(LocalAttempts(), 4u);
    // Four attempts, but the final message and the failure event come once.
    EXPECT_EQ(log_.Count("Unable to download local file."), 1u);
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::FAILED);
    EXPECT_EQ(EndsOf(*request).fails, 1);
    EXPECT_EQ(EndsOf(*request).successes, 0);
    ExpectEveryFailureEventReadsFailed(*request);
    EXPECT_EQ(server_.Hits("/item"), 0);
}

TEST_F(LocalDownloadTest, LocalOnlyWithAnOutOfDateCopyFailsOnce) {
    WriteFile(PersistentCopy(), "stale");
    WriteFile(HeaderFileOf(PersistentCopy()), StaleHeaders());
    auto request = Make<DownloadRequest_LocalOnly>(url_);
    ASSERT_TRUE(RunToEnd(*request));
    EXPECT_TRUE(log_.Contains("Locally cached copy was out of date. Downloading remotely"));
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::FAILED);
    EXPECT_EQ(EndsOf(*request).fails, 1);
    EXPECT_EQ(EndsOf(*request).successes, 0);
    ExpectEveryFailureEventReadsFailed(*request);
    // Further frames after the end would bring out a second, late event.
    Step(10);
    EXPECT_EQ(EndsOf(*request).total(), 1);
}

// No frame is stepped here. The failure event must have arrived by the time download() returns, so
// callers have to attach their handlers before starting.
TEST_F(LocalDownloadTest, WithNoSourceAllowedItFailsInsideTheStart) {
    auto request = Make(url_);
    request->doLocalDownload = false;
    request->doRemoteDownload = false;
    request->download();
    EXPECT_EQ(EndsOf(*request).fails, 1);
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::FAILED);
    EXPECT_EQ(request->_pDownloadLocation(), DownloadLocation::LOCAL_PERSISTANT);
    ExpectEveryFailureEventReadsFailed(*request);
}

TEST_F(LocalDownloadTest, TheUrlIsParsedOnlyWhenItChanges) {
    DownloadRequest request;
    int parses = 0;
    // Added before the first address is set, otherwise the first parse would go uncounted.
    request._pOnParseUrl.Add([&parses](std::string&) { ++parses; });
    request.requestUrl("https://cdn.example/levels/Level1.engine3d");
    // The same address again must not be parsed, although requestUrl() by now returns the
    // rewritten form ending in .assetbundle. The file name is made from that rewritten form too.
    request.requestUrl("https://cdn.example/levels/Level1.engine3d");
    EXPECT_EQ(parses, 1);
    EXPECT_EQ(request.requestUrl(), "https://cdn.example/levels/Level1.assetbundle");
    EXPECT_EQ(request.fileName, "https_cdn_example_levels_Level1_assetbundle");
    EXPECT_EQ(request.localFilePath, (DataFolder() / request.fileName).string());
    request.requestUrl("https://cdn.example/levels/Level2.engine3d");
    EXPECT_EQ(parses, 2);
}

TEST_F(LocalDownloadTest, TheResponseTextIsNoneWithoutATransferAndEmptyAfterAFailure) {
    auto request = Make<DownloadRequest_LocalOnly>(url_);
    // No value means that no transfer has taken place; an empty string means that one did and
    // brought nothing. Callers can tell the two apart.
    EXPECT_EQ(request->_pResponseString(), std::nullopt);
    ASSERT_TRUE(RunToEnd(*request));
    EXPECT_EQ(request->_pResponseString(), std::string());
}

TEST_F(LocalDownloadTest, RemovingAResultActionIsNotSupported) {
    DownloadRequest request;
    IWebRequest::DOnResult action = [] {};
    request.Add_pOnResult(action);
    EXPECT_THROW(request.Remove_pOnResult(action), std::logic_error);
}

TEST_F(LocalDownloadTest, ABundleCopyIsOpenedAndABrokenOneFails) {
    const std::string bundle =
        MakeBundle({{"scenes/Level1.json", R"({"objects": [{"name": "Ground"}]})"}});
    WriteFile(PersistentCopy(), bundle);
    auto good = Make<DownloadRequest_LocalOnly>(url_);
    good->SetAssetType(EDownloadAssetType::ASSET_BUNDLE);
    EXPECT_TRUE(log_.Contains("[DownloadRequest] Asset type expected: ASSET_BUNDLE"));
    ASSERT_TRUE(RunToEnd(*good));
    ASSERT_EQ(good->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    ASSERT_NE(good->_pAssetBundle(), nullptr);
    EXPECT_EQ(good->_pAssetBundle()->GetAllScenePaths(),
              std::vector<std::string>{"scenes/Level1.json"});
    // The last check of this test expects no loaded bundle at all, so the good one has to be
    // unloaded before the broken one is tried.
    good->_pAssetBundle()->Unload(false);

    // One byte changed: the entry no longer matches its MD5, and nothing is loaded.
    std::string broken = bundle;
    // Flips the lowest bit of the last byte. The length stays the same, so only the checksum can
    // show the damage.
    broken.back() ^= 1;
    WriteFile(PersistentCopy(), broken);
    auto bad = Make<DownloadRequest_LocalOnly>(url_);
    bad->SetAssetType(EDownloadAssetType::ASSET_BUNDLE);
    ASSERT_TRUE(RunToEnd(*bad));
    EXPECT_EQ(bad->_pCurrentStatus(), DownloadStatus::FAILED);
    EXPECT_EQ(bad->_pAssetBundle(), nullptr);
    EXPECT_TRUE(log_.Contains("does not match its MD5"));
    EXPECT_TRUE(platform::AssetBundle::GetAllLoadedAssetBundles().empty());
}

}  // namespace
