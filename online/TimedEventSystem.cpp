/*
 * Keeps a list of timed events by id, ends them when they are due, and turns the list into JSON
 * and back. Each item holds its expiry twice: the text is what gets saved, the date is what
 * comparisons use. A list read by FromJson therefore needs Initialise before its dates count.
 * Nothing expires by itself: ExpireDueEvents has to be called regularly, and it passes over events
 * without a completion.
 */
#include "online/TimedEventSystem.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

#include "online/InternetTime.h"
#include "platform/core/Debug.h"
#include "platform/text/LogExcerpt.h"
#include "platform/text/TimeSpan.h"

using platform::DateTime;

// ---------------------------------------------------------------- items

void TimedEventSystem::EventItem::SetExpiry(DateTime expiry) {
    _expiryDateTimeStr = expiry.ToString(EXPIRY_FORMAT);
    // The date is read back from the text, so a running event has the same expiry it will have
    // after a save and load, whatever precision the format drops.
    ParseExpiry();
}

void TimedEventSystem::EventItem::ParseExpiry() {
    // An empty text is taken quietly as MinValue; only an unreadable one is logged.
    if (_expiryDateTimeStr.empty()) {
        _expiryDate = DateTime::MinValue;
        return;
    }
    DateTime parsed;
    // The own format is tried first, then the general parser for texts written in another form.
    if (DateTime::TryParseExact(_expiryDateTimeStr, EXPIRY_FORMAT, parsed) ||
        DateTime::TryParse(_expiryDateTimeStr, parsed)) {
        _expiryDate = parsed;
        return;
    }
    platform::Debug::LogError(
        fmt::format("{}Unreadable expiry '{}' of event '{}': it counts as due", LOG_PREFIX,
                    platform::LogExcerpt::Of(_expiryDateTimeStr), platform::LogExcerpt::Of(_id)));
    _expiryDate = DateTime::MinValue;
}

// ---------------------------------------------------------------- time

DateTime TimedEventSystem::Now() {
    return ZarvikEngine::InternetTime::_pFallbackNow();
}

DateTime TimedEventSystem::Later(DateTime from, double seconds) {
    const double ticks = seconds * static_cast<double>(platform::TimeSpan::TicksPerSecond);
    // Summed as doubles, so a huge duration is clamped below instead of overflowing a 64-bit
    // integer.
    const double target = static_cast<double>(from.Ticks()) + std::round(ticks);
    // Written as a negated comparison so that NaN seconds also end here and never reach the
    // integer cast.
    if (!(target > static_cast<double>(DateTime::MinTicks)))
        return DateTime(DateTime::MinTicks, from.Kind());
    if (target >= static_cast<double>(DateTime::MaxTicks))
        return DateTime(DateTime::MaxTicks, from.Kind());
    return DateTime(static_cast<std::int64_t>(target), from.Kind());
}

// ---------------------------------------------------------------- lookups

TimedEventSystem::EventItem* TimedEventSystem::FindItem(const std::string& id) {
    for (auto& item : _eventItems)
        if (item._id == id) return &item;
    return nullptr;
}

const TimedEventSystem::EventItem* TimedEventSystem::Find(const std::string& id) const {
    for (const auto& item : _eventItems)
        if (item._id == id) return &item;
    return nullptr;
}

// The returned reference holds only until the list next gains or loses an item.
TimedEventSystem::EventItem& TimedEventSystem::Ensure(const std::string& id) {
    if (EventItem* item = FindItem(id)) return *item;
    EventItem item;
    item._id = id;
    _eventItems.push_back(std::move(item));
    return _eventItems.back();
}

// ---------------------------------------------------------------- operations

void TimedEventSystem::StartEvent(const std::string& id, double seconds) {
    EventItem& item = Ensure(id);
    // A restart replaces the expiry and clears the expired flag but keeps the registered
    // completion.
    item.SetExpiry(Later(Now(), seconds));
    item._hasExpired = false;
    item._isActive = true;
    // Raised last, so handlers find the event already active and may change the list.
    _onAnyEventStart.Invoke(id);
}

void TimedEventSystem::AddToEventTime(const std::string& id, double seconds) {
    EventItem& item = Ensure(id);
    // Counts from the stored expiry, not from now: 10 seconds left plus 5 gives 15.
    if (item._isActive) item.SetExpiry(Later(item._expiryDate, seconds));
}

void TimedEventSystem::DeductFromEventTime(const std::string& id, double seconds) {
    EventItem& item = Ensure(id);
    // Taking 15 seconds from 10 left puts the expiry 5 seconds in the past. The event is not ended
    // here; the next ExpireDueEvents does that if it has a completion.
    if (item._isActive) item.SetExpiry(Later(item._expiryDate, -seconds));
}

bool TimedEventSystem::IsEventActive(const std::string& id) const {
    const EventItem* item = Find(id);
    return item && item->_isActive;
}

bool TimedEventSystem::HasEventExpired(const std::string& id) const {
    const EventItem* item = Find(id);
    return item && item->_hasExpired;
}

void TimedEventSystem::RegisterEvent(const std::string& id, DOnComplete onComplete) {
    // An event has one completion, and a new one replaces it. Registering may come before
    // StartEvent, as a missing item is added.
    Ensure(id)._onComplete = std::move(onComplete);
}

