#pragma once

#include <array>
#include <optional>
#include <string>

#include "online/EventData.h"
#include "platform/core/Delegate.h"
#include "platform/core/EnumTable.h"

namespace ZarvikEngine::Analytics {

// How a back-end takes the facade's global event data.
enum class EGlobalDataHandling {
    NONE = 0,     // events arrive with the global data merged in
    SET_ONE = 1,  // each changed pair through SetGlobalData, every pair once at start-up
    SET_ALL = 2,  // the whole set through SetAllGlobalData at start-up and before each event
    REQUEST = 3,  // nothing is delivered; the back-end reads the facade's global data itself
};

// (event id, event data) -> whether the handler took the event.
using DCustomEventHandler =
    platform::Delegate<bool(const std::string& customEventID, const EventData& customEventData)>;

// An analytics back-end: a component on the analytics facade's object or one of its
// children.
class IAnalyticsSystem {
public:
    using DOnComplete = platform::Delegate<void()>;

    virtual ~IAnalyticsSystem() = default;

    virtual std::string _pSystemID() const = 0;
    // Whether the facade initialises it and keeps it in its active list.
    virtual bool _pWantActive() const = 0;
    virtual EGlobalDataHandling _pGlobalDataHandling() const = 0;
    // True: started, and onComplete comes when it is ready (possibly inside this call).
    // False: nothing to wait for.
    virtual bool Initialise(std::optional<bool> hasUserConsent, DOnComplete onComplete) = 0;
    virtual void SetUserConsent(std::optional<bool> hasConsent) = 0;
    // A none value removes the pair.
    virtual void SetGlobalData(const std::string& key, const EventValue& value) = 0;
    virtual void SetAllGlobalData(const EventData& data) = 0;
    // Whether the back-end processed the event.
    virtual bool CustomEvent(const std::string& eventId, const EventData& eventData) = 0;
};

}  // namespace ZarvikEngine::Analytics

template <>
struct platform::EnumTable<ZarvikEngine::Analytics::EGlobalDataHandling> {
    using E = ZarvikEngine::Analytics::EGlobalDataHandling;
    static constexpr std::array<EnumEntry<E>, 4> entries{{{E::NONE, "NONE"},
                                                          {E::SET_ONE, "SET_ONE"},
                                                          {E::SET_ALL, "SET_ALL"},
                                                          {E::REQUEST, "REQUEST"}}};
};
