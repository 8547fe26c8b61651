/*
 * Drives the sign-in states of SignInService through a fake account service. The fake finishes
 * initialising at once but holds the sign-in callback until FinishSignIn, so a test can look at
 * the state in between. Its journal records the order of the calls, and the key SIGNED_IN_FA in
 * the save data carries the signed-in state from a save to the next Initialize.
 */
#include "online/SignInService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/SaveDataFacade.h"
#include "support/EngineFixture.h"

namespace {

using ZarvikEngine::SignInService;
using ZarvikEngine::SaveData::SaveDataFacade;
using ESignInState = SignInService::ESignInState;
using EFeatures = SignInService::EFeatures;

// A service whose sign-in reports back when the test says so.
class FakeSignIn final : public SignInService {
public:
    bool signedIn = false;
    DOnResult pendingSignIn;
    std::vector<std::string> journal;

    // Needs a sign-in already started, since it calls the callback that _SignIn stored.
    void FinishSignIn(bool success) {
        // Set before the callback runs, because the service reads _pIsSignedIn to work out its
        // state.
        signedIn = success;
        // Moved out and cleared before the call, so a callback that starts another sign-in can
        // store a new one without losing it.
        auto done = std::move(pendingSignIn);
        pendingSignIn = nullptr;
        done();
    }

    std::string _pServiceName() const override { return "Fake Accounts"; }
    // Ends up in the save key SIGNED_IN_FA and in the log prefix, so changing it breaks those
    // expectations.
    std::string _pServiceShortName() const override { return "FA"; }
    EFeatures _pFeatures() const override { return EFeatures::USER_NAME; }
    bool _pIsSignedIn() const override { return signedIn; }
    std::optional<std::string> _pUserId() const override { return std::string("u1"); }
    std::optional<std::string> _pUserName() const override { return std::string("Una"); }
    void GetUserImage(DOnUserImage) override {}

protected:
    void _Initialize(DOnResult onResult) override {
        journal.push_back("initialize");
        onResult();
    }
    void _SignIn(bool isAutoSignIn, DOnResult onResult) override {
        journal.push_back(isAutoSignIn ? "auto sign-in" : "sign-in");
        pendingSignIn = onResult;
    }
    void _SignOut() override {
        journal.push_back("sign-out");
        signedIn = false;
    }
};

class SignInServiceTest : public EngineTest {};

TEST_F(SignInServiceTest, AUserSignedInAtTheLastSaveIsSignedInAgainBeforeTheResult) {
    SaveDataFacade::SetBool("SIGNED_IN_FA", true);
    FakeSignIn service;
    bool done = false;
    service.Initialize([&] {
        done = true;
        service.journal.push_back("result");
    });
    // The remembered flag has started an automatic sign-in, and the result of Initialize waits for
    // it to end.
    EXPECT_FALSE(done);
    EXPECT_TRUE(service._pIsBusy());
    EXPECT_FALSE(service._pCanSignIn());
    EXPECT_EQ(service._pSignInState(), ESignInState::SIGNING_IN);
    service.FinishSignIn(true);
    EXPECT_TRUE(done);
    EXPECT_EQ(service.journal, (std::vector<std::string>{"initialize", "auto sign-in", "result"}));
    EXPECT_EQ(service._pSignInState(), ESignInState::SIGNED_IN);
    // Without the SIGN_OUT feature the user cannot sign out.
    EXPECT_FALSE(service._pCanSignOut());
}

TEST_F(SignInServiceTest, TheRememberedFlagFollowsEverySave) {
    FakeSignIn service;
    int changes = 0;
    service.Add_pOnSignInStateChanged([&changes] { ++changes; });
    service.Initialize(nullptr);
    EXPECT_EQ(service.journal, std::vector<std::string>{"initialize"});
    EXPECT_EQ(changes, 1);  // NULL to SIGNED_OUT
    service.SignIn(false, nullptr);
    service.FinishSignIn(true);
    // The count goes from 1 to 2 over the whole sign-in, so its start and finish together raise
    // one event.
    EXPECT_EQ(changes, 2);
    SaveDataFacade::Save();
    EXPECT_TRUE(SaveDataFacade::HasKey("SIGNED_IN_FA"));
    // The missing SIGN_OUT feature makes _pCanSignOut false, yet a direct SignOut still goes
    // through.
    service.SignOut();
    EXPECT_EQ(service._pSignInState(), ESignInState::SIGNED_OUT);
    SaveDataFacade::Save();
    // Signing out removes the key at the next save instead of storing false.
    EXPECT_FALSE(SaveDataFacade::HasKey("SIGNED_IN_FA"));
}

TEST_F(SignInServiceTest, WrongStatesAreRefusedAndASignInStillReports) {
    FakeSignIn service;
    service.signedIn = true;
    bool reported = false;
    service.SignIn(false, [&reported] { reported = true; });
    // The refused call still runs its callback before returning, so a caller waiting for it isn't
    // left hanging.
    EXPECT_TRUE(reported);
    EXPECT_TRUE(log_.Contains("[SignInService( FA)] SignIn: Unexpected sign in state:SIGNED_IN"));
    service.signedIn = false;
    service.SignOut();
    EXPECT_TRUE(log_.Contains("[SignInService( FA)] SignOut: Unexpected sign in state:SIGNED_OUT"));
    EXPECT_EQ(service.ToString(), "SignInService( FA)");
    // The mask 3 sets two bits, and the fake's single feature covers just one of them: enough for
    // any, too few for all.
    EXPECT_TRUE(service.SupportsAnyFeatures(static_cast<EFeatures>(3)));
    EXPECT_FALSE(service.SupportsAllFeatures(static_cast<EFeatures>(3)));
}

TEST_F(SignInServiceTest, ADestroyedServiceLeavesTheSaveEvent) {
    // Compared as a difference, since other listeners may already be registered.
    const std::size_t before = SaveDataFacade::_pOnSave().Count();
    {
        FakeSignIn service;
        service.Initialize(nullptr);
        EXPECT_EQ(SaveDataFacade::_pOnSave().Count(), before + 1);
    }
    EXPECT_EQ(SaveDataFacade::_pOnSave().Count(), before);
    // A listener left behind would be called here on a destroyed service.
    SaveDataFacade::Save();
}

}  // namespace