void TimedEventSystem::UnRegisterEvent(const std::string& id) {
    // The item stays and can remain active, but ExpireDueEvents passes over it until a completion
    // is registered again.
    if (EventItem* item = FindItem(id)) item->_onComplete = nullptr;
}

void TimedEventSystem::ForceEventFinished(const std::string& id) {
    EventItem& item = Ensure(id);
    if (!item._isActive) return;
    item.SetExpiry(Now());
    // The flags change before the completion runs, so a completion that starts the same event
    // again is not overwritten.
    item._hasExpired = true;
    item._isActive = false;
    // Copied because the completion may change the list and leave item dangling.
    const DOnComplete onComplete = item._onComplete;
    // Unlike in ExpireDueEvents, an event without a completion is ended too, and the end event is
    // still raised.
    if (onComplete) onComplete();
    _onAnyEventEnd.Invoke(id);
}

void TimedEventSystem::RemoveTimedEvent(const std::string& id) {
    for (auto it = _eventItems.begin(); it != _eventItems.end(); ++it)
        if (it->_id == id) {
            // Erasing invalidates the iterator, so the search must stop here.
            _eventItems.erase(it);
            return;
        }
}

DateTime TimedEventSystem::GetEventExpiryDateTime(const std::string& id) const {
    const EventItem* item = Find(id);
    return item ? item->_expiryDate : DateTime::MinValue;
}

int TimedEventSystem::_pNumActiveEvents() const {
    int count = 0;
    for (const auto& item : _eventItems) count += item._isActive ? 1 : 0;
    return count;
}

int TimedEventSystem::_pNumExpiredEvents() const {
    int count = 0;
    for (const auto& item : _eventItems) count += item._hasExpired ? 1 : 0;
    return count;
}

const TimedEventSystem::EventItem& TimedEventSystem::GetEventByIndex(int index) const {
    // Also keeps a negative index from turning into a huge unsigned one in the cast.
    if (index < 0 || index >= _pNumEvents()) throw std::out_of_range("Index was out of range.");
    return _eventItems[static_cast<std::size_t>(index)];
}

std::vector<TimedEventSystem::EventItem> TimedEventSystem::GetAllActiveEvents() const {
    // Filled with copies, so later changes to the events do not show in it.
    std::vector<EventItem> active;
    for (const auto& item : _eventItems)
        if (item._isActive) active.push_back(item);
    return active;
}

void TimedEventSystem::Initialise() {
    for (auto& item : _eventItems) item.ParseExpiry();
}

void TimedEventSystem::ExpireDueEvents() {
    // One moment for the whole pass, so slow completions do not make further events due within it.
    const DateTime now = Now();
    // By index: a completion may change the list.
    for (std::size_t i = 0; i < _eventItems.size(); ++i) {
        EventItem& item = _eventItems[i];
        // An overdue event without a completion stays active, so one registered later still gets
        // its call.
        if (!item._onComplete || item._hasExpired || !item._isActive) continue;
        // An expiry equal to now counts as due.
        if (now < item._expiryDate) continue;
        item._hasExpired = true;
        item._isActive = false;
        // Completion and id are both copied, since the call may add or remove events and item must
        // not be used after it.
        const DOnComplete onComplete = item._onComplete;
        const std::string id = item._id;
        onComplete();
        _onAnyEventEnd.Invoke(id);
    }
}

// ---------------------------------------------------------------- the record

std::string TimedEventSystem::ToJson() const {
    // The ordered type writes members in the order they are added.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& item : _eventItems) {
        nlohmann::ordered_json entry;
        entry["_id"] = item._id;
        entry["_expiryDateTimeStr"] = item._expiryDateTimeStr;
        entry["_hasExpired"] = item._hasExpired;
        entry["_isActive"] = item._isActive;
        items.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["_eventItems"] = std::move(items);
    return root.dump();
}

std::shared_ptr<TimedEventSystem> TimedEventSystem::FromJson(const std::string& json) {
    // The last argument turns exceptions off; bad text comes back as a discarded value, tested
    // next.
    const nlohmann::ordered_json root = nlohmann::ordered_json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        platform::Debug::LogError(fmt::format("{}Unreadable timed events: '{}'", LOG_PREFIX,
                                              platform::LogExcerpt::Of(json)));
        return nullptr;
    }
    auto system = std::make_shared<TimedEventSystem>();
    const auto items = root.find("_eventItems");
    // An object without the list is not an error: the result is an empty system, not null.
    if (items == root.end() || !items->is_array()) return system;
    for (const auto& entry : *items) {
        if (!entry.is_object()) continue;
        EventItem item;
        // A missing or wrongly typed member leaves the item's default, and the item is still
        // added.
        if (auto it = entry.find("_id"); it != entry.end() && it->is_string())
            item._id = it->get<std::string>();
        if (auto it = entry.find("_expiryDateTimeStr"); it != entry.end() && it->is_string())
            item._expiryDateTimeStr = it->get<std::string>();
        if (auto it = entry.find("_hasExpired"); it != entry.end() && it->is_boolean())
            item._hasExpired = it->get<bool>();
        if (auto it = entry.find("_isActive"); it != entry.end() && it->is_boolean())
            item._isActive = it->get<bool>();
        system->_eventItems.push_back(std::move(item));
    }
    return system;
}
