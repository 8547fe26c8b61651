#include "platform/io/WebRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/AssetBundle.h"
#include "platform/io/LocalFileUrl.h"
#include "support/BundleWriter.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::DownloadHandlerType;
using platform::WebRequest;

// Local files read through the same interface as HTTP transfers.
class LocalWebRequest : public EngineTest {
protected:
    static void Write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::shared_ptr<WebRequest> Read(const std::string& url,
                                     DownloadHandlerType handler = DownloadHandlerType::Buffer) {
        auto request = WebRequest::Get(url);
        request->SetDownloadHandler(handler);
        request->Send();
        return request;
    }
    std::string Package() const { return (dir_ / "content").string(); }
};

TEST_F(LocalWebRequest, AFileAddressIsReadAsItIsWritten) {
    Write(dir_ / "files" / "a%20b.txt", "escaped name");
    Write(dir_ / "files" / "a b.txt", "plain name");
    auto request = Read("file://" + (dir_ / "files" / "a%20b.txt").string());
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "escaped name");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->downloadProgress(), 1.0f);
    EXPECT_EQ(Read("FILE://" + (dir_ / "files" / "a b.txt").string())->text(), "plain name");
}

TEST_F(LocalWebRequest, APackagedAssetIsReadFromTheStreamingAssets) {
    Write(dir_ / "content" / "streaming" / "Android" / "x.bytes", "packaged");
    auto request = Read("jar:file://" + Package() + "!/assets/Android/x.bytes");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "packaged");
}

TEST_F(LocalWebRequest, AddressesOutsideTheAppsFilesAreRefused) {
    Write(dir_ / "secret.txt", "secret");
    const std::string cases[] = {
        "jar:file://" + Package() + "!/assets/../../secret.txt",
        "jar:file://" + Package() + "!/assets//" + (dir_ / "secret.txt").string(),
        "jar:file:///other/app.apk!/assets/x.bytes",
        "jar:file://" + Package() + "/assets/x.bytes",
        "file://host" + (dir_ / "secret.txt").string(),
        "file:relative.txt",
    };
    for (const auto& url : cases) {
        auto request = Read(url);
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_NE(request->error(), "") << url;
        EXPECT_EQ(request->text(), "") << url;
        EXPECT_EQ(request->responseCode(), 0) << url;
    }
}

TEST_F(LocalWebRequest, AMissingFileOrAPostFails) {
    auto missing = Read("file://" + (dir_ / "nothing.txt").string());
    EXPECT_NE(missing->error().find("Cannot read"), std::string::npos) << missing->error();
    Write(dir_ / "here.txt", "x");
    auto post = WebRequest::Post("file://" + (dir_ / "here.txt").string(), "body", "text/plain");
    post->Send();
    EXPECT_EQ(post->error(), "local files are only read with GET");
}

TEST_F(LocalWebRequest, TheBundleHandlerOpensOnlyGoodBundles) {
    Write(dir_ / "good.assetbundle", MakeBundle({{"scenes/Level1.json", R"({"objects": []})"}}));
    Write(dir_ / "bad.assetbundle", "VMKBNDL1 and then nothing sensible");
    auto good =
        Read("file://" + (dir_ / "good.assetbundle").string(), DownloadHandlerType::AssetBundle);
    ASSERT_NE(good->assetBundle(), nullptr) << good->error();
    EXPECT_EQ(good->assetBundle()->name(), "good");
    auto bad =
        Read("file://" + (dir_ / "bad.assetbundle").string(), DownloadHandlerType::AssetBundle);
    EXPECT_EQ(bad->assetBundle(), nullptr);
    EXPECT_NE(bad->error().find("The bundle cannot be opened"), std::string::npos) << bad->error();
}

TEST_F(LocalWebRequest, HeadersThatWouldSplitARequestAreRefused) {
    auto request = WebRequest::Get("http://127.0.0.1:9/");
    EXPECT_TRUE(request->SetRequestHeader("X-Ok", "value"));
    EXPECT_FALSE(request->SetRequestHeader("X-Bad", "a\r\nb"));
    EXPECT_FALSE(request->SetRequestHeader("Bad Name", "a"));
}

}  // namespace
