#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "online/AndroidUtils.h"
#include "online/HyperlinkHandler.h"
#include "online/ResourceLoadedTexture.h"
#include "online/UwpUtils.h"
#include "platform/android/AndroidBridge.h"
#include "platform/core/GameObject.h"
#include "platform/io/Md5.h"
#include "platform/io/UrlOpener.h"
#include "platform/ui/LinkText.h"
#include "support/EngineFixture.h"

namespace {

using platform::AndroidBridge;
using platform::AndroidBridgeError;
using platform::GameObject;
using platform::Md5;
using ZarvikEngine::AndroidUtils;
using ZarvikEngine::HyperlinkHandler;

// A text whose one link covers the left half of the screen.
class FakeLinkText : public platform::Behaviour, public platform::ILinkText {
public:
    std::string linkId = "https://example.org/page";
    int FindIntersectingLink(platform::Vector2 position, platform::Camera*) const override {
        return position.x < 100.0f ? 0 : -1;
    }
    std::string GetLinkId(int) const override { return linkId; }
};

class HyperlinkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::UrlOpener::SetCurrent(&opener_);
        GameObject* go = GameObject::Create("Text");
        text_ = go->AddComponent<FakeLinkText>();
        handler_ = go->AddComponent<HyperlinkHandler>();
    }
    void TearDown() override {
        platform::UrlOpener::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    void Click(float x) { handler_->OnPointerClick(platform::PointerEventData{{x, 10.0f}}); }

    platform::RecordingUrlOpener opener_;
    FakeLinkText* text_ = nullptr;
    HyperlinkHandler* handler_ = nullptr;
};

TEST_F(HyperlinkTest, AClickOnALinkOpensItAndOneBesideItDoesNothing) {
    Click(500);
    EXPECT_TRUE(opener_.opened().empty());
    Click(20);
    EXPECT_EQ(opener_.opened(), std::vector<std::string>{"https://example.org/page"});
}

TEST_F(HyperlinkTest, ListenersTakeTheLinkAloneAndTheOverrideReplacesThePlatform) {
    std::vector<std::string> heard;
    handler_->_OnHandleLink().Add([&heard](const std::string& link) { heard.push_back(link); });
    Click(20);
    EXPECT_EQ(heard, std::vector<std::string>{"https://example.org/page"});
    EXPECT_TRUE(opener_.opened().empty());

    handler_->_OnHandleLink().Clear();
    std::vector<std::string> overridden;
    HyperlinkHandler::SetOpenURLFunction(
        [&overridden](const std::string& url) { overridden.push_back(url); });
    text_->linkId = "file:///etc/passwd";
    Click(20);
    EXPECT_EQ(overridden, std::vector<std::string>{"file:///etc/passwd"});
    HyperlinkHandler::SetOpenURLFunction(nullptr);
}

TEST_F(HyperlinkTest, ThePlatformRefusesSchemesOtherThanHttp) {
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", ""}) {
        text_->linkId = link;
        Click(20);
    }
    EXPECT_TRUE(opener_.opened().empty());
    EXPECT_EQ(log_.Count("[UrlOpener] Not opening an address that is not http(s)"), 3u);
}

TEST_F(HyperlinkTest, AHandlerWithoutALinkTextSaysSoOnce) {
    auto* lone = GameObject::Create("Plain")->AddComponent<HyperlinkHandler>();
    lone->OnPointerClick({});
    lone->OnPointerClick({});
    EXPECT_EQ(log_.Count("[HyperlinkHandler] No text component with links on 'Plain'"), 1u);
}

// A bridge whose telephony and settings answers the test chooses.
class ScriptedBridge final : public AndroidBridge {
public:
    enum class Answer { Id, Empty, Throws };
    Answer deviceId = Answer::Throws;
    Answer androidId = Answer::Throws;
    std::vector<std::string> requested;

    int CheckSelfPermission(const std::string& permission) override {
        return permission == "granted" ? 0 : -1;
    }
    void RequestPermissions(const std::vector<std::string>& permissions, int) override {
        requested = permissions;
    }
    bool AreNotificationsEnabled() override { return true; }
    std::optional<std::string> GetTelephonyDeviceId() override { return Give(deviceId, "IMEI-1"); }
    std::optional<std::string> GetAndroidId() override { return Give(androidId, "ANDROID-1"); }

private:
    static std::optional<std::string> Give(Answer answer, const char* id) {
        if (answer == Answer::Throws) throw AndroidBridgeError("java.lang.SecurityException");
        if (answer == Answer::Empty) return std::nullopt;
        return std::string(id);
    }
};

