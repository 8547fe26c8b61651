#pragma once

#include <list>
#include <string>

#include "persistence/SaveDataValue.h"
#include "platform/core/Behaviour.h"
#include "platform/text/TimeSpan.h"

// A named timer that counts only the time the app is open, on real frame time: nothing
// while closed, nothing on the first frame after an open (it still carries the time spent
// closed), and device clock changes do not reach it. Its seconds and paused flag live in the
// save group "SAFETIMER" under the id made safe (and that id + "_PAUSED"), so a timer made
// again with the same id in a later run goes on from them. The time counted since the last
// save is folded in by every save.
//
// Every live timer is on one static list, in construction order; a load-time hook hooks the
// list to the app open/close and save events and makes the updater that ticks it.
class SafeTimer {
public:
    // Ticks every live timer once per frame; one instance, kept across scene loads.
    class Updater : public platform::Behaviour {
    public:
        static constexpr const char* OBJECT_NAME = "SafeTimersUpdater";

        Updater() = default;

        static Updater* _pInstance();

    protected:
        void Awake() override;
        void Update() override;
        void OnDestroy() override;
    };

    static constexpr const char* SAVE_GROUP_ID = "SAFETIMER";
    static constexpr const char* PAUSED_KEY_SUFFIX = "_PAUSED";

    // `paused` applies only while no paused flag is stored for this id.
    SafeTimer(std::string timerID, bool paused, bool pauseForPopups);
    ~SafeTimer();
    SafeTimer(const SafeTimer&) = delete;
    SafeTimer& operator=(const SafeTimer&) = delete;

    const std::string& _pTimerID() const { return _timerID; }
    bool _pPauseForPopups() const { return _pauseForPopups; }

    bool _pIsPaused();
    void _pIsPaused(bool value);
    bool _pIsRunning() { return !_pIsPaused(); }
    void Pause() { _pIsPaused(true); }
    void Resume() { _pIsPaused(false); }

    // The stored seconds plus the seconds since the last save.
    float _pTimeSecs();
    platform::TimeSpan _pTimeSpan();
    float _pSavedTime();
    void _pSavedTime(float value);

    void Reset(bool andPause = false);
    // Reset without touching the paused flag.
    void ResetTime();
    void AddTime(float dt) { _timeSinceSave += dt; }
    // Folds the seconds since the last save into the stored seconds.
    void SaveTime();

    std::string _pLogTag() const { return "[SafeTimer:" + _timerID + "] "; }

    // ---- the static side ----
    // Before the first scene: subscribes to app-open, app-close and the save facade's save
    // event, and makes the updater.
    static void StaticInit();
    static void OnAppOpen();
    static void OnAppClose() {}
    static void OnSave() { SaveTimers(); }
    static void SaveTimers();
    static void StaticUpdate(float dt) { IncrementTimers(dt); }
    static void IncrementTimers(float dt);
    // A close for a popup counts for the running timers that do not pause for popups.
    static void CheckAddClosedForPopupTime(float seconds);

private:
    std::string _timerID;
    bool _pauseForPopups;
    float _timeSinceSave = 0.0f;
    ZarvikEngine::SaveData::SaveDataValue<float> _savedTime;
    ZarvikEngine::SaveData::SaveDataValue<bool> _isPaused;
    // This timer's own entry; list nodes stay put while others come and go.
    std::list<SafeTimer*>::iterator _entry;
};
