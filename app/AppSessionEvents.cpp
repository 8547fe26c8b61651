#include "app/AppSessionEvents.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/AppOpenCloseEvents.h"
#include "foundation/StaticResets.h"
#include "persistence/LocalStoreUtils.h"
#include "platform/core/Debug.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/LoadHooks.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/io/KeyValueStore.h"

namespace {

using ZarvikEngine::LocalStoreUtils;

float GetStoredFloat(const std::string& key, float defaultValue) {
    return platform::KeyValueStore::Device().GetFloat(key, defaultValue);
}

void SetStoredFloat(const std::string& key, float value) {
    platform::KeyValueStore::Device().SetFloat(key, value);
}

struct Statics {
    platform::Ref<AppSessionEvents> instance;
    platform::Event<> onBeginSession;
    platform::Event<> onEndSession;
    platform::Event<> onResumeSession;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

AppSessionEvents::AppSessionEvents()
    : _isNewSession(IS_NEW_SESSION_KEY, &LocalStoreUtils::GetBool, &LocalStoreUtils::SetBool, true,
                    true),
      _currSessionLength(CURR_SESSION_LENGTH_KEY, &GetStoredFloat, &SetStoredFloat, 0.0f, true),
      _prevSessionsLength(PREV_SESSIONS_LENGTH_KEY, &GetStoredFloat, &SetStoredFloat, 0.0f, true) {}

// ---------------------------------------------------------------- the service

AppSessionEvents* AppSessionEvents::_pInstance() {
    return S().instance.get();
}

void AppSessionEvents::EnsureInstance() {
    Statics& s = S();
    if (s.instance) return;
    platform::World* world = platform::World::CurrentOrNull();
    if (!world || world->tearingDown()) return;  // nothing is made while the app shuts down
    AppSessionEvents* made = nullptr;
    if (platform::Ref<AppSessionEvents> asset =
            platform::Resources::Load<AppSessionEvents>(RESOURCE_NAME)) {
        made = platform::Instantiate(asset.get());
        if (!made) {
            platform::Debug::Log(
                fmt::format("{}EnsureInstance: Failed to instantiate asset: {} ({})", LOG_TAG,
                            asset->name(), asset->TypeName()));
            return;
        }
        made->gameObject()->name(RESOURCE_NAME);
        made->gameObject()->SetActive(true);
    } else {
        made = platform::GameObject::Create(RESOURCE_NAME)->AddComponent<AppSessionEvents>();
    }
    // The creation hook claims the instance inside the copy or the add, unless creation hooks
    // are held back (a scene being built); then it is the instance from here on, so that a
    // second subscription does not make another.
    if (!s.instance) s.instance = platform::Ref(made);
}

void AppSessionEvents::Add_pOnBeginSession(const DListener& listener) {
    EnsureInstance();
    S().onBeginSession.Add(listener);
}

void AppSessionEvents::Remove_pOnBeginSession(const DListener& listener) {
    S().onBeginSession.Remove(listener);
}

void AppSessionEvents::Add_pOnEndSession(const DListener& listener) {
    EnsureInstance();
    S().onEndSession.Add(listener);
}

void AppSessionEvents::Remove_pOnEndSession(const DListener& listener) {
    S().onEndSession.Remove(listener);
}

void AppSessionEvents::Add_pOnResumeSession(const DListener& listener) {
    EnsureInstance();
    S().onResumeSession.Add(listener);
}

void AppSessionEvents::Remove_pOnResumeSession(const DListener& listener) {
    S().onResumeSession.Remove(listener);
}

// ---------------------------------------------------------------- queries

bool AppSessionEvents::_pHasAlreadyBegunNewSession() {
    AppSessionEvents* instance = _pInstance();
    return AppOpenCloseEvents::_pHasHandledAppOpen() && instance &&
           instance->_isNewSession._pValue();
}

bool AppSessionEvents::_pHasAlreadyResumedOldSession() {
    AppSessionEvents* instance = _pInstance();
    return AppOpenCloseEvents::_pHasHandledAppOpen() && instance &&
           !instance->_isNewSession._pValue();
}

float AppSessionEvents::_pSessionLength() {
    AppSessionEvents* instance = _pInstance();
    if (!instance) return 0.0f;
    return instance->_currSessionLength._pValue() + instance->OpenSecondsSinceOpening();
}

float AppSessionEvents::_pAllSessionsLength() {
    AppSessionEvents* instance = _pInstance();
    if (!instance) return 0.0f;
    return instance->_prevSessionsLength._pValue() + _pSessionLength();
}

float AppSessionEvents::_pEndSessionLength() {
    AppSessionEvents* instance = _pInstance();
    return instance ? instance->_currSessionLength._pValue() : 0.0f;
}

float AppSessionEvents::OpenSecondsSinceOpening() const {
    if (!_hasHandledAppOpen) return 0.0f;
    return std::max(0.0f, AppOpenCloseEvents::_pAppOpenLength() - _appOpenLengthAtOpen);
}

// ---------------------------------------------------------------- sessions

void AppSessionEvents::OnAppOpen() {
    if (AppOpenCloseEvents::_pClosedForPopup()) return;
    _hasHandledAppOpen = true;
    _appOpenLengthAtOpen = AppOpenCloseEvents::_pAppOpenLength();
    if (!AppOpenCloseEvents::_pHasAppClosedTime()) {
        BeginSession();
        return;
    }
    // Exactly the limit, or a negative span after a clock change, resumes.
    if (AppOpenCloseEvents::_pAppClosedTimeSpan().TotalSeconds() > _appClosedLengthMaxSecs) {
        EndSession();
        BeginSession();
    } else {
        ResumeSession();
    }
}

void AppSessionEvents::OnAppClose() {
    if (AppOpenCloseEvents::_pClosedForPopup()) return;
    // Subscribed after the save facade: the save this close triggers has already folded the
    // open time, which leaves the lifetime total, and so this difference, unchanged.
    _currSessionLength._pValue(_currSessionLength._pValue() + OpenSecondsSinceOpening());
    _hasHandledAppOpen = false;
}

void AppSessionEvents::BeginSession() {
    _isNewSession._pValue(true);
    _prevSessionsLength._pValue(_prevSessionsLength._pValue() + _currSessionLength._pValue());
    _currSessionLength._pValue(0.0f);
    S().onBeginSession.Invoke();
}

void AppSessionEvents::EndSession() {
    S().onEndSession.Invoke();
}

void AppSessionEvents::ResumeSession() {
    _isNewSession._pValue(false);
    S().onResumeSession.Invoke();
}

// ---------------------------------------------------------------- component steps

bool AppSessionEvents::IsInstance() const {
    return S().instance.get() == this;
}

void AppSessionEvents::Awake() {
    Statics& s = S();
    if (s.instance && !IsInstance()) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Singleton instance already exists", this);
        platform::Object::Destroy(this);
        return;
    }
    s.instance = platform::Ref(this);
    platform::Object::DontDestroyOnLoad(gameObject());
    AppOpenCloseEvents::Add_pOnAppOpen(DListener(this, &AppSessionEvents::OnAppOpen));
    AppOpenCloseEvents::Add_pOnAppClose(DListener(this, &AppSessionEvents::OnAppClose));
}

void AppSessionEvents::Start() {
    // Catches up with an opening that happened before this service existed; one that
    // already came through the subscription is not handled again.
    if (IsInstance() && AppOpenCloseEvents::_pHasHandledAppOpen() && !_hasHandledAppOpen)
        OnAppOpen();
}

void AppSessionEvents::OnDestroy() {
    // The listeners call this component, so they go with it.
    AppOpenCloseEvents::Remove_pOnAppOpen(DListener(this, &AppSessionEvents::OnAppOpen));
    AppOpenCloseEvents::Remove_pOnAppClose(DListener(this, &AppSessionEvents::OnAppClose));
    if (IsInstance()) S().instance.reset();
}

VEMLAK_REGISTER_TYPE(AppSessionEvents, "AppSessionEvents", "AppSessionEvents") {
    type.Base<platform::Behaviour>().Field("_appClosedLengthMaxSecs",
                                           &AppSessionEvents::_appClosedLengthMaxSecs);
}

// Every run decides its session at its first app-open, whether or not anything listens yet.
// After the save facade's hook, so the close's save runs before the session's bookkeeping.
VEMLAK_LOAD_HOOK(platform::LoadHookPhase::BeforeFirstScene, 20, "AppSessionEvents.EnsureInstance") {
    AppSessionEvents::EnsureInstance();
}