class AndroidUtilsTest : public EngineTest {
protected:
    void TearDown() override {
        AndroidBridge::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    void UseAddress(const std::string& line) {
        std::ofstream(dir_ / "address") << line << "\n";
        AndroidUtils::_pNetworkAddressFile((dir_ / "address").string());
    }
};

TEST_F(AndroidUtilsTest, Md5Hashes) {
    EXPECT_EQ(AndroidUtils::GetMd5Hash(""), "");
    EXPECT_EQ(AndroidUtils::GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(AndroidUtilsTest, WithoutABridgeTheIdFallsBackToTheAddressOrThirtyTwoZeros) {
    AndroidUtils::_pNetworkAddressFile((dir_ / "missing").string());
    for (bool oldBehaviour : {true, false})
        EXPECT_EQ(AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(oldBehaviour),
                  Md5::HexDigest("00000000000000000000000000000000"));
    UseAddress("a4:5e:60:0b:1c:2d");
    for (bool oldBehaviour : {true, false})
        EXPECT_EQ(AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(oldBehaviour),
                  Md5::HexDigest("a45e600b1c2d"));
    // Everything else the bridge does fails as a missing class.
    EXPECT_THROW(AndroidUtils::IsPermissionGranted("p"), AndroidBridgeError);
    EXPECT_THROW(AndroidUtils::AreNotificationsEnabled(), AndroidBridgeError);
    EXPECT_FALSE(UwpUtils::_pIsDeviceMobile());
    EXPECT_FALSE(UwpUtils::_pIsDeviceDesktop());
}

TEST_F(AndroidUtilsTest, TheDeviceIdDecisionTable) {
    using A = ScriptedBridge::Answer;
    struct Case {
        A deviceId;
        A androidId;
        bool oldBehaviour;
        const char* hashed;
    };
    const Case cases[] = {
        {A::Id, A::Id, true, "IMEI-1"},
        {A::Id, A::Id, false, "IMEI-1"},
        {A::Empty, A::Id, true, "ANDROID-1"},
        {A::Empty, A::Id, false, "a45e600b1c2d"},
        {A::Throws, A::Id, true, "a45e600b1c2d"},
        {A::Throws, A::Id, false, "ANDROID-1"},
        {A::Empty, A::Empty, true, "a45e600b1c2d"},
    };
    ScriptedBridge bridge;
    AndroidBridge::SetCurrent(&bridge);
    UseAddress("a4:5e:60:0b:1c:2d");
    for (const Case& c : cases) {
        bridge.deviceId = c.deviceId;
        bridge.androidId = c.androidId;
        EXPECT_EQ(AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(c.oldBehaviour),
                  Md5::HexDigest(c.hashed))
            << c.hashed << " old=" << c.oldBehaviour;
    }
    EXPECT_TRUE(AndroidUtils::IsPermissionGranted("granted"));
    AndroidUtils::RequestPermissions({"CAMERA", "MIC"}, 7);
    EXPECT_EQ(bridge.requested, (std::vector<std::string>{"CAMERA", "MIC"}));
    EXPECT_TRUE(log_.Contains(
        "[AndroidUtils] Calling requestPermissions with 2 perms (CAMERA, ...), and request ID 7"));
    EXPECT_THROW(AndroidUtils::RequestPermissions({}, 1), std::invalid_argument);
}

TEST_F(AndroidUtilsTest, ResourceLoadedTextureTellsWhereItsTextureComesFrom) {
    ZarvikEngine::ResourceLoadedTexture texture;
    EXPECT_FALSE(texture._pIsValid());
    EXPECT_FALSE(texture._pTexture());
    texture._resourcePath = "Textures/Missing";
    EXPECT_TRUE(texture._pIsValid());
    EXPECT_FALSE(texture._pTexture());
    EXPECT_EQ(texture.ToString(), "Textures/Missing");
}

}  // namespace
