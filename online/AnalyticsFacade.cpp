/*
 * Hands analytics events and shared data to the back-ends found on and below one facade object.
 * Events sent before start-up is complete wait in a process-wide queue; Init starts the back-ends,
 * and OnUpdateInitialising then sends the queue out one by one with a pause between. Global data
 * is process-wide too and reaches each back-end in the way its _pGlobalDataHandling asks for. User
 * consent is passed in at start-up and again on each change.
 */
#include "online/AnalyticsFacade.h"

#include <deque>
#include <utility>

#include "foundation/JobCounter.h"
#include "foundation/StaticResets.h"
#include "online/UserTrackingFacade.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvikEngine::Analytics {
namespace {

using platform::Debug;

// Process-wide, independent of any facade.
struct Statics {
    // A weak reference: it reads as null once the facade is destroyed.
    platform::Ref<AnalyticsFacade> instance;
    EventData globalData;
    std::deque<AnalyticsFacade::QueuedCustomEventData> queue;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

std::string Tagged(const std::string& message) {
    return std::string(AnalyticsFacade::LOG_TAG) + message;
}

std::optional<bool> CurrentConsent() {
    return UserConsentStateExtensions::ToBool(UserTrackingFacade::_pUserConsent());
}

}  // namespace

// ---------------------------------------------------------------- static API

AnalyticsFacade* AnalyticsFacade::_pInstance() {
    return S().instance.get();
}

bool AnalyticsFacade::_pIsDisabled() {
    AnalyticsFacade* facade = _pInstance();
    // No facade counts as disabled, so SendOrQueueCustomEvent drops events sent before one exists
    // instead of queueing them.
    return !facade || facade->_disableAnalytics;
}

bool AnalyticsFacade::_pIsInitialized() {
    AnalyticsFacade* facade = _pInstance();
    return facade && facade->_isInitialized && !facade->_disableAnalytics;
}

const EventData& AnalyticsFacade::_pGlobalData() {
    return S().globalData;
}

std::size_t AnalyticsFacade::_pQueuedEventCount() {
    return S().queue.size();
}

bool AnalyticsFacade::IsInstance(const AnalyticsFacade* facade) {
    // A null argument matches when there is no instance.
    return S().instance.get() == facade;
}

AnalyticsFacade::Target AnalyticsFacade::TargetOf(IAnalyticsSystem* system) {
    Target target;
    if (!system) return target;
    // Tells "no system named" from "the named system is gone". The first goes to the main event
    // systems; the second reaches nobody, instead of spreading to all of them.
    target.given = true;
    target.system = platform::Ref<platform::Component>(dynamic_cast<platform::Component*>(system));
    return target;
}

IAnalyticsSystem* AnalyticsFacade::SystemOf(const platform::Ref<platform::Component>& component) {
    // Casts across from the component to the interface, and gives null for a destroyed component,
    // so callers must check the result.
    return dynamic_cast<IAnalyticsSystem*>(component.get());
}

void AnalyticsFacade::CustomEvent(const std::string& eventId, const EventData* eventData,
                                  IAnalyticsSystem* specificSystem) {
    AnalyticsFacade* facade = _pInstance();
    if (!facade) {
        Debug::LogError(Tagged("CustomEvent: No AnalyticsFacade instance"));
        return;
    }
    facade->_CustomEvent(eventId, eventData, TargetOf(specificSystem));
}

void AnalyticsFacade::SendOrQueueCustomEvent(const std::string& eventId, const EventData* eventData,
                                             IAnalyticsSystem* specificSystem) {
    if (_pIsDisabled()) return;
    if (_pIsInitialized()) {
        CustomEvent(eventId, eventData, specificSystem);
        return;
    }
    QueuedCustomEventData queued;
    queued._eventId = eventId;
    // Copied, because the caller's data may be gone by the time the queue is sent.
    if (eventData) queued._eventData = *eventData;
    const Target target = TargetOf(specificSystem);
    queued._hasSpecificSystem = target.given;
    // Kept as a weak reference so that a system destroyed while the event waits is skipped rather
    // than called.
    queued._specificSystem = target.system;
    S().queue.push_back(std::move(queued));
}

bool AnalyticsFacade::SetDictData(EventData& dictionary, const std::string& key,
                                  const EventValue& value) {
    // Returns whether the dictionary changed, with a none value meaning removal. Starting from
    // a=1: setting a=1 gives false, a=2 gives true, a=none removes it and gives true, and b=none
    // gives false.
    const EventValue* stored = dictionary.Find(key);
    if (!stored) {
        if (value.isNone()) return false;
        dictionary.Set(key, value);
        return true;
    }
    if (value.isNone()) {
        dictionary.Remove(key);
        return true;
    }
    if (*stored == value) return false;
    dictionary.Set(key, value);
    return true;
}

void AnalyticsFacade::SetGlobalData(const std::string& key, const EventValue& value) {
    // An unchanged value is not sent on again.
    if (!SetDictData(S().globalData, key, value)) return;
    AnalyticsFacade* facade = _pInstance();
    if (!facade) return;
    for (const auto& component : facade->_activeSystems) {
        IAnalyticsSystem* system = SystemOf(component);
        // Only SET_ONE systems hear of a single change, including a removal, which arrives as a
        // none value. SET_ALL systems get the full set before their next event, and NONE systems
        // find it merged into the event. Before Init fills the list nothing is sent here; the
        // values are handed over at the end of Init.
        if (system && system->_pGlobalDataHandling() == EGlobalDataHandling::SET_ONE)
            system->SetGlobalData(key, value);
    }
}

void AnalyticsFacade::DebugLog(platform::LogType logType, const std::string& message,
                               const platform::Object* context) {
    Debug::Write(logType, message, context);
}

void AnalyticsFacade::DebugLogEvent(platform::LogType, const std::string&, const std::string&,
                                    const EventData&, const IAnalyticsSystem*,
                                    const platform::Object*) {}

std::vector<IAnalyticsSystem*> AnalyticsFacade::_pActiveSystems() const {
    std::vector<IAnalyticsSystem*> out;
    // Systems destroyed since they were found are left out, so the result may be shorter than the
    // stored list.
    for (const auto& component : _activeSystems)
        if (IAnalyticsSystem* system = SystemOf(component)) out.push_back(system);
    return out;
}

std::vector<IAnalyticsSystem*> AnalyticsFacade::_pMainEventSystems() const {
    std::vector<IAnalyticsSystem*> out;
    for (const auto& component : _mainEventSystemsInt)
        if (IAnalyticsSystem* system = SystemOf(component)) out.push_back(system);
    return out;
}

// ---------------------------------------------------------------- life

void AnalyticsFacade::Awake() {
    AnalyticsFacade* current = _pInstance();
    // The first facade wins, and a later one destroys its whole object, not just this component.
    if (current && current != this) {
        Debug::LogError(Tagged("Instance already exists"), this);
        platform::Object::Destroy(gameObject());
        return;
    }
    S().instance = platform::Ref(this);
}

void AnalyticsFacade::OnDestroy() {
    // The consent event is process-wide; it must not call a facade that is gone.
    if (_isSubscribedToConsent) {
        // The delegate has to name the same object and method as the one added in Init to be
        // matched.
        UserTrackingFacade::_OnUserConsentStateChanged().Remove(
            platform::Delegate<void()>(this, &AnalyticsFacade::SetUserConsent));
        _isSubscribedToConsent = false;
    }
    // A duplicate being destroyed must not unset the real instance.
    if (IsInstance(this)) S().instance.reset();
}

// ---------------------------------------------------------------- start-up

void AnalyticsFacade::OnStartInitialising() {
    _isSendingQueuedEvents = false;
    _initQueueState = InitialisationState::INITIALISING;
    // A duplicate waiting for its destruction does no start-up of its own.
    if (!IsInstance(this)) {
        _initQueueState = InitialisationState::FINISHED;
        return;
    }
    // The callback may run before Init returns, when analytics is disabled or the back-ends all
    // finish at once. With events waiting, the state stays INITIALISING and OnUpdateInitialising
    // finishes the job. Capturing this directly relies on Init calling back only while the facade
    // exists.
    Init(IAnalyticsSystem::DOnComplete([this] {
        if (!S().queue.empty())
            _isSendingQueuedEvents = true;
        else
            _initQueueState = InitialisationState::FINISHED;
    }));
}

void AnalyticsFacade::Init(IAnalyticsSystem::DOnComplete onComplete) {
    // Completes without setting _isInitialized, so start-up can go on while analytics stays off.
    if (_disableAnalytics) {
        if (onComplete) onComplete();
        return;
    }
    FindActiveSystems();
    FindMainEventSystems();

    const std::optional<bool> consent = CurrentConsent();
    UserTrackingFacade::_OnUserConsentStateChanged().Add(
        platform::Delegate<void()>(this, &AnalyticsFacade::SetUserConsent));
    _isSubscribedToConsent = true;

    // Completions may arrive after this facade is gone; they then change nothing.
    platform::Ref<AnalyticsFacade> self(this);
    _jobCounter = std::make_shared<JobCounter>(JobCounter::DCallback([self, onComplete] {
        if (!self) return;
        self->_isInitialized = true;
        if (onComplete) onComplete();
    }));
    // The local copy and the callbacks share ownership, so a late completion still finds the
    // counter after the facade is gone.
    std::shared_ptr<JobCounter> counter = _jobCounter;
    // Without the guard, a first back-end that finishes at once would bring the count to zero
    // before the second has begun. With it, A finishing at once and B later counts 1, 2, 1, 2,
    // then 1 when the guard ends and 0 when B does. With no back-ends, the guard's own end
    // completes start-up.
    counter->BeginJob();  // the guard, ended after every back-end has been started
    // Loops over a copy, so a back-end that causes the list to change while starting does not
    // break the loop.
    for (const auto& component : std::vector(_activeSystems)) {
        IAnalyticsSystem* system = SystemOf(component);
        if (!system) continue;
        // A back-end's job ends once, whether it completes, returns false, or both.
        auto ended = std::make_shared<bool>(false);
        IAnalyticsSystem::DOnComplete endJob([counter, ended] {
            if (*ended) return;
            *ended = true;
            counter->EndJob();
        });
        counter->BeginJob();
        // A back-end that refuses to start ends its job here and does not hold up the others.
        if (!system->Initialise(consent, endJob)) endJob();
    }
    // Done while the guard is still held, so the back-ends have their global data before
    // _isInitialized can become true.
    SetGlobalDataInActiveSystems();
    counter->EndJob();
}

void AnalyticsFacade::FindActiveSystems() {
    // Rebuilt from scratch, so a second call leaves no duplicates.
    _activeSystems.clear();
    for (IAnalyticsSystem* system :
         gameObject()->GetComponentsInChildren<IAnalyticsSystem>(false)) {
        if (!system->_pWantActive()) continue;
        if (auto* component = dynamic_cast<platform::Component*>(system))
            _activeSystems.emplace_back(component);
    }
}

void AnalyticsFacade::FindMainEventSystems() {
    _mainEventSystemsInt.clear();
    for (const auto& entry : _mainEventSystems) {
        platform::GameObject* object = entry.get();
        // An empty or destroyed entry is passed over silently, while an object without an
        // analytics system is logged as an error.
        if (!object) continue;
        auto* system = object->GetComponent<IAnalyticsSystem>();
        auto* component = dynamic_cast<platform::Component*>(system);
        if (!component) {
            Debug::LogError(
                Tagged("FindMainEventSystems: Failed to find IAnalyticsSystem script on Object: " +
                       object->name()),
                this);
            continue;
        }
        _mainEventSystemsInt.emplace_back(component);
    }
}

void AnalyticsFacade::SetGlobalDataInActiveSystems() {
    const EventData& globalData = S().globalData;
    for (const auto& component : std::vector(_activeSystems)) {
        IAnalyticsSystem* system = SystemOf(component);
        if (!system) continue;
        switch (system->_pGlobalDataHandling()) {
            case EGlobalDataHandling::SET_ALL:
                system->SetAllGlobalData(globalData);
                break;
            case EGlobalDataHandling::SET_ONE:
                // Iterates a copy, since a back-end may change the global data from inside the
                // call.
                for (const auto& [key, value] : EventData(globalData))
                    system->SetGlobalData(key, value);
                break;
            default:
                break;
        }
    }
}

void AnalyticsFacade::SetUserConsent() {
    // The event carries no value, so the current state is read afresh. No value means that the
    // consent question has no yes or no answer.
    const std::optional<bool> consent = CurrentConsent();
    for (const auto& component : std::vector(_activeSystems))
        if (IAnalyticsSystem* system = SystemOf(component)) system->SetUserConsent(consent);
}

InitialisationState AnalyticsFacade::OnUpdateInitialising() {
    // Until the back-ends are done this reports the state set at start, and the queue is left
    // alone.
    if (!_isSendingQueuedEvents) return _initQueueState;
    // At most one event goes out per update. With a spacing of 0.5 and updates 0.2 apart the timer
    // runs 0.5, 0.3, 0.1, -0.1, so an event leaves on every third update; the overshoot is not
    // carried over.
    if (_queuedEventTimer > 0.0f) _queuedEventTimer -= platform::Time::deltaTime();
    auto& queue = S().queue;
    if (_queuedEventTimer <= 0.0f && !queue.empty()) {
        // Taken off the queue before sending, so the send may add to the queue without disturbing
        // this entry.
        QueuedCustomEventData queued = std::move(queue.front());
        queue.pop_front();
        _CustomEvent(queued._eventId, &queued._eventData,
                     Target{queued._hasSpecificSystem, queued._specificSystem});
        _queuedEventTimer = _queuedEventSpacingSecs;
    }
    // Checked after the send, so the update that empties the queue also ends start-up.
    if (queue.empty()) _initQueueState = InitialisationState::FINISHED;
    return _initQueueState;
}

// ---------------------------------------------------------------- sending

const EventData& AnalyticsFacade::PreEvent(IAnalyticsSystem& system, const EventData& eventData,
                                           const EventData& mergedData) {
    // NONE systems know nothing of global data and get it merged into the event. SET_ALL systems
    // are given the whole set just before the event, and SET_ONE systems already hold it, so both
    // receive the event's own data alone.
    switch (system._pGlobalDataHandling()) {
        case EGlobalDataHandling::NONE:
            return mergedData;
        case EGlobalDataHandling::SET_ALL:
            system.SetAllGlobalData(S().globalData);
            return eventData;
        default:
            return eventData;
    }
}

void AnalyticsFacade::_CustomEvent(const std::string& eventId, const EventData* eventData,
                                   const Target& target) {
    if (_disableAnalytics) return;
    if (!_pIsInitialized()) {
        Debug::LogError(Tagged("CustomEvent: AnalyticsFacade is not initialized: " + eventId),
                        this);
        return;
    }
    const EventData ownData = eventData ? *eventData : EventData();
    EventData mergedData = ownData;
    // Global values win over the event's own: level=3 with global level=1 and id=7 merges to
    // level=1, id=7.
    for (const auto& [key, value] : S().globalData) SetDictData(mergedData, key, value);

    std::vector<platform::Ref<platform::Component>> targets;
    // A named target goes in even if it is gone; the loop then skips it and nothing is sent.
    if (target.given)
        targets.push_back(target.system);
    else
        targets = _mainEventSystemsInt;

    int failures = 0;
    for (const auto& component : targets) {
        IAnalyticsSystem* system = SystemOf(component);
        if (!system) continue;
        const EventData& data = PreEvent(*system, ownData, mergedData);
        // Every target is tried whatever the others return, and the failures end in one warning.
        // Systems that are gone do not count as failures.
        if (!system->CustomEvent(eventId, data)) ++failures;
    }
    if (failures > 0)
        Debug::LogWarning(Tagged(std::to_string(failures) +
                                 " analytics systems did not process the event: " + eventId),
                          this);
}

}  // namespace ZarvikEngine::Analytics

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsFacade, "AnalyticsFacade",
                     "ZarvikEngine.Analytics.AnalyticsFacade") {
    using T = ZarvikEngine::Analytics::AnalyticsFacade;
    type.Base<platform::Behaviour>()
        .Field("_mainEventSystems", &T::_mainEventSystems)
        .Field("_disableAnalytics", &T::_disableAnalytics)
        .Field("_queuedEventSpacingSecs", &T::_queuedEventSpacingSecs);
}
