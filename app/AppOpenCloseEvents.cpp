#include "app/AppOpenCloseEvents.h"

#include <string>

#include "foundation/StaticResets.h"
#include "persistence/LocalStoreUtils.h"
#include "persistence/LocalStoreValue.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/Debug.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadHooks.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/io/KeyValueStore.h"

namespace {

using platform::DateTime;
using ZarvikEngine::LocalStoreUtils;
using ZarvikEngine::LocalStoreValue;
using ZarvikEngine::SaveData::SaveDataFacade;

float GetStoredFloat(const std::string& key, float defaultValue) {
    return platform::KeyValueStore::Device().GetFloat(key, defaultValue);
}

void SetStoredFloat(const std::string& key, float value) {
    platform::KeyValueStore::Device().SetFloat(key, value);
}

struct Statics {
    platform::Ref<AppOpenCloseEvents> instance;
    platform::Event<> onAppOpen;
    platform::Event<> onAppClose;
    bool hasHandledAppOpen = false;
    bool hasHandledAppClose = false;
    bool wasJustResumed = false;
    bool isClosedForPopup = false;
    // Written without a flush: the save that the close listeners run flushes it.
    LocalStoreValue<DateTime> appClosedTime{
        AppOpenCloseEvents::APP_CLOSED_TIME_KEY, &LocalStoreUtils::GetDateTime,
        &LocalStoreUtils::SetDateTime, AppOpenCloseEvents::INVALID_APP_CLOSED_TIME, false};
    LocalStoreValue<float> savedAppOpenLength{AppOpenCloseEvents::SAVED_APP_OPEN_LENGTH_KEY,
                                              &GetStoredFloat, &SetStoredFloat, 0.0f, true};
    float appOpenLengthSinceSave = 0.0f;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

// Outside the statics that reset: it is handed in once, as the code loads.
AppOpenCloseEvents::DNow& Clock() {
    static AppOpenCloseEvents::DNow clock;
    return clock;
}

DateTime Now() {
    return Clock() ? Clock()() : DateTime::Now();
}

}  // namespace

// ---------------------------------------------------------------- events

AppOpenCloseEvents* AppOpenCloseEvents::_pInstance() {
    return S().instance.get();
}

void AppOpenCloseEvents::EnsureInstance() {
    if (S().instance) return;
    platform::World* world = platform::World::CurrentOrNull();
    if (!world || world->tearingDown()) return;  // nothing is made while the app shuts down
    // Its creation hook runs inside the add and makes it the instance, unless creation hooks
    // are held back (a scene being built): then it is the instance from here on, so that a
    // second subscription does not make another.
    auto* made = platform::GameObject::Create(OBJECT_NAME)->AddComponent<AppOpenCloseEvents>();
    if (!S().instance) S().instance = platform::Ref(made);
}

void AppOpenCloseEvents::Add_pOnAppOpen(const DListener& listener) {
    EnsureInstance();
    S().onAppOpen.Add(listener);
}

void AppOpenCloseEvents::Remove_pOnAppOpen(const DListener& listener) {
    S().onAppOpen.Remove(listener);
}

void AppOpenCloseEvents::Add_pOnAppClose(const DListener& listener) {
    EnsureInstance();
    S().onAppClose.Add(listener);
}

void AppOpenCloseEvents::Remove_pOnAppClose(const DListener& listener) {
    S().onAppClose.Remove(listener);
}

// ---------------------------------------------------------------- queries

void AppOpenCloseEvents::SetClock(DNow clock) {
    Clock() = std::move(clock);
}

bool AppOpenCloseEvents::_pHasAppClosedTime() {
    return S().appClosedTime._pValue() != INVALID_APP_CLOSED_TIME;
}

platform::TimeSpan AppOpenCloseEvents::_pAppClosedTimeSpan() {
    // Two in-range date-times are at most MaxTicks apart, which a span holds.
    return Now() - S().appClosedTime._pValue();
}

float AppOpenCloseEvents::_pAppOpenLength() {
    return _pSavedAppOpenLength() + S().appOpenLengthSinceSave;
}

platform::TimeSpan AppOpenCloseEvents::_pAppOpenTimeSpan() {
    return platform::TimeSpan::FromSeconds(_pAppOpenLength());
}

float AppOpenCloseEvents::_pSavedAppOpenLength() {
    return S().savedAppOpenLength._pValue();
}

void AppOpenCloseEvents::_pSavedAppOpenLength(float value) {
    S().savedAppOpenLength._pValue(value);
}

bool AppOpenCloseEvents::_pHasHandledAppOpen() {
    return S().hasHandledAppOpen;
}

bool AppOpenCloseEvents::_pHasHandledAppClose() {
    return S().hasHandledAppClose;
}

bool AppOpenCloseEvents::_pClosedForPopup() {
    return S().isClosedForPopup;
}

// ---------------------------------------------------------------- open and close

void AppOpenCloseEvents::OnAppOpened(bool checkPopup) {
    Statics& s = S();
    if (s.hasHandledAppOpen) return;
    s.wasJustResumed = true;
    s.isClosedForPopup = checkPopup && s.isClosedForPopup;
    // Only brings the internet clock into being, so that it is asking by the next close.
    if (_pHasAppClosedTime()) (void)Now();
    s.onAppOpen.Invoke();
    s.isClosedForPopup = false;
    s.hasHandledAppOpen = true;
    s.hasHandledAppClose = false;
}

void AppOpenCloseEvents::OnAppClosed(bool checkPopup) {
    Statics& s = S();
    if (s.hasHandledAppClose) return;
    s.isClosedForPopup = checkPopup && CheckClosingForPopup();
    // Stored before any listener runs, so the save they trigger flushes it.
    s.appClosedTime._pValue(Now());
    s.onAppClose.Invoke();
    s.hasHandledAppClose = true;
    s.hasHandledAppOpen = false;
}

void AppOpenCloseEvents::UpdateAppOpenLength(float dt) {
    Statics& s = S();
    // The frame that follows an open still carries the time spent closed.
    if (s.wasJustResumed) {
        s.wasJustResumed = false;
        return;
    }
    s.appOpenLengthSinceSave += dt;
}

void AppOpenCloseEvents::OnSave() {
    Statics& s = S();
    _pSavedAppOpenLength(_pSavedAppOpenLength() + s.appOpenLengthSinceSave);
    s.appOpenLengthSinceSave = 0.0f;
}

// ---------------------------------------------------------------- component steps

bool AppOpenCloseEvents::IsInstance() const {
    return S().instance.get() == this;
}

void AppOpenCloseEvents::Awake() {
    Statics& s = S();
    if (s.instance && !IsInstance()) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Singleton instance already exists", this);
        platform::Object::Destroy(this);
        return;
    }
    s.instance = platform::Ref(this);
    platform::Object::DontDestroyOnLoad(gameObject());
    SaveDataFacade::_pOnSave().Add(DListener(&OnSave));
}

