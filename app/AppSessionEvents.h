#pragma once

#include "persistence/LocalStoreValue.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"

// Groups the app's openings into sessions: an opening that follows a close of at most
// _appClosedLengthMaxSecs resumes the current session, a longer absence ends it and begins
// a new one. Keeps whether the current session is new and the session lengths in the
// device store, each write flushed.
//
// One live component, kept across scene loads. Adding a listener makes sure it exists
// (from the resource "AppSessionEvents", or new); so does a load-time hook just before the
// first scene, so every run decides its session even before anything listens.
class AppSessionEvents : public platform::Behaviour {
public:
    using DListener = platform::Delegate<void()>;

    static constexpr const char* RESOURCE_NAME = "AppSessionEvents";
    static constexpr const char* LOG_TAG = "[AppSessionEvents] ";
    static constexpr const char* IS_NEW_SESSION_KEY = "SSFC_INS";
    static constexpr const char* CURR_SESSION_LENGTH_KEY = "SSFC_CSLN";
    static constexpr const char* PREV_SESSIONS_LENGTH_KEY = "SSFC_PSLN";
    static constexpr float APP_CLOSED_LENGTH_MAX_SECS_DEFAULT = 600.0f;

    AppSessionEvents();

    // Designer-set: a close longer than this (strictly) ends the session.
    float _appClosedLengthMaxSecs = APP_CLOSED_LENGTH_MAX_SECS_DEFAULT;

    // The live component, or none.
    static AppSessionEvents* _pInstance();
    // Makes the component when there is none: a copy of the resource, else a new object.
    static void EnsureInstance();

    // The events _pOnBeginSession, _pOnEndSession and _pOnResumeSession.
    static void Add_pOnBeginSession(const DListener& listener);
    static void Remove_pOnBeginSession(const DListener& listener);
    static void Add_pOnEndSession(const DListener& listener);
    static void Remove_pOnEndSession(const DListener& listener);
    static void Add_pOnResumeSession(const DListener& listener);
    static void Remove_pOnResumeSession(const DListener& listener);

    // An app-open has been handled, the service exists and the stored session is new
    // (begun) or old (resumed).
    static bool _pHasAlreadyBegunNewSession();
    static bool _pHasAlreadyResumedOldSession();

    // Seconds; 0 without a service. The current session: its stored length plus the time
    // open since this opening.
    static float _pSessionLength();
    // The earlier sessions' total plus the current session.
    static float _pAllSessionsLength();
    // The current session's stored length.
    static float _pEndSessionLength();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool IsInstance() const;
    void OnAppOpen();
    void OnAppClose();
    void BeginSession();
    void EndSession();
    void ResumeSession();
    // Seconds open since the opening this service handled; 0 while closed.
    float OpenSecondsSinceOpening() const;

    ZarvikEngine::LocalStoreValue<bool> _isNewSession;
    ZarvikEngine::LocalStoreValue<float> _currSessionLength;
    ZarvikEngine::LocalStoreValue<float> _prevSessionsLength;
    // This opening went through the open handler; the first frame's catch-up then skips
    // it, so begin or resume is raised once per opening.
    bool _hasHandledAppOpen = false;
    // The app's lifetime open seconds when this opening was handled. Saves fold the open
    // time into the stored total without changing the sum, so the difference at close is
    // exactly this opening's time.
    float _appOpenLengthAtOpen = 0.0f;
};
