/*
 * Polls the Escape key each frame and raises a static event on a press, unless the back button is
 * blocked. The event lives in the statics, not in the component, so listeners can subscribe before
 * a handler exists. Blocking does need a handler that has been through Awake: BlockBackButton
 * passes the request to its request set, which writes the flag that Update reads.
 */
#include "app/BackButtonHandler.h"

#include <string>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

namespace {

struct Statics {
    platform::Ref<BackButtonHandler> instance;
    platform::Event<bool&> onDeviceBackButtonPressed;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

BackButtonHandler* BackButtonHandler::_pInstance() {
    return S().instance.get();
}

void BackButtonHandler::_pInstance(BackButtonHandler* value) {
    S().instance = platform::Ref(value);
}

platform::Event<bool&>& BackButtonHandler::_pOnDeviceBackButtonPressed() {
    return S().onDeviceBackButtonPressed;
}

void BackButtonHandler::Awake() {
    // A second handler leaves the first one's claim alone and returns before making a request set.
    if (BackButtonHandler* existing = _pInstance(); existing && existing != this) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Instance already exists", this);
        platform::Object::Destroy(this);
        return;
    }
    _pInstance(this);
    // The callbacks capture this, which works because the handler itself owns the request set.
    _backButtonDisableRequests = std::make_unique<BooleanStateRequests>(
        [this](bool value) { _isBackButtonDisabled = value; },
        [this] { return _isBackButtonDisabled; }, false,
        BooleanStateRequests::ERequestField::SOURCE);
}

void BackButtonHandler::OnDestroy() {
    // A rejected duplicate also comes through here and must not clear the claim of the surviving
    // handler.
    if (_pInstance() == this) _pInstance(nullptr);
}

void BackButtonHandler::Update() {
    if (_isBackButtonDisabled) return;
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape)) return;
    // Starts false for each press and goes to the listeners by reference, so one listener can see
    // what an earlier one wrote.
    bool isHandled = false;
    _pOnDeviceBackButtonPressed().Invoke(isHandled);
}

void BackButtonHandler::BlockBackButton(bool wantBlocked,
                                        const BooleanStateRequests::Source& source) {
    BackButtonHandler* handler = _pInstance();
    // The request set is made in Awake, so an instance assigned through the setter before that has
    // none. In either case the request is dropped, not kept for a later handler.
    if (!handler || !handler->_backButtonDisableRequests) {
        platform::Debug::LogWarning(std::string(LOG_TAG) + "BlockBackButton: No handler");
        return;
    }
    platform::Debug::Log(std::string(LOG_TAG) + "BlockBackButton: " +
                         (wantBlocked ? "True" : "False") + ", " + source.ToString());
    handler->_backButtonDisableRequests->RequestState(wantBlocked, source,
                                                      BooleanStateRequests::DEFAULT_PRIORITY, true);
}

VEMLAK_REGISTER_TYPE(BackButtonHandler, "BackButtonHandler", "BackButtonHandler") {
    type.Base<platform::Behaviour>();
}