void AppOpenCloseEvents::Start() {
    if (IsInstance()) OnAppOpened(false);
}

void AppOpenCloseEvents::Update() {
    if (IsInstance()) UpdateAppOpenLength(platform::Time::unscaledDeltaTime());
}

void AppOpenCloseEvents::OnApplicationPause(bool paused) {
    if (!IsInstance()) return;
    if (paused)
        OnAppClosed(true);
    else
        OnAppOpened(true);
}

void AppOpenCloseEvents::OnApplicationQuit() {
    if (IsInstance()) OnAppClosed(false);
}

void AppOpenCloseEvents::OnDestroy() {
    if (!IsInstance()) return;
    S().instance.reset();
    OnAppClosed(false);
    // After the close: its save still has to fold the open time in. A later component
    // subscribes again.
    SaveDataFacade::_pOnSave().Remove(DListener(&OnSave));
}

VEMLAK_REGISTER_TYPE(AppOpenCloseEvents, "AppOpenCloseEvents", "AppOpenCloseEvents") {
    type.Base<platform::Behaviour>();
}

// The save data sits below the app shell, so the app shell hooks it to the app events: it
// loads at the first open and saves at every close, and comes first among the listeners.
VEMLAK_LOAD_HOOK(platform::LoadHookPhase::BeforeFirstScene, 0, "SaveDataFacade.RuntimeInitOnLoad") {
    SaveDataFacade::RuntimeInitOnLoad(SaveDataFacade::AppEvents{
        &AppOpenCloseEvents::_pHasHandledAppOpen, &AppOpenCloseEvents::Add_pOnAppOpen,
        &AppOpenCloseEvents::Remove_pOnAppOpen, &AppOpenCloseEvents::Add_pOnAppClose});
}
