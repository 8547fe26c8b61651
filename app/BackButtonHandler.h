#pragma once

#include <memory>

#include "foundation/BooleanStateRequests.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"

// The source of the device back key (Escape): each frame the key goes down, unless some
// source asks to block it, the listeners hear it in subscription order, sharing one
// isHandled flag.
class BackButtonHandler : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[BackButtonHandler] ";

    using DOnDeviceBackButtonPressed = platform::Delegate<void(bool& isHandled)>;

    BackButtonHandler() = default;

    static BackButtonHandler* _pInstance();
    static void _pInstance(BackButtonHandler* value);
    static platform::Event<bool&>& _pOnDeviceBackButtonPressed();

    // Adds (true) or removes (false) the source's request to block the key; blocked while any
    // source asks.
    static void BlockBackButton(bool wantBlocked, const BooleanStateRequests::Source& source);

    bool _pIsBackButtonDisabled() const { return _isBackButtonDisabled; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::unique_ptr<BooleanStateRequests> _backButtonDisableRequests;
    bool _isBackButtonDisabled = false;
};
