/*
 * Drives one shared TimedEventSystem from the frame loop and the save event. The static operations
 * turn an event into its id and forward to that system; those that may add or change a running
 * event make the scene object first. Awake claims the instance, subscribes to saves and loads the
 * stored events, after which Update expires those that are due. The system lives in the statics,
 * not in the component, so queries work without an instance.
 */
#include "online/TimedEventController.h"

#include <fmt/format.h>

#include "foundation/StaticResets.h"
#include "persistence/SaveDataFacade.h"
#include "persistence/SaveDataGroup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvikEngine {
namespace {

using platform::DateTime;
using platform::TimeSpan;
using SaveData::SaveDataFacade;
using SaveData::SaveDataGroup;

struct Statics {
    platform::Ref<TimedEventController> instance;
    std::shared_ptr<TimedEventSystem> eventSystem = std::make_shared<TimedEventSystem>();
    std::shared_ptr<SaveDataGroup> saveDataGroup;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

SaveDataGroup& Group() {
    // A reference into the statics, so the group found here is kept for later calls.
    auto& group = S().saveDataGroup;
    if (!group)
        group = SaveDataFacade::FindOrCreateSaveDataGroup(TimedEventController::SAVE_DATA_GROUP_ID);
    return *group;
}

std::string Id(const ITimedEvent& timedEvent) {
    return timedEvent._pTimedEventId();
}

}  // namespace

TimedEventController* TimedEventController::_pInstance() {
    return S().instance.get();
}

TimedEventSystem& TimedEventController::_pEventSystem() {
    return *S().eventSystem;
}

void TimedEventController::EnsureInstance() {
    // The instance is set by Awake through Initialise, not here.
    if (_pInstance()) return;
    platform::GameObject::Create(OBJECT_NAME)->AddComponent<TimedEventController>();
}

// ---------------------------------------------------------------- life

void TimedEventController::Awake() {
    platform::Object::DontDestroyOnLoad(gameObject());
    Initialise();
}

void TimedEventController::Initialise() {
    // A second controller would load over the live events and drop their completions.
    if (_pInstance() && _pInstance() != this) return;
    S().instance = platform::Ref(this);
    SaveDataFacade::_pOnSave().Add(platform::Delegate<void()>(this, &TimedEventController::Save));
    _isSubscribedToSave = true;
    Load();
}

void TimedEventController::OnDestroy() {
    // A second controller that left Initialise early never subscribed and is not the instance, so
    // destroying it leaves the live one untouched.
    if (_isSubscribedToSave)
        SaveDataFacade::_pOnSave().Remove(
            platform::Delegate<void()>(this, &TimedEventController::Save));
    // Only the instance is dropped; the event system stays in the statics with its events.
    if (_pInstance() == this) S().instance.reset();
}

void TimedEventController::Update() {
    if (_pInstance() == this) S().eventSystem->ExpireDueEvents();
}

void TimedEventController::Save() {
    // The whole list goes into one string. Completions are not part of it and must be registered
    // again after a load.
    Group().SetString(SAVE_DATA_KEY, S().eventSystem->ToJson());
}

void TimedEventController::Load() {
    if (!S().eventSystem) S().eventSystem = std::make_shared<TimedEventSystem>();
    const std::string text = Group().GetString(SAVE_DATA_KEY, std::string()).value_or("");
    // Nothing saved yet: the current system stays in use.
    if (text.empty()) return;
    // Null means the text was unreadable; FromJson has logged it and the current system is kept.
    if (auto loaded = TimedEventSystem::FromJson(text)) {
        S().eventSystem = loaded;
        // FromJson fills in only the expiry texts; this turns them into the dates that expiry
        // checks compare.
        S().eventSystem->Initialise();
    }
}

// ---------------------------------------------------------------- operations

void TimedEventController::StartEvent(const ITimedEvent& timedEvent, double duration) {
    // Comes before the event is touched because Initialise may swap in a loaded system, and an
    // event started in the old one would be lost.
    EnsureInstance();
    // An expired event is not active, so it is started afresh.
    if (!_pEventSystem().IsEventActive(Id(timedEvent)))
        _pEventSystem().StartEvent(Id(timedEvent), duration);
}

void TimedEventController::AddToEventTime(const ITimedEvent& timedEvent, double seconds) {
    EnsureInstance();
    if (_pEventSystem().IsEventActive(Id(timedEvent)))
        _pEventSystem().AddToEventTime(Id(timedEvent), seconds);
    else
        _pEventSystem().StartEvent(Id(timedEvent), seconds);
}

void TimedEventController::DeductFromEventTime(const ITimedEvent& timedEvent, double seconds) {
    EnsureInstance();
    // The check also keeps an unknown id out of the list, since the system's own method would add
    // an item for it.
    if (_pEventSystem().IsEventActive(Id(timedEvent)))
        _pEventSystem().DeductFromEventTime(Id(timedEvent), seconds);
}

void TimedEventController::RegisterTimedEvent(const ITimedEvent& timedEvent,
                                              DOnComplete onComplete) {
    EnsureInstance();
    _pEventSystem().RegisterEvent(Id(timedEvent), std::move(onComplete));
}

void TimedEventController::UnRegisterTimedEvent(const ITimedEvent& timedEvent) {
    // An unknown id is ignored by the system, so no controller is made for this.
    _pEventSystem().UnRegisterEvent(Id(timedEvent));
}

void TimedEventController::ForceEventFinished(const ITimedEvent& timedEvent) {
    _pEventSystem().ForceEventFinished(Id(timedEvent));
}

void TimedEventController::RemoveTimedEvent(const ITimedEvent& timedEvent) {
    _pEventSystem().RemoveTimedEvent(Id(timedEvent));
}

bool TimedEventController::IsEventActive(const ITimedEvent& timedEvent) {
    return _pEventSystem().IsEventActive(Id(timedEvent));
}

std::vector<TimedEventSystem::EventItem> TimedEventController::GetAllActiveEvents() {
    return _pEventSystem().GetAllActiveEvents();
}

TimeSpan TimedEventController::GetRemaingEventTime(const ITimedEvent& timedEvent) {
    return _pEventSystem().GetEventExpiryDateTime(Id(timedEvent)) - TimedEventSystem::Now();
}

std::string TimedEventController::GetRemainingTimeFormatted(const ITimedEvent& timedEvent) {
    const TimedEventSystem::EventItem* item = _pEventSystem().Find(Id(timedEvent));
    if (!item || item->_hasExpired || !item->_isActive) return "0s";
    // An overdue event without a completion stays active, so the text can be negative: 7 seconds
    // past the expiry gives "-7s".
    const std::string text = TimeSpanFormattedString(GetRemaingEventTime(timedEvent));
    return text.empty() ? "0s" : text;
}

std::string TimedEventController::TimeSpanFormattedString(TimeSpan span) {
    // Parts are tested on the absolute length but printed from the signed span, so a negative span
    // keeps its parts, each with its own minus sign. For 1 day, 2 hours and 5 seconds, "1d " and
    // "2h " are added, zero minutes are skipped, the seconds are left out because there are days,
    // and the last space is cut: "1d 2h".
    const TimeSpan length = span.Duration();
    std::string text;
    if (length.Days() > 0) text += fmt::format("{}{} ", span.Days(), _dayFormattedPostfix);
    if (length.Hours() > 0) text += fmt::format("{}{} ", span.Hours(), _hourFormattedPostfix);
    if (length.Minutes() > 0) text += fmt::format("{}{} ", span.Minutes(), _minFormattedPostfix);
    if (length.Seconds() > 0 && length.Days() == 0)
        text += fmt::format("{}{}", span.Seconds(), _secFormattedPostfix);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    // Reached with no text when the span is shorter than a second.
    return text.empty() ? "0s" : text;
}

TimedEventController::Stats TimedEventController::EditorGetStats() {
    const TimedEventSystem& system = _pEventSystem();
    return Stats{system._pNumEvents(), system._pNumExpiredEvents(), system._pNumActiveEvents()};
}

std::optional<std::string> TimedEventController::EditorGetEventIdByIndex(int index) {
    const TimedEventSystem& system = _pEventSystem();
    // Checked here so that a bad index gives none; GetEventByIndex would throw.
    if (index < 0 || index >= system._pNumEvents()) return std::nullopt;
    return system.GetEventByIndex(index)._id;
}

DateTime TimedEventController::EditorGetEventExpiryByIndex(int index) {
    const TimedEventSystem& system = _pEventSystem();
    // A bad index gives MinValue, the same answer an event with no readable expiry gives.
    if (index < 0 || index >= system._pNumEvents()) return DateTime::MinValue;
    return system.GetEventByIndex(index)._expiryDate;
}

}  // namespace ZarvikEngine

VEMLAK_REGISTER_TYPE(ZarvikEngine::TimedEventController, "TimedEventController",
                     "ZarvikEngine.TimedEventController") {
    type.Base<platform::Behaviour>();
}
