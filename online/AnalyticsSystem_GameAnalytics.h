/*
 * Declares design-event naming, a family of static senders and the text table for progression
 * events. The SendDesignEvent overloads pad their arguments to five segments and end in one of two
 * SendDesignEventCore overloads, chosen by whether a float follows; both ignore what they get and
 * answer false. The progression, business and reward-ad senders answer false as well. Only
 * SendCustomEvent can answer true, when the handler set through SetCustomEventHandler does.
 */
#pragma once

#include <array>
#include <optional>
#include <string>

#include "online/AnalyticsSystemBase.h"
#include "platform/core/EnumTable.h"

namespace ZarvikEngine::Analytics {

// A shell for the GameAnalytics service, with its design-event names.
class AnalyticsSystem_GameAnalytics : public AnalyticsSystemBase {
public:
    // The numbers are written out, and each member has its text in the EnumTable specialisation at
    // the end of this file.
    enum class EProgressionEvent { UNDEFINED = 0, START = 1, COMPLETE = 2, FAILED = 3 };
    using Segment = std::optional<std::string>;

    static constexpr const char* LOG_TAG = "[AnalyticsSystem_GameAnalytics] ";
    // Applies to each segment before joining: five full segments and four colons give at most 5 *
    // 16 + 4 = 84 units.
    static constexpr int MAX_DESIGN_EVENT_NAME_SEG_LENGTH = 16;

    // Designer-set.
    bool _setCustomID = false;

    // The handler is shared by the whole class, not held per component; a new one replaces the
    // old.
    static void SetCustomEventHandler(DCustomEventHandler handler);
    // The kept segments (none and empty ones skipped, each cut to 16 UTF-16 units) joined
    // with ":"; none when no segment is kept.
    static std::optional<std::string> GetDesignEventName(const Segment& eventNameSeg1,
                                                         const Segment& eventNameSeg2,
                                                         const Segment& eventNameSeg3,
                                                         const Segment& eventNameSeg4,
                                                         const Segment& eventNameSeg5);
    // Design events of one to five segments, with or without a value: none is sent.
    static bool SendDesignEvent(const Segment& s1) {
        // Each {} becomes an empty optional, that is a segment not given, rather than an empty
        // string.
        return SendDesignEventCore(s1, {}, {}, {}, {});
    }
    // The type of the last argument picks the overload: ("a", "b") is two segments, while ("a",
    // 2.0f) is one segment with a value.
    static bool SendDesignEvent(const Segment& s1, float v) {
        return SendDesignEventCore(s1, {}, {}, {}, {}, v);
    }
    static bool SendDesignEvent(const Segment& s1, const Segment& s2) {
        return SendDesignEventCore(s1, s2, {}, {}, {});
    }
    static bool SendDesignEvent(const Segment& s1, const Segment& s2, float v) {
        return SendDesignEventCore(s1, s2, {}, {}, {}, v);
    }
    static bool SendDesignEvent(const Segment& s1, const Segment& s2, const Segment& s3) {
        return SendDesignEventCore(s1, s2, s3, {}, {});
    }
    static bool SendDesignEvent(const Segment& s1, const Segment& s2, const Segment& s3, float v) {
        return SendDesignEventCore(s1, s2, s3, {}, {}, v);
    }
    static bool SendDesignEvent(const Segment& s1, const Segment& s2, const Segment& s3,
                                const Segment& s4) {
        return SendDesignEventCore(s1, s2, s3, s4, {});
    }
    static bool SendDesignEvent(const Segment& s1, const Segment& s2, const Segment& s3,
                                const Segment& s4, float v) {
        return SendDesignEventCore(s1, s2, s3, s4, {}, v);
    }
    // Five segments is the longest form, matching the five parameters of GetDesignEventName.
    static bool SendDesignEvent(const Segment& s1, const Segment& s2, const Segment& s3,
                                const Segment& s4, const Segment& s5) {
        return SendDesignEventCore(s1, s2, s3, s4, s5);
    }
    static bool SendDesignEvent(const Segment& s1, const Segment& s2, const Segment& s3,
                                const Segment& s4, const Segment& s5, float v) {
        return SendDesignEventCore(s1, s2, s3, s4, s5, v);
    }
    // Common end of the overloads without a value. The parameters are unnamed because nothing is
    // read, and false tells the caller that no event went out.
    static bool SendDesignEventCore(const Segment&, const Segment&, const Segment&, const Segment&,
                                    const Segment&) {
        return false;
    }
    // A separate overload instead of a default value, so an event without a value stays distinct
    // from one whose value is 0.
    static bool SendDesignEventCore(const Segment&, const Segment&, const Segment&, const Segment&,
                                    const Segment&, float) {
        return false;
    }
    // Only the first two arguments are required. The optional int defaults to none, which keeps
    // "not given" apart from 0.
    static bool SendProgressionEvent(EProgressionEvent, const std::string&,
                                     const Segment& = std::nullopt, const Segment& = std::nullopt,
                                     std::optional<int> = std::nullopt) {
        return false;
    }
    static bool SendBusinessEvent(const std::string&, int, const std::string&, const std::string&,
                                  const std::string&) {
        return false;
    }
    static bool SendRewardAdWatchedEvent(const std::string&) { return false; }
    // The handler's answer; false without one. The interface's CustomEvent does not use it.
    static bool SendCustomEvent(const std::string& eventId, const EventData& eventData);

    std::string _pSystemID() const override { return "GameAnalytics"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
};

}  // namespace ZarvikEngine::Analytics

template <>
struct platform::EnumTable<
    ZarvikEngine::Analytics::AnalyticsSystem_GameAnalytics::EProgressionEvent> {
    using E = ZarvikEngine::Analytics::AnalyticsSystem_GameAnalytics::EProgressionEvent;
    // The count is written by hand: a fifth member needs its entry here and a count of 5, as more
    // entries than the count do not compile.
    static constexpr std::array<EnumEntry<E>, 4> entries{{{E::UNDEFINED, "UNDEFINED"},
                                                          {E::START, "START"},
                                                          {E::COMPLETE, "COMPLETE"},
                                                          {E::FAILED, "FAILED"}}};
};
