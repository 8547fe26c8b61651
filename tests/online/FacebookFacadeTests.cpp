/*
 * Drives the static Facebook facade through three back-ends: the SDK one on a fake social client,
 * a scripted one that answers at once, and Fakebook, which reads its users from a text asset. The
 * tests set up a facade object or hand a back-end to InitFacade, call the static operations, and
 * check the cached user record, the friends list, the callbacks and the log. With the SDK back-end
 * the answers need frames to arrive, while the other two answer inside the call. The cached record
 * and friends list outlive a logout, which several tests rely on.
 */
#include "online/FacebookFacade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/InitialisationProxy.h"
#include "foundation/ExtensionsJson.h"
#include "online/FacebookBackend_FacebookSDK.h"
#include "online/Fakebook.h"
#include "online/SocialFixture.h"
#include "online/UserTrackingFacade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace {

using platform::GameObject;
using platform::JsonData;
using platform::JsonRef;
using platform::LogType;
using ZarvikEngine::UserTrackingFacade;

// The object is inactive while its fields are set, so the chosen hook and the flag are in place
// when activation runs the start-up code. Without the proxy no initialisation job is wired to the
// facade; the tests that leave it out use ON_CREATE, which initialises without it.
FacebookFacade* MakeFacade(EInitializeType initType, bool proxied = true,
                           bool advertiserFlag = false) {
    GameObject* object = GameObject::Create("Facebook");
    object->SetActive(false);
    auto* facade = object->AddComponent<FacebookFacade>();
    facade->_initType = initType;
    facade->_initAdvertiserTrackingEnabled = advertiserFlag;
    if (proxied) object->AddComponent<InitialisationProxy>()->_targetScript = platform::Ref(facade);
    object->SetActive(true);
    return facade;
}

// ---------------------------------------------------------------- the hook that initialises

struct HookCase {
    // Names the case in the test's own name, so it may hold only letters, digits and underscores.
    const char* name;
    EInitializeType initType;
    // True only for ON_CREATE, which calls the client's Init while the object is being activated.
    bool initialisedAtCreation;
    bool initialisedAfterFirstFrame;
    // The job can lag behind the client: INIT_FACADE has called Init after one frame but its job
    // ends in the second. MANUAL is the reverse, its job ending although Init has not been called.
    InitialisationState jobAfterFirstFrame;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const HookCase& c, std::ostream* os) {
    *os << c.name;
}

class FacebookFacadeHookTest : public SocialTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(FacebookFacadeHookTest, InitialisesOnceAtItsHookAndEndsTheJob) {
    const HookCase& c = GetParam();
    FacebookFacade* facade = MakeFacade(c.initType);
    // Counting calls, not just reading the state, also catches a hook that initialises twice.
    EXPECT_EQ(sdk_.CallsNamed("Init").size(), c.initialisedAtCreation ? 1u : 0u);
    Frames(1);
    EXPECT_EQ(sdk_.CallsNamed("Init").size(), c.initialisedAfterFirstFrame ? 1u : 0u);
    EXPECT_EQ(facade->_pInitialisationState(), c.jobAfterFirstFrame);
    Frames(1);
    EXPECT_EQ(facade->_pInitialisationState(), InitialisationState::FINISHED);
    // The second frame must not initialise anything new, so the expectation for the first frame
    // still holds; for MANUAL that means still not initialised.
    EXPECT_EQ(sdk_.IsInitialized(), c.initialisedAfterFirstFrame);

