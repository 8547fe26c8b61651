#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/text/DateTime.h"

// Named countdowns on the internet clock's local time (InternetTime::_pFallbackNow): an
// event is started for some seconds, its expiry is kept as text to whole seconds, and once
// now reaches it the event expires and its completion runs. Completions are not stored, so
// after a restart an event expires only once its completion is registered again.
//
// Expiry texts are written in one fixed form, "MM/dd/yyyy HH:mm:ss"; reading takes that form
// and then any date text DateTime::TryParse reads. An unreadable text is logged and its
// event counts as due.
class TimedEventSystem {
public:
    using DOnComplete = platform::Delegate<void()>;

    static constexpr const char* LOG_PREFIX = "[TimedEventSystem] ";
    static constexpr const char* EXPIRY_FORMAT = "MM/dd/yyyy HH:mm:ss";

    struct EventItem {
        std::string _id;
        std::string _expiryDateTimeStr;
        bool _hasExpired = false;
        bool _isActive = false;
        // Not stored.
        DOnComplete _onComplete;
        platform::DateTime _expiryDate;

        // Writes the text and reads it straight back, so whole seconds are kept.
        void SetExpiry(platform::DateTime expiry);
        // Reads the stored text; an unreadable one is logged and makes the event due.
        void ParseExpiry();
    };

    // ---- events by id; start, extend, shorten, register, force and remove make the item ----
    void StartEvent(const std::string& id, double seconds);
    void AddToEventTime(const std::string& id, double seconds);
    void DeductFromEventTime(const std::string& id, double seconds);
    bool IsEventActive(const std::string& id) const;
    bool HasEventExpired(const std::string& id) const;
    void RegisterEvent(const std::string& id, DOnComplete onComplete);
    void UnRegisterEvent(const std::string& id);
    void ForceEventFinished(const std::string& id);
    void RemoveTimedEvent(const std::string& id);
    // DateTime::MinValue without an item.
    platform::DateTime GetEventExpiryDateTime(const std::string& id) const;

    int _pNumEvents() const { return static_cast<int>(_eventItems.size()); }
    int _pNumActiveEvents() const;
    int _pNumExpiredEvents() const;
    // Throws std::out_of_range outside the list.
    const EventItem& GetEventByIndex(int index) const;
    std::vector<EventItem> GetAllActiveEvents() const;
    const EventItem* Find(const std::string& id) const;

    // Reads every item's stored expiry text.
    void Initialise();
    // Expires the active items with a completion whose expiry now has reached: the
    // completion, then _OnAnyEventEnd.
    void ExpireDueEvents();

    platform::Event<const std::string&>& _OnAnyEventStart() { return _onAnyEventStart; }
    platform::Event<const std::string&>& _OnAnyEventEnd() { return _onAnyEventEnd; }

    // The stored record: {"_eventItems":[{"_id","_expiryDateTimeStr","_hasExpired",
    // "_isActive"}, ...]}, compact.
    std::string ToJson() const;
    // None for a text that is not such a record (logged); items with missing or mistyped
    // members keep those members' defaults.
    static std::shared_ptr<TimedEventSystem> FromJson(const std::string& json);

    // Now + seconds, held within the calendar.
    static platform::DateTime Later(platform::DateTime from, double seconds);
    static platform::DateTime Now();

private:
    EventItem& Ensure(const std::string& id);
    EventItem* FindItem(const std::string& id);

    std::vector<EventItem> _eventItems;
    platform::Event<const std::string&> _onAnyEventStart;
    platform::Event<const std::string&> _onAnyEventEnd;
};
