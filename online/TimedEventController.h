#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/ITimedEvent.h"
#include "online/TimedEventSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/text/TimeSpan.h"

namespace ZarvikEngine {

// Owns the timed events of the process: a persistent "TimedEventManager" that expires due
// events every frame and saves them under "D" in the save group "TEC" at every save.
// Starting, extending, shortening or registering an event makes it when needed.
class TimedEventController : public platform::Behaviour {
public:
    using DOnComplete = TimedEventSystem::DOnComplete;

    static constexpr const char* DEBUG_LOG_PREFIX = "[TimedEventController] ";
    static constexpr const char* SAVE_DATA_GROUP_ID = "TEC";
    static constexpr const char* SAVE_DATA_KEY = "D";
    static constexpr const char* OBJECT_NAME = "TimedEventManager";
    // The units of the remaining-time text.
    static constexpr const char* _dayFormattedPostfix = "d";
    static constexpr const char* _hourFormattedPostfix = "h";
    static constexpr const char* _minFormattedPostfix = "m";
    static constexpr const char* _secFormattedPostfix = "s";

    struct Stats {
        int _registered = 0;
        int _expired = 0;
        int _active = 0;
    };

    TimedEventController() = default;

    static TimedEventController* _pInstance();
    static TimedEventSystem& _pEventSystem();

    // An active event is left as it is.
    static void StartEvent(const ITimedEvent& timedEvent, double duration);
    // An event that is not active is started for the seconds.
    static void AddToEventTime(const ITimedEvent& timedEvent, double seconds);
    static void DeductFromEventTime(const ITimedEvent& timedEvent, double seconds);
    static void RegisterTimedEvent(const ITimedEvent& timedEvent, DOnComplete onComplete);
    static void UnRegisterTimedEvent(const ITimedEvent& timedEvent);
    static void ForceEventFinished(const ITimedEvent& timedEvent);
    static void RemoveTimedEvent(const ITimedEvent& timedEvent);
    static bool IsEventActive(const ITimedEvent& timedEvent);
    static std::vector<TimedEventSystem::EventItem> GetAllActiveEvents();
    // Expiry minus now; very large and negative without an item.
    static platform::TimeSpan GetRemaingEventTime(const ITimedEvent& timedEvent);
    // "0s" for an expired or inactive event.
    static std::string GetRemainingTimeFormatted(const ITimedEvent& timedEvent);
    // Days, hours, minutes, then seconds when there are no days: "1d 2h", "3m 7s", "-3m -7s";
    // "0s" for nothing.
    static std::string TimeSpanFormattedString(platform::TimeSpan span);

    static Stats EditorGetStats();
    static std::optional<std::string> EditorGetEventIdByIndex(int index);
    static platform::DateTime EditorGetEventExpiryByIndex(int index);
    static void EnsureInstance();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Initialise();
    void Save();
    void Load();

    bool _isSubscribedToSave = false;
};

}  // namespace ZarvikEngine
