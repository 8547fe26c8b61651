#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"

// The app-wide app-open and app-close events, alternating, fed by one persistent component
// that turns the engine's first frame, pause, resume, quit and destruction into them.
// Listeners run in the order they subscribed. Adding a listener makes sure the component
// exists; removing one creates nothing.
//
// Keeps two facts in the device store, outside any save group: the last close time
// ("AOCE_ACT", written at every close and flushed by the save that the close triggers) and
// the lifetime open seconds ("AOCE_SAOL", a float, folded in and flushed at every save).
class AppOpenCloseEvents : public platform::Behaviour {
public:
    using DListener = platform::Delegate<void()>;
    using DNow = platform::Delegate<platform::DateTime()>;

    static constexpr const char* LOG_TAG = "[AppOpenCloseEvents] ";
    static constexpr const char* OBJECT_NAME = "AppOpenCloseEvents";
    static constexpr const char* APP_CLOSED_TIME_KEY = "AOCE_ACT";
    static constexpr const char* SAVED_APP_OPEN_LENGTH_KEY = "AOCE_SAOL";
    // Never closed.
    static constexpr platform::DateTime INVALID_APP_CLOSED_TIME = platform::DateTime::MinValue;

    AppOpenCloseEvents() = default;

    // The live component, or none.
    static AppOpenCloseEvents* _pInstance();

    // The events _pOnAppOpen and _pOnAppClose.
    static void Add_pOnAppOpen(const DListener& listener);
    static void Remove_pOnAppOpen(const DListener& listener);
    static void Add_pOnAppClose(const DListener& listener);
    static void Remove_pOnAppClose(const DListener& listener);

    // The clock of the close times: the internet clock's fallback now, which the online layer
    // hands in as its code loads (the app shell sits below it and does not include it).
    // Reading it may make that clock. Without one, the device's local time.
    static void SetClock(DNow clock);

    // A close time is stored.
    static bool _pHasAppClosedTime();
    // The clock's now minus the stored close time; test _pHasAppClosedTime
    // first, as without a close time the span means nothing (it never overflows, though).
    static platform::TimeSpan _pAppClosedTimeSpan();
    // Lifetime open seconds: the stored total plus the seconds since the last save.
    static float _pAppOpenLength();
    static platform::TimeSpan _pAppOpenTimeSpan();
    static float _pSavedAppOpenLength();
    // Writes "AOCE_SAOL" and flushes the store.
    static void _pSavedAppOpenLength(float value);

    static bool _pHasHandledAppOpen();
    static bool _pHasHandledAppClose();
    // Always false in this app: no pause counts as a close for a popup.
    static bool _pClosedForPopup();
    static bool _pIsShowingFullScreenAd() { return false; }
    static bool _pIsMakingPurchase() { return false; }
    static bool CheckClosingForPopup() { return false; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static void EnsureInstance();
    bool IsInstance() const;

    static void OnAppOpened(bool checkPopup);
    static void OnAppClosed(bool checkPopup);
    static void UpdateAppOpenLength(float dt);
    // The save facade's save event: folds the open time into the stored total.
    static void OnSave();
};
