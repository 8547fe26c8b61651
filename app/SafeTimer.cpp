/*
 * Keeps each timer's total in two parts, a stored value and the seconds counted since it was last
 * written. The updater's frame tick adds to the second part of each running timer, and the save
 * event moves that part into the first. App-open events set a shared flag that makes the next tick
 * count nothing, and may credit the time spent closed for a popup. The static functions reach the
 * timers through the one list that constructors join and destructors leave.
 */
#include "app/SafeTimer.h"

#include <string>

#include "app/AppOpenCloseEvents.h"
#include "foundation/StaticResets.h"
#include "foundation/Utils.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadHooks.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace {

using ZarvikEngine::SaveData::SaveDataFacade;

// Shared by the static functions and the updater, and resettable, unlike the timer list below.
struct Statics {
    platform::Ref<SafeTimer::Updater> updater;
    bool wasAppJustResumed = false;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

// Never freed and never reset: live timers own their entries, and one may outlive a test's
// static reset or the other statics at exit.
std::list<SafeTimer*>& Timers() {
    static auto* timers = new std::list<SafeTimer*>();
    return *timers;
}

}  // namespace

// ---------------------------------------------------------------- timers

SafeTimer::SafeTimer(std::string timerID, bool paused, bool pauseForPopups)
    : _timerID(std::move(timerID)),
      _pauseForPopups(pauseForPopups),
      _savedTime(Utils::MakeSafeIDStr(_timerID), &SaveDataFacade::GetFloat,
                 &SaveDataFacade::SetFloat, 0.0f, std::string(SAVE_GROUP_ID), false),
      _isPaused(Utils::MakeSafeIDStr(_timerID) + PAUSED_KEY_SUFFIX, &SaveDataFacade::GetBool,
                &SaveDataFacade::SetBool, paused, std::string(SAVE_GROUP_ID), false) {
    // The iterator is kept so that the destructor can take out this entry without searching the
    // list.
    _entry = Timers().insert(Timers().end(), this);
}

SafeTimer::~SafeTimer() {
    Timers().erase(_entry);
}

bool SafeTimer::_pIsPaused() {
    return _isPaused._pValue();
}

void SafeTimer::_pIsPaused(bool value) {
    _isPaused._pValue(value);
}

float SafeTimer::_pTimeSecs() {
    return _pSavedTime() + _timeSinceSave;
}

platform::TimeSpan SafeTimer::_pTimeSpan() {
    return platform::TimeSpan::FromSeconds(_pTimeSecs());
}

float SafeTimer::_pSavedTime() {
    return _savedTime._pValue();
}

// Replaces the stored part alone; seconds counted since the last save still come on top in
// _pTimeSecs.
void SafeTimer::_pSavedTime(float value) {
    _savedTime._pValue(value);
}

// Also writes the paused flag: with the default argument, a paused timer starts running again.
void SafeTimer::Reset(bool andPause) {
    ResetTime();
    _pIsPaused(andPause);
}

// Both parts must go to zero, or the unsaved seconds would reappear in the total and in the next
// save.
void SafeTimer::ResetTime() {
    _pSavedTime(0.0f);
    _timeSinceSave = 0.0f;
}

// The total is the same before and after: 10 stored and 2.5 unsaved become 12.5 stored and 0
// unsaved. Without the zeroing, the next save would add the 2.5 again.
void SafeTimer::SaveTime() {
    _pSavedTime(_pSavedTime() + _timeSinceSave);
    _timeSinceSave = 0.0f;
}

// ---------------------------------------------------------------- the static side

void SafeTimer::StaticInit() {
    // Each listener once, should the hook run twice.
    const AppOpenCloseEvents::DListener onOpen(&OnAppOpen);
    const AppOpenCloseEvents::DListener onClose(&OnAppClose);
    const platform::Event<>::Handler onSave(&OnSave);
    AppOpenCloseEvents::Remove_pOnAppOpen(onOpen);
    AppOpenCloseEvents::Add_pOnAppOpen(onOpen);
    AppOpenCloseEvents::Remove_pOnAppClose(onClose);
    AppOpenCloseEvents::Add_pOnAppClose(onClose);
    SaveDataFacade::_pOnSave().Remove(onSave);
    SaveDataFacade::_pOnSave().Add(onSave);
    // Creates an updater only when none is registered and a world exists to hold it.
    if (!S().updater && platform::World::CurrentOrNull())
        platform::GameObject::Create(Updater::OBJECT_NAME)->AddComponent<Updater>();
}

// After a 30 s close for a popup, a running timer that does not pause for popups gains 30 s here,
// at once. The flag then drops the next tick, so a frame time that still contains those 30 s is
// not counted on top.
void SafeTimer::OnAppOpen() {
    S().wasAppJustResumed = true;
    if (AppOpenCloseEvents::_pClosedForPopup())
        CheckAddClosedForPopupTime(
            static_cast<float>(AppOpenCloseEvents::_pAppClosedTimeSpan().TotalSeconds()));
}

void SafeTimer::SaveTimers() {
    for (SafeTimer* timer : Timers()) timer->SaveTime();
}

void SafeTimer::IncrementTimers(float dt) {
    Statics& s = S();
    // The flag is shared, so one skipped tick covers the whole list; clearing it lets the
    // following frame count normally.
    if (s.wasAppJustResumed) {
        s.wasAppJustResumed = false;
        return;
    }
    for (SafeTimer* timer : Timers())
        if (!timer->_pIsPaused()) timer->AddTime(dt);
}

void SafeTimer::CheckAddClosedForPopupTime(float seconds) {
    for (SafeTimer* timer : Timers())
        if (!timer->_pIsPaused() && !timer->_pauseForPopups) timer->AddTime(seconds);
}

// ---------------------------------------------------------------- the updater

SafeTimer::Updater* SafeTimer::Updater::_pInstance() {
    return S().updater.get();
}

// The first updater to wake becomes the instance. A second one destroys itself and leaves the
// registered one in place.
void SafeTimer::Updater::Awake() {
    Statics& s = S();
    if (s.updater && s.updater.get() != this) {
        platform::Debug::LogError("[SafeTimer] Updater: Singleton instance already exists", this);
        platform::Object::Destroy(this);
        return;
    }
    s.updater = platform::Ref(this);
    platform::Object::DontDestroyOnLoad(gameObject());
}

// The instance check keeps a duplicate from ticking the timers twice in a frame. Unscaled time
// keeps them counting when the time scale is 0.
void SafeTimer::Updater::Update() {
    if (S().updater.get() == this) StaticUpdate(platform::Time::unscaledDeltaTime());
}

void SafeTimer::Updater::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the real instance.
    if (S().updater.get() == this) S().updater.reset();
}

VEMLAK_REGISTER_TYPE(SafeTimer::Updater, "Updater", "SafeTimer.Updater") {
    type.Base<platform::Behaviour>();
}

// After the save facade's hook, which the save ordering relies on: the facade raises its save
// event (folding the timers in) before it saves the "SAFETIMER" group.
VEMLAK_LOAD_HOOK(platform::LoadHookPhase::BeforeFirstScene, 10, "SafeTimer.StaticInit") {
    SafeTimer::StaticInit();
}