    bool called = false;
    // For the other three hooks this call comes too late: it logs the invalid call and runs the
    // callback at once. For MANUAL it is the call that really initialises, so the callback has to
    // wait.
    FacebookFacade::ManualInitialize([&called] { called = true; });
    // MANUAL is left open here, since its callback is checked after the next frame.
    EXPECT_TRUE(called || c.initType == EInitializeType::MANUAL);
    if (c.initType == EInitializeType::MANUAL) {
        // Init is called inside ManualInitialize; only the completion takes a frame.
        EXPECT_EQ(sdk_.CallsNamed("Init").size(), 1u);
        Frames(1);
        EXPECT_TRUE(called);
        called = false;
        // Now that the client is ready, a repeated manual call is treated like the late call of
        // the other hooks.
        FacebookFacade::ManualInitialize([&called] { called = true; });
        EXPECT_TRUE(called);
    }
    // One invalid call on either path: the first call for the three automatic hooks, the second
    // for MANUAL. Init and ActivateApp also stay at one, so the refused call has no effect on the
    // client.
    EXPECT_EQ(log_.Count("[FacebookFacade] ManualInitialize: Invalid manual init"), 1u);
    EXPECT_EQ(sdk_.CallsNamed("Init").size(), 1u);
    EXPECT_EQ(sdk_.CallsNamed("ActivateApp").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, FacebookFacadeHookTest,
    ::testing::Values(
        HookCase{"OnCreate", EInitializeType::ON_CREATE, true, true, InitialisationState::FINISHED},
        HookCase{"OnFirstUpdate", EInitializeType::ON_FIRST_UPDATE, false, true,
                 InitialisationState::FINISHED},
        HookCase{"InitFacade", EInitializeType::INIT_FACADE, false, true,
                 InitialisationState::INITIALISING},
        HookCase{"Manual", EInitializeType::MANUAL, false, false, InitialisationState::FINISHED}),
    [](const ::testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- consent and tracking

struct TrackingCase {
    // Pairs a consent state with the facade's own flag. A decision by the user wins over the flag,
    // and the flag counts only while consent is undetermined: denied with the flag on gives false,
    // undetermined with the flag on gives true.
    const char* name;
    UserTrackingFacade::EUserConsentState consent;
    bool editorFlag;
    bool expected;
};

void PrintTo(const TrackingCase& c, std::ostream* os) {
    *os << c.name;
}

class FacebookTrackingTest : public SocialTest,
                             public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(FacebookTrackingTest, TheAdvertiserFlagFollowsConsentOrTheEditorFlag) {
    const TrackingCase& c = GetParam();
    using State = UserTrackingFacade::EUserConsentState;
    // Consent is set before the facade exists, so the value has to be read at start-up and not
    // from a change event. The undetermined case calls neither setter and keeps the initial state.
    if (c.consent == State::CONSENT_GIVEN) UserTrackingFacade::SetUserConsentGiven();
    if (c.consent == State::CONSENT_DENIED) UserTrackingFacade::SetUserConsentDenied();
    MakeFacade(EInitializeType::ON_CREATE, false, c.editorFlag);
    EXPECT_EQ(sdk_.advertiserTrackingEnabled(), std::nullopt);  // set once the client is ready
    Frames(1);
    // Compared as an optional, so a value that was never set fails instead of passing for false.
    EXPECT_EQ(sdk_.advertiserTrackingEnabled(), std::optional<bool>(c.expected));
    // A later change is passed on whatever the editor flag says.
    if (c.expected)
        UserTrackingFacade::SetUserConsentDenied();
    else
        UserTrackingFacade::SetUserConsentGiven();
    // The decision above is the opposite of the expected value, so the client's value must flip.
    // No frame is stepped in between, which means the change is passed on inside the setter. For
    // the undetermined case with the flag on, true becomes false.
    EXPECT_EQ(sdk_.advertiserTrackingEnabled(), std::optional<bool>(!c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Consent, FacebookTrackingTest,
    ::testing::Values(
        TrackingCase{"GivenFlagOff", UserTrackingFacade::EUserConsentState::CONSENT_GIVEN, false,
                     true},
        TrackingCase{"GivenFlagOn", UserTrackingFacade::EUserConsentState::CONSENT_GIVEN, true,
                     true},
        TrackingCase{"DeniedFlagOff", UserTrackingFacade::EUserConsentState::CONSENT_DENIED, false,
                     false},
        TrackingCase{"DeniedFlagOn", UserTrackingFacade::EUserConsentState::CONSENT_DENIED, true,
                     false},
        TrackingCase{"UndecidedFlagOff", UserTrackingFacade::EUserConsentState::NOT_DETERMINED,
                     false, false},
        TrackingCase{"UndecidedFlagOn", UserTrackingFacade::EUserConsentState::NOT_DETERMINED, true,
                     true}),
    [](const ::testing::TestParamInfo<TrackingCase>& info) {
        // Must be unique within the suite and free of spaces and punctuation, or GoogleTest
        // rejects it.
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------- the social client back-end

class FacebookFacadeTest : public SocialTest {
protected:
    // Parses text to the shared JSON type that the scripted answers and back-ends use.
    static JsonRef Json(const std::string& text) { return Extensions::LoadJson(text); }
};

TEST_F(FacebookFacadeTest, LoginRefreshesTheRecordAndFriendsWithoutLoggingTheToken) {
    FacebookFacade* facade = MakeFacade(EInitializeType::ON_CREATE, false);
    // Set after activation but before Login, which is when the permissions are read.
    facade->_extendedPermissions = {"public_profile", "user_friends"};
    Frames(1);
    // A recognisable token, so that the log can be searched for it further down.
    sdk_.ScriptLoginSuccess("SECRET-TOKEN-123");
    sdk_.ScriptGraphAnswer(FacebookBackend_FacebookSDK::USER_INFO_QUERY,
                           {"", Json(R"({"id":"42","name":"Ann Lee","first_name":"Ann",)"
                                     R"("last_name":"Lee","extra":"x"})")});
    // Five entries of which two count: the empty id, the numeric 8 and the entry without an id are
    // left out, giving "7,9".
    sdk_.ScriptGraphAnswer(FacebookBackend_FacebookSDK::FRIENDS_QUERY,
                           {"", Json(R"({"data":[{"id":"7"},{"id":""},{"id":8},{"name":"n"},)"
                                     R"({"id":"9"}]})")});
    bool done = false;
    FacebookFacade::Login([&done] { done = true; });
    // The login, the user record and the friends are answered over several frames. The loop is
    // bounded, so a lost callback ends in the assertion and not in an endless wait.
    for (int i = 0; i < 10 && !done; ++i) Frames(1);
    ASSERT_TRUE(done);
    // Neither permission is a publishing one, so the read login is used, with the names joined by
    // commas in their given order.
    EXPECT_EQ(sdk_.CallsNamed("LogInWithReadPermissions").at(0).args,
              "public_profile,user_friends");
    EXPECT_EQ(FacebookFacade::_pAccessToken(), std::optional<std::string>("SECRET-TOKEN-123"));
    EXPECT_EQ(FacebookFacade::_pUserId(), "42");
    EXPECT_EQ(FacebookFacade::_pUserName(), "Ann Lee");
    // A record without "email" keeps it out; fields the query did not ask for are dropped.
    EXPECT_EQ(FacebookFacade::GetUserInfo("email", "none"), "none");
    EXPECT_EQ(FacebookFacade::GetUserInfo("extra", "none"), "none");
    EXPECT_EQ(FacebookFacade::_pFriendsListCsv(), "7,9");
    // Goes through all lines logged so far, whatever their level, so a new log line that prints
    // the token breaks this test.
    for (const auto& line : log_.Lines())
        EXPECT_EQ(line.message.find("SECRET-TOKEN"), std::string::npos) << line.message;

    // Logging out ends the session only; the name and the two friends stay cached.
    FacebookFacade::Logout();
    EXPECT_FALSE(FacebookFacade::_pIsLoggedIn());
    EXPECT_EQ(FacebookFacade::_pUserName(), "Ann Lee");
    EXPECT_EQ(FacebookFacade::_pFriendsCount(), 2);
}

TEST_F(FacebookFacadeTest, PublishPermissionsFailuresAndGraphErrors) {
    FacebookFacade* facade = MakeFacade(EInitializeType::ON_CREATE, false);
    // One publishing permission is enough to send the whole list, "email" included, through the
    // publish login.
    facade->_extendedPermissions = {"email", "publish_actions"};
    Frames(1);
    sdk_.ScriptLoginFailure("User cancelled");
    bool done = false;
    FacebookFacade::Login([&done] { done = true; });
    // A failed login still has to run its callback, or the caller would wait for ever.
    Frames(2);
    ASSERT_TRUE(done);
    EXPECT_EQ(sdk_.CallsNamed("LogInWithPublishPermissions").size(), 1u);
    EXPECT_TRUE(log_.Contains("[FacebookFacade] Login failed"));

    // Logged in from an earlier run; the Graph query fails.
    sdk_.SetLoggedIn("token");
    done = false;
    FacebookFacade::RefreshUserInfo([&done] { done = true; });
    // Checked before any frame: the record is not valid while the query is under way, and after
    // the error it stays that way.
    EXPECT_FALSE(FacebookFacade::_pIsUserInfoValid());
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(log_.Contains("No scripted answer"));
    EXPECT_FALSE(FacebookFacade::_pIsUserInfoValid());
    // With no record received, the name falls back to the placeholder constant.
    EXPECT_EQ(FacebookFacade::_pUserName(), FacebookFacade::NO_USER_NAME);
    // Sharing through the SDK back-end throws instead of answering false, unlike Fakebook and a
    // facade with no back-end.
    EXPECT_THROW(FacebookFacade::Share("n", "c", "s", "u", "i", nullptr), std::logic_error);
}

TEST_F(FacebookFacadeTest, WithoutABackEndEveryOperationReportsAndCallsBack) {
    // No frames are stepped in this test, so the callbacks must run inside the calls themselves.
    int callbacks = 0;
    std::vector<bool> answers;
    FacebookFacade::Login([&callbacks] { ++callbacks; });
    FacebookFacade::RefreshUserInfo([&callbacks] { ++callbacks; });
    FacebookFacade::RefreshFriends([&callbacks] { ++callbacks; });
    FacebookFacade::Share("n", "c", "s", "u", "i", [&answers](bool ok) { answers.push_back(ok); });
    FacebookFacade::Invite("t", "m", [&answers](bool ok) { answers.push_back(ok); });
    FacebookFacade::Logout();
    FacebookFacade::SetAdvertiserTrackingEnabled(true);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    // Seven operations run but five of these lines are expected; sharing and inviting are matched
    // by their own messages below.
    EXPECT_EQ(log_.Count("[FacebookFacade] No backend"), 5u);
    EXPECT_TRUE(log_.Contains("Initialise Facebook facade before sharing."));
    EXPECT_TRUE(log_.Contains("Initialise Facebook facade before inviting."));
    // An empty pointer is refused with a log line, so the facade is left without a back-end.
    FacebookFacade::InitFacade(std::shared_ptr<IFacebookBackend>());
    EXPECT_TRUE(log_.Contains("[FacebookFacade] InitFacade: Must specify backend"));
}

// A back-end that answers what the test scripts.
class ScriptedBackend final : public IFacebookBackend {
public:
    // Both answers start out null and are read at each request, so a test can change them between
    // two refreshes.
    JsonRef userInfo;
    JsonRef friends;
    void InitBackend() override {}
    // Completes inside the call, so tests on this back-end need no frames.
    void InitFacebook(DOnComplete onComplete) override { onComplete(); }
    void Login(const std::vector<std::string>&, DOnComplete callback) override { callback(); }
    void Logout() override {}
    bool _pIsLoggedIn() const override { return true; }
    std::optional<std::string> _pAccessToken() const override { return std::nullopt; }
    void GetUserInfo(DOnResult callback) override { callback(userInfo); }
    void GetFriends(DOnResult callback) override { callback(friends); }
    // Drops its callback without calling it, as does Invite; a test that waits for an answer
    // cannot use this back-end.
    void Share(const std::string&, const std::string&, const std::string&, const std::string&,
               const std::string&, DOnBool) override {}
    void Invite(const std::string&, const std::string&, DOnBool) override {}
    std::optional<std::string> OverrideProfilePicUrl(const std::string&, const std::string&,
                                                     bool) override {
        return std::nullopt;
    }
    void SetAdvertiserTrackingEnabled(bool) override {}
};

TEST_F(FacebookFacadeTest, FriendsThatAreNotTextsAndAnswersOfTheWrongShape) {
    auto backend = std::make_shared<ScriptedBackend>();
    FacebookFacade::InitFacade(backend);
    // A second start is refused even with the same back-end.
    FacebookFacade::InitFacade(backend);
    EXPECT_TRUE(log_.Contains("[FacebookFacade] InitFacade: Already initialized"));

    // Friends may be plain texts as well as objects with an id. The entries at index 1 and 3, a
    // number and a boolean, are skipped and logged by their index, leaving "a,b".
    backend->friends = Json(R"({"data":["a",5,"b",true]})");
    FacebookFacade::RefreshFriends(nullptr);
    EXPECT_EQ(FacebookFacade::_pFriendsListCsv(), "a,b");
    EXPECT_TRUE(log_.Contains("[FacebookFacade] Not adding friend[1]"));
    EXPECT_TRUE(log_.Contains("[FacebookFacade] Not adding friend[3]"));

    // Here "data" is an object and not an array. The earlier "a,b" must go as well: the list turns
    // invalid and its count drops to 0.
    backend->friends = Json(R"({"data":{"a":1}})");
    FacebookFacade::RefreshFriends(nullptr);
    EXPECT_TRUE(log_.Contains("[FacebookFacade] Unexpected friends data"));
    EXPECT_FALSE(FacebookFacade::_pIsFriendsListValid());
    EXPECT_EQ(FacebookFacade::_pFriendsCount(), 0);

    // The answer is an object but has no "data", so it is refused like the null answer that
    // follows, which brings the log count to 2.
    backend->userInfo = Json(R"({"result":{}})");
    FacebookFacade::RefreshUserInfo(nullptr);
    EXPECT_TRUE(log_.Contains("[FacebookFacade] Unexpected response data"));
    backend->userInfo = nullptr;
    FacebookFacade::RefreshUserInfo(nullptr);
    EXPECT_EQ(log_.Count("[FacebookFacade] Unexpected response data"), 2u);
    // A record without an id is still accepted: the id reads as empty and the name is taken.
    backend->userInfo = Json(R"({"data":{"name":"No Id"}})");
    FacebookFacade::RefreshUserInfo(nullptr);
    EXPECT_EQ(FacebookFacade::_pUserId(), "");
    EXPECT_EQ(FacebookFacade::_pUserName(), "No Id");
}

// ---------------------------------------------------------------- Fakebook

class FakebookTest : public SocialTest {
protected:
    // The asset is written before it is loaded, and the source and name are set before the caller
    // passes the component to InitFacade. The text mixes good and broken entries on purpose, so
    // changing it shifts the counts in the tests.
    Fakebook* MakeFakebook(const std::string& username) {
        WriteContent("resources/FakeUsers.txt", R"({
          "users": [
            {"id": "1", "name": "Alice", "pic": "https://pics.test/1.png"},
            {"id": "2", "name": "Bob", "pic": "https://pics.test/2.png"},
            {"id": "3", "name": "No Picture"},
            {"id": "4", "name": 4, "pic": "x"},
            "not an object"
          ],
          "friends": [
            {"userA": "1", "userB": "2"},
            {"userA": "2", "userB": "1"},
            {"userA": "1", "userB": "3"},
            {"userA": "1"}
          ]})");
        auto* fakebook = GameObject::Create("Fakebook")->AddComponent<Fakebook>();
        fakebook->_initDataSrc = platform::Resources::Load<platform::TextAsset>("FakeUsers");
        fakebook->_username = username;
        return fakebook;
    }
};

TEST_F(FakebookTest, UsersFriendshipsAndLoginByNameInAnyCase) {
    Fakebook* fakebook = MakeFakebook("aLICE");
    // Stops here if the asset did not load, since the counts below would then fail for a
    // misleading reason.
    ASSERT_TRUE(fakebook->_initDataSrc);
    FacebookFacade::InitFacade(fakebook);
    ASSERT_EQ(fakebook->_pUsers().size(), 2u);  // no "pic", a number for a name, not an object
    // Four entries leave two: the last has no "userB", and the third points to user 3, who was
    // dropped for having no picture.
    EXPECT_EQ(fakebook->_pFriendships().size(), 2u);

    bool done = false;
    FacebookFacade::Login([&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(FacebookFacade::_pIsLoggedIn());
    EXPECT_EQ(FacebookFacade::_pUserName(), "Alice");
    EXPECT_EQ(FacebookFacade::GetUserInfo("email", ""), "alice@fakebook.invalid");
    // The "?" is not returned, so the field exists in the record with an empty value; the default
    // is only for fields that are absent.
    EXPECT_EQ(FacebookFacade::GetUserInfo("last_name", "?"), "");
    // The friendship listed both ways gives Bob twice.
    EXPECT_EQ(FacebookFacade::_pFriendsListCsv(), "2,2");
    EXPECT_EQ(FacebookFacade::_pAccessToken(), std::nullopt);

    std::vector<bool> answers;
    FacebookFacade::Share("n", "c", "s", "u", "i", [&answers](bool ok) { answers.push_back(ok); });
    FacebookFacade::Invite("t", "m", [&answers](bool ok) { answers.push_back(ok); });
    // Both are unsupported here and answer false at once.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));

    EXPECT_EQ(fakebook->OverrideProfilePicUrl("2", "square", true),
              std::optional<std::string>("https://pics.test/2.png"));
    // An unknown id gives an empty text, which is not the same as nullopt, the value the scripted
    // back-end returns.
    EXPECT_EQ(fakebook->OverrideProfilePicUrl("9", "square", false),
              std::optional<std::string>(""));
    EXPECT_TRUE(log_.Contains(
        "Fake Facebook implementation does not support 'no profile picture redirect'!"));

    FacebookFacade::Logout();
    EXPECT_FALSE(FacebookFacade::_pIsLoggedIn());
    // The cached name and friends survive the logout; the refreshes below then find nobody logged
    // in and log it.
    EXPECT_EQ(FacebookFacade::_pUserName(), "Alice");
    EXPECT_EQ(FacebookFacade::_pFriendsCount(), 2);
    FacebookFacade::RefreshUserInfo(nullptr);
    EXPECT_TRUE(log_.Contains("no user info"));
    FacebookFacade::RefreshFriends(nullptr);
    EXPECT_TRUE(log_.Contains("no friends list"));
}

TEST_F(FakebookTest, AnUnknownNameLogsInNobodyAndADestroyedBackEndIsGone) {
    // No user in the asset has this name.
    Fakebook* fakebook = MakeFakebook("Carol");
    FacebookFacade::InitFacade(fakebook);
    // The failure path must also cope with a null callback.
    FacebookFacade::Login(nullptr);
    EXPECT_TRUE(log_.Contains("[FacebookFacade] Login failed"));
    platform::Object::Destroy(fakebook->gameObject());
    Frames(1);
    // The facade does not keep the component alive: once its object is destroyed the back-end
    // reads as null, and the logout below reports it instead of using a dead object.
    EXPECT_EQ(FacebookFacade::_pBackend(), nullptr);
    FacebookFacade::Logout();
    EXPECT_TRUE(log_.Contains("[FacebookFacade] No backend"));
}

}  // namespace
