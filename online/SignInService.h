#pragma once

#include <array>
#include <optional>
#include <string>

#include "persistence/IReadOnlySignInService.h"
#include "platform/core/Delegate.h"
#include "platform/core/EnumTable.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Texture2D;
}

namespace ZarvikEngine {

// The base of a sign-in with an account service: the sign-in state machine, the features a
// service offers, and a flag in the global save group that signs the user in again at
// start-up when he was signed in at the last save. Derived services supply the members
// below the readers.
class SignInService : public IReadOnlySignInService {
public:
    enum class ESignInState {
        NULL_ = 0,
        SIGNED_IN = 1,
        SIGNED_OUT = 2,
        SIGNING_IN = 3,
        SIGNING_OUT = 4
    };
    enum class EFeatures { SIGN_OUT = 1, USER_NAME = 2, USER_IMAGE = 4 };

    using DOnResult = platform::Delegate<void()>;
    using DOnUserImage = platform::Delegate<void(platform::Ref<platform::Texture2D>)>;

    static constexpr const char* SIGNED_IN_KEY_PREFIX = "SIGNED_IN_";

    SignInService() = default;
    ~SignInService() override;
    SignInService(const SignInService&) = delete;
    SignInService& operator=(const SignInService&) = delete;

    // "SignInService( " + short name + ")".
    virtual std::string ToString() const;

    // ---- what a service supplies ----
    std::string _pServiceName() const override = 0;
    virtual std::string _pServiceShortName() const = 0;
    virtual EFeatures _pFeatures() const = 0;
    bool _pIsSignedIn() const override = 0;
    std::optional<std::string> _pUserId() const override = 0;
    virtual std::optional<std::string> _pUserName() const = 0;
    virtual void GetUserImage(DOnUserImage onResult) = 0;

    // ---- the state machine ----
    // Starts the service; onResult comes when it is ready, after the automatic sign-in when
    // the user was signed in at the last save.
    void Initialize(DOnResult onResult);
    // Only from SIGNED_OUT; onResult comes in every case.
    void SignIn(bool isAutoSignIn, DOnResult onResult);
    // Only from SIGNED_IN.
    void SignOut();

    // The readers refresh the state first, except while signing in or out.
    ESignInState _pSignInState();
    bool _pIsBusy();
    bool _pCanSignIn();
    bool _pCanSignOut();
    bool SupportsFeature(EFeatures feature) const { return SupportsAnyFeatures(feature); }
    bool SupportsAnyFeatures(EFeatures features) const;
    bool SupportsAllFeatures(EFeatures features) const;

    platform::Event<>& _OnSignInStateChanged() { return _onSignInStateChanged; }
    void Add_pOnSignInStateChanged(const DOnSignInStateChanged& handler) override {
        _onSignInStateChanged.Add(handler);
    }
    void Remove_pOnSignInStateChanged(const DOnSignInStateChanged& handler) override {
        _onSignInStateChanged.Remove(handler);
    }

protected:
    virtual void _Initialize(DOnResult onResult) = 0;
    virtual void _SignIn(bool isAutoSignIn, DOnResult onResult) = 0;
    virtual void _SignOut() = 0;

    std::string LogTag() const;

private:
    void RefreshState();
    bool IsBusyState() const;
    std::string SignedInKey() const;
    void SaveSignedInState();

    ESignInState _signInState = ESignInState::NULL_;
    platform::Event<> _onSignInStateChanged;
    bool _isSubscribedToSave = false;
};

}  // namespace ZarvikEngine

template <>
struct platform::EnumTable<ZarvikEngine::SignInService::ESignInState> {
    using E = ZarvikEngine::SignInService::ESignInState;
    static constexpr std::array<EnumEntry<E>, 5> entries{{{E::NULL_, "NULL"},
                                                          {E::SIGNED_IN, "SIGNED_IN"},
                                                          {E::SIGNED_OUT, "SIGNED_OUT"},
                                                          {E::SIGNING_IN, "SIGNING_IN"},
                                                          {E::SIGNING_OUT, "SIGNING_OUT"}}};
};

template <>
struct platform::EnumTable<ZarvikEngine::SignInService::EFeatures> {
    using E = ZarvikEngine::SignInService::EFeatures;
    static constexpr bool isFlags = true;
    static constexpr std::array<EnumEntry<E>, 3> entries{
        {{E::SIGN_OUT, "SIGN_OUT"}, {E::USER_NAME, "USER_NAME"}, {E::USER_IMAGE, "USER_IMAGE"}}};
};
