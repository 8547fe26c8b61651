#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/InitialisationProxy.h"
#include "app/InitialisationState.h"
#include "online/EventData.h"
#include "online/IAnalyticsSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class JobCounter;

namespace ZarvikEngine::Analytics {

// Routes analytics events to the back-ends (IAnalyticsSystem components) on its object and
// its children. At start-up, as a start-up job run by an InitialisationProxy, it initialises
// the back-ends that ask to be active, hands them the tracking consent and its later
// changes, and then sends the events queued before it was ready. Events sent to all go to
// the back-ends named in _mainEventSystems, with the process-wide global data added as each
// back-end's handling asks. The global data and the queue outlive any facade. One facade at
// a time: a second one destroys its object.
class AnalyticsFacade : public platform::Behaviour, public InitialisationProxy::ITarget {
public:
    static constexpr const char* LOG_TAG = "[AnalyticsFacade] ";

    struct QueuedCustomEventData {
        std::string _eventId;
        EventData _eventData;
        // Whether one back-end was named; it may be gone by the time the event is sent.
        bool _hasSpecificSystem = false;
        platform::Ref<platform::Component> _specificSystem;
    };

    AnalyticsFacade() = default;

    // Designer-set.
    std::vector<platform::Ref<platform::GameObject>> _mainEventSystems;
    bool _disableAnalytics = false;
    float _queuedEventSpacingSecs = 0.0f;

    // ---- the API for game code; back-ends are components ----
    static AnalyticsFacade* _pInstance();
    static bool _pIsDisabled();
    static bool _pIsInitialized();
    static const EventData& _pGlobalData();
    static std::size_t _pQueuedEventCount();

    // Sends at once to the main back-ends, or to specificSystem alone; missing data is empty.
    static void CustomEvent(const std::string& eventId, const EventData* eventData = nullptr,
                            IAnalyticsSystem* specificSystem = nullptr);
    static void CustomEvent(const std::string& eventId, const EventData& eventData,
                            IAnalyticsSystem* specificSystem = nullptr) {
        CustomEvent(eventId, &eventData, specificSystem);
    }
    // Sends to the first active back-end of type T only.
    template <typename T>
    static void CustomEvent(const std::string& eventId, const EventData& eventData);
    // Sends, or queues until start-up is done; dropped while no facade exists or it is
    // disabled.
    static void SendOrQueueCustomEvent(const std::string& eventId,
                                       const EventData* eventData = nullptr,
                                       IAnalyticsSystem* specificSystem = nullptr);
    static void SendOrQueueCustomEvent(const std::string& eventId, const EventData& eventData,
                                       IAnalyticsSystem* specificSystem = nullptr) {
        SendOrQueueCustomEvent(eventId, &eventData, specificSystem);
    }
    // A none value removes the pair.
    static void SetGlobalData(const std::string& key, const EventValue& value);
    template <typename T>
    static T* GetAnalyticsSystem();
    // defaultValue when the name is absent, none when its value is none; a value of another
    // type is misuse (std::invalid_argument).
    template <typename T>
    static std::optional<T> GetEventParamValue(const EventData& eventParams,
                                               const std::string& paramName, T defaultValue);
    // Key absent and value none: false. Absent: added. Present and none: removed. Present
    // and equal: false. Otherwise replaced. Whether the dictionary changed.
    static bool SetDictData(EventData& dictionary, const std::string& key, const EventValue& value);

    static void DebugLog(platform::LogType logType, const std::string& message,
                         const platform::Object* context = nullptr);
    // A hook for tracing events; it does nothing.
    static void DebugLogEvent(platform::LogType logType, const std::string& messagePrefix,
                              const std::string& eventId, const EventData& eventData,
                              const IAnalyticsSystem* system, const platform::Object* context);

    // The back-ends found at start-up, for tests and developer pages.
    std::vector<IAnalyticsSystem*> _pActiveSystems() const;
    std::vector<IAnalyticsSystem*> _pMainEventSystems() const;

    // InitialisationProxy::ITarget
    InitialisationState _pInitialisationState() const override { return _initQueueState; }
    void _pInitialisationState(InitialisationState value) override { _initQueueState = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Target {
        bool given = false;
        platform::Ref<platform::Component> system;
    };

    static Target TargetOf(IAnalyticsSystem* system);
    static IAnalyticsSystem* SystemOf(const platform::Ref<platform::Component>& component);
    static bool IsInstance(const AnalyticsFacade* facade);

    void Init(IAnalyticsSystem::DOnComplete onComplete);
    void FindActiveSystems();
    void FindMainEventSystems();
    void SetGlobalDataInActiveSystems();
    void SetUserConsent();
    void _CustomEvent(const std::string& eventId, const EventData* eventData, const Target& target);
    const EventData& PreEvent(IAnalyticsSystem& system, const EventData& eventData,
                              const EventData& mergedData);

    std::vector<platform::Ref<platform::Component>> _activeSystems;
    std::vector<platform::Ref<platform::Component>> _mainEventSystemsInt;
    bool _isInitialized = false;
    InitialisationState _initQueueState = InitialisationState::WAITING_TO_START;
    bool _isSendingQueuedEvents = false;
    float _queuedEventTimer = 0.0f;
    std::shared_ptr<JobCounter> _jobCounter;
    bool _isSubscribedToConsent = false;
};

template <typename T>
T* AnalyticsFacade::GetAnalyticsSystem() {
    AnalyticsFacade* facade = _pInstance();
    if (!facade) return nullptr;
    for (const auto& component : facade->_activeSystems)
        if (T* system = dynamic_cast<T*>(component.get())) return system;
    return nullptr;
}

template <typename T>
void AnalyticsFacade::CustomEvent(const std::string& eventId, const EventData& eventData) {
    AnalyticsFacade* facade = _pInstance();
    if (!facade) {
        platform::Debug::LogError(std::string(LOG_TAG) +
                                  "CustomEvent: No AnalyticsFacade instance");
        return;
    }
    if (T* system = GetAnalyticsSystem<T>())
        facade->_CustomEvent(eventId, &eventData, TargetOf(system));
}

template <typename T>
std::optional<T> AnalyticsFacade::GetEventParamValue(const EventData& eventParams,
                                                     const std::string& paramName, T defaultValue) {
    const EventValue* value = eventParams.Find(paramName);
    if (!value) return defaultValue;
    if (value->isNone()) return std::nullopt;
    const T* typed = value->TryGet<T>();
    if (!typed) throw std::invalid_argument("Specified cast is not valid.");
    return *typed;
}

}  // namespace ZarvikEngine::Analytics
