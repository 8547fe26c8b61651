#pragma once

#include <string>

#include "app/InitialisationProxy.h"
#include "app/InitialisationState.h"
#include "platform/core/Behaviour.h"

// Whether this is the app's first launch on the device: a one-step start-up job of the first
// scene, run through an InitialisationProxy on its object. Decided once per run, at the
// checker's creation or the first read, whichever comes first; a first launch sets
// "FLC_HDFL", which reaches disk with the next flush (the next save, or the checker's
// destruction).
class FirstLaunchChecker : public platform::Behaviour, public InitialisationProxy::ITarget {
public:
    static constexpr const char* LOG_TAG = "[FirstLaunchChecker] ";
    static constexpr const char* HAS_DONE_FIRST_LAUNCH_KEY = "FLC_HDFL";

    FirstLaunchChecker() = default;

    // Designer-set: another store key whose presence also means that the app ran before
    // (one an earlier version wrote, say). Empty for none.
    std::string _altCheckLocalStoreKey;

    // Decides the flag when it is still open. Without a live checker it logs an error and
    // decides without the other key.
    static bool _pIsFirstLaunch();

    // InitialisationProxy::ITarget
    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState value) override { _initState = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initState; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void CheckIsFirstLaunch();

    InitialisationState _initState = InitialisationState::WAITING_TO_START;
};
