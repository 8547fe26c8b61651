/*
 * Moves a sign-in through its states around the hooks a derived service supplies. Each hook does
 * the work, then RefreshState takes the settled state from _pIsSignedIn and raises the change
 * event. At every save a flag is written or deleted, and Initialize reads it to decide on an
 * automatic sign-in.
 */
#include "online/SignInService.h"

#include <fmt/format.h>

#include "persistence/SaveDataFacade.h"
#include "platform/core/Debug.h"

namespace ZarvikEngine {

using SaveData::SaveDataFacade;

SignInService::~SignInService() {
    // The save event outlives any service.
    if (_isSubscribedToSave)
        SaveDataFacade::_pOnSave().Remove(
            platform::Delegate<void()>(this, &SignInService::SaveSignedInState));
}

std::string SignInService::ToString() const {
    return fmt::format("SignInService( {})", _pServiceShortName());
}

std::string SignInService::LogTag() const {
    return fmt::format("[{}] ", ToString());
}

std::string SignInService::SignedInKey() const {
    return fmt::format("{}{}", SIGNED_IN_KEY_PREFIX, _pServiceShortName());
}

void SignInService::Initialize(DOnResult onResult) {
    SaveDataFacade::_pOnSave().Add(
        platform::Delegate<void()>(this, &SignInService::SaveSignedInState));
    _isSubscribedToSave = true;
    _Initialize(DOnResult([this, onResult] {
        // Takes the state off NULL_; the test below would otherwise not find SIGNED_OUT.
        RefreshState();
        const bool wasSignedIn = SaveDataFacade::HasKey(SignedInKey());
        if (wasSignedIn && _signInState == ESignInState::SIGNED_OUT) {
            SignIn(true, onResult);
        } else if (onResult) {
            onResult();
        }
    }));
}

void SignInService::SignIn(bool isAutoSignIn, DOnResult onResult) {
    // Read through the refreshing reader, so a change inside the service is noticed first, while a
    // running sign-in or sign-out is refused.
    const ESignInState state = _pSignInState();
    if (state != ESignInState::SIGNED_OUT) {
        platform::Debug::LogError(
            LogTag() + "SignIn: Unexpected sign in state:" + platform::EnumToString(state));
        if (onResult) onResult();
        return;
    }
    // Assigned directly, so no event is raised yet. A failed attempt still raises one, as
    // RefreshState sees SIGNING_IN become SIGNED_OUT.
    _signInState = ESignInState::SIGNING_IN;
    _SignIn(isAutoSignIn, DOnResult([this, onResult] {
                RefreshState();
                if (onResult) onResult();
            }));
}

void SignInService::SignOut() {
    const ESignInState state = _pSignInState();
    if (state != ESignInState::SIGNED_IN) {
        platform::Debug::LogError(
            LogTag() + "SignOut: Unexpected sign in state:" + platform::EnumToString(state));
        return;
    }
    _signInState = ESignInState::SIGNING_OUT;
    _SignOut();
    RefreshState();
}

bool SignInService::IsBusyState() const {
    return _signInState == ESignInState::SIGNING_IN || _signInState == ESignInState::SIGNING_OUT;
}

void SignInService::RefreshState() {
    const ESignInState state = _pIsSignedIn() ? ESignInState::SIGNED_IN : ESignInState::SIGNED_OUT;
    if (state == _signInState) return;
    _signInState = state;
    _onSignInStateChanged.Invoke();
}

SignInService::ESignInState SignInService::_pSignInState() {
    // A refresh during a sign-in would turn SIGNING_IN back into SIGNED_OUT and let a second
    // SignIn start.
    if (!IsBusyState()) RefreshState();
    return _signInState;
}

bool SignInService::_pIsBusy() {
    _pSignInState();
    return IsBusyState();
}

bool SignInService::_pCanSignIn() {
    return _pSignInState() == ESignInState::SIGNED_OUT;
}

bool SignInService::_pCanSignOut() {
    return _pSignInState() == ESignInState::SIGNED_IN && SupportsFeature(EFeatures::SIGN_OUT);
}

bool SignInService::SupportsAnyFeatures(EFeatures features) const {
    // One common bit is enough: features 5 against 6 share 4, so true.
    return (static_cast<int>(_pFeatures()) & static_cast<int>(features)) != 0;
}

bool SignInService::SupportsAllFeatures(EFeatures features) const {
    const int wanted = static_cast<int>(features);
    // Every wanted bit must be there: 5 against 6 leaves 4, so false. Wanting 0 gives true here
    // but false in SupportsAnyFeatures.
    return (static_cast<int>(_pFeatures()) & wanted) == wanted;
}

void SignInService::SaveSignedInState() {
    // Asks the service, not the cached state, so a save during a sign-in is right too. The key is
    // deleted rather than set to false because Initialize only tests that it exists.
    if (_pIsSignedIn())
        SaveDataFacade::SetBool(SignedInKey(), true);
    else
        SaveDataFacade::DeleteKey(SignedInKey());
}

}  // namespace ZarvikEngine
