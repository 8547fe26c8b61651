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
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

namespace {

using platform::AndroidBridge;
using platform::AndroidBridgeError;
using platform::GameObject;
using platform::Md5;
using ZarvikEngine::AndroidUtils;
using ZarvikEngine::HyperlinkHandler;

// A Text with one link on an overlay canvas, clicked through the event system.
class HyperlinkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::UrlOpener::SetCurrent(&opener_);
        platform::Canvas* canvas = uitest::MakeCanvas();
        uitest::MakeEventSystem();
        rect_ = uitest::MakeCentred(canvas, "Legal", {0, 0}, {400, 60});
        text_ = rect_->gameObject()->AddComponent<platform::Text>();
        text_->fontSize(24);
        SetLink("https://example.org/terms");
        handler_ = rect_->gameObject()->AddComponent<HyperlinkHandler>();
    }
    void TearDown() override {
        platform::UrlOpener::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    void SetLink(const std::string& id) {
        text_->text("Tap <link=\"" + id + "\">the terms</link> to read");
    }
    // A touch down and up over the link's second character, or over the text's first.
    void Click(bool onLink) {
        ASSERT_EQ(text_->linkInfo().size(), 1u);
        const platform::Rect box =
            onLink ? text_->linkInfo()[0].boxes.at(1) : text_->layout().glyphs.front().quad;
        const platform::Vector3 w = rect_->transform()->TransformPoint(platform::Vector3(
            box.center().x + rect_->rect().xMin(), box.center().y + rect_->rect().yMin(), 0));
        const std::string at = std::to_string(w.x) + " " + std::to_string(w.y);
        uitest::Script("1 touch down 0 " + at + "\n2 touch up 0 " + at + "\n");
        Frames(3);
    }

    platform::RecordingUrlOpener opener_;
    platform::RectTransform* rect_ = nullptr;
    platform::Text* text_ = nullptr;
    HyperlinkHandler* handler_ = nullptr;
};

TEST_F(HyperlinkTest, AClickOnALinkOpensItAndOneBesideItDoesNothing) {
    Click(false);
    EXPECT_TRUE(opener_.opened().empty());
    Click(true);
    EXPECT_EQ(opener_.opened(), std::vector<std::string>{"https://example.org/terms"});
}

TEST_F(HyperlinkTest, ListenersTakeTheLinkAloneAndTheOverrideReplacesThePlatform) {
    std::vector<std::string> heard;
    handler_->_OnHandleLink().Add([&heard](const std::string& link) { heard.push_back(link); });
    Click(true);
    EXPECT_EQ(heard, std::vector<std::string>{"https://example.org/terms"});
    EXPECT_TRUE(opener_.opened().empty());

    handler_->_OnHandleLink().Clear();
    std::vector<std::string> overridden;
    HyperlinkHandler::SetOpenURLFunction(
        [&overridden](const std::string& url) { overridden.push_back(url); });
    SetLink("file:///etc/passwd");
    Click(true);
    EXPECT_EQ(overridden, std::vector<std::string>{"file:///etc/passwd"});
    HyperlinkHandler::SetOpenURLFunction(nullptr);
}

TEST_F(HyperlinkTest, ThePlatformRefusesSchemesOtherThanHttp) {
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", ""}) {
        SetLink(link);
        Click(true);
    }
    EXPECT_TRUE(opener_.opened().empty());
    EXPECT_EQ(log_.Count("[UrlOpener] Not opening an address that is not http(s)"), 3u);
}

TEST_F(HyperlinkTest, AHandlerWithoutATextSaysSoOnce) {
    auto* lone = GameObject::Create("Plain")->AddComponent<HyperlinkHandler>();
    platform::PointerEventData click;
    lone->OnPointerClick(click);
    lone->OnPointerClick(click);
    EXPECT_EQ(log_.Count("[HyperlinkHandler] No Text on 'Plain'"), 1u);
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
