/*
 * Turns a list of prioritised requests into one boolean and pushes it to the owner through the
 * setter. Every change to the requests or the default ends in RefreshState, which works out the
 * desired state, compares it with what the getter reports and writes only a difference. The
 * request id fields decide which existing entry a call updates or removes, through FindRequest.
 * The end of the file converts those fields to and from text.
 */
#include "foundation/BooleanStateRequests.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/Debug.h"

namespace {

using ERequestField = BooleanStateRequests::ERequestField;

bool Has(ERequestField fields, ERequestField flag) {
    return (fields & flag) == flag;
}

const char* StateText(bool state) {
    return state ? "True" : "False";
}

constexpr std::array<std::pair<ERequestField, const char*>, 3> kFlagNames{{
    {ERequestField::SOURCE, "SOURCE"},
    {ERequestField::PRIORITY, "PRIORITY"},
    {ERequestField::STATE, "STATE"},
}};

}  // namespace

// A Context's text was copied when the source was made, so the Context itself is not read here. An
// engine object is asked for its current name and shows as "null" once it is gone; anything else
// shows its address.
std::string BooleanStateRequests::Source::ToString() const {
    if (text_) return *text_;
    if (object_.assigned()) return object_ ? object_->name() : "null";
    return address_ ? fmt::format("{}", address_) : "null";
}

BooleanStateRequests::BooleanStateRequests(DSetState setState, DGetState getState,
                                           bool defaultState, ERequestField requestIdFields)
    : _setState(std::move(setState)),
      _getState(std::move(getState)),
      _defaultState(defaultState),
      _requestIdFields(requestIdFields) {
    // Applies the default at once, so the setter may be called during construction. The list is
    // empty at this point, so the overridable ResolveConflict is not reached.
    ResetState();
}

void BooleanStateRequests::RequestState(bool wantRequest, const Source& source, int priority,
                                        bool wantState) {
    if (wantRequest)
        AddStateRequest(source, priority, wantState);
    else
        RemoveStateRequest(source, priority, wantState);
}

void BooleanStateRequests::SetDefaultState(bool defaultState) {
    _defaultState = defaultState;
    RefreshState();
}

void BooleanStateRequests::ResetState() {
    _requests.clear();
    RefreshState();
}

void BooleanStateRequests::ForEachStateRequest(const DRequestAction& action) const {
    if (!action || _requests.empty()) return;
    // Looks the node up by pointer on every step instead of keeping an iterator, which a change to
    // the vector inside the action could invalidate.
    auto successor = [this](const std::shared_ptr<Request>& node) -> std::shared_ptr<Request> {
        auto it = std::find(_requests.begin(), _requests.end(), node);
        if (it == _requests.end() || ++it == _requests.end()) return nullptr;
        return *it;
    };
    std::shared_ptr<Request> node = _requests.front();
    while (node) {
        // Taken before the action, which may change the list. With A, B and C, an action on A that
        // removes A goes on to B, while one that removes B ends the walk before C. A request added
        // during the action on the last one is not visited.
        std::shared_ptr<Request> next = successor(node);
        action(node->_source, node->_priority, node->_state);
        // A request that the action removed leads nowhere, as a removed list node does.
        if (next && std::find(_requests.begin(), _requests.end(), next) == _requests.end()) break;
        node = std::move(next);
    }
}

std::string BooleanStateRequests::DebugInfoText() {
    // Without a getter the default stands in for the applied state.
    bool applied = _getState ? _getState() : _defaultState;
    std::string text = fmt::format("Current State: {}\nDesired State: {}\nRequests:\n",
                                   StateText(applied), StateText(GetDesiredState(false)));
    for (const auto& request : _requests)
        text += fmt::format("{}: {} ({})\n", request->_source.ToString(),
                            StateText(request->_state), request->_priority);
    return text;
}

bool BooleanStateRequests::ResolveConflict(int /*priority*/) {
    return _defaultState;
}

void BooleanStateRequests::AddStateRequest(const Source& source, int priority, bool state) {
    if (!source) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Can not add request with null source!");
        return;
    }
    // A match is updated in place and keeps its position. With the default id fields, a source
    // that asks for true at 0 and then false at 5 has one entry, false at 5; with all three fields
    // as the id it would have two.
    if (Request* found = FindRequest(source, priority, state)) {
        bool changed = false;
        if (!(found->_source == source)) {
            found->_source = source;
            changed = true;
        }
        if (found->_state != state) {
            found->_state = state;
            changed = true;
        }
        if (found->_priority != priority) {
            found->_priority = priority;
            changed = true;
        }
        // An identical repeat changes nothing, so the refresh is skipped.
        if (!changed) return;
    } else {
        _requests.push_back(std::make_shared<Request>(Request{source, priority, state}));
    }
    RefreshState();
}

void BooleanStateRequests::RemoveStateRequest(const Source& source, int priority, bool state) {
    // Only a warning, unlike in AddStateRequest: when SOURCE is not an id field, the search can
    // still find an entry by the other fields.
    if (!source)
        platform::Debug::LogWarning(std::string(LOG_TAG) + "Removing request with null source!");
    // Fields outside the id are ignored: by default the source's request goes whatever priority
    // and state are passed.
    Request* found = FindRequest(source, priority, state);
    if (!found) return;
    std::erase_if(_requests, [found](const auto& r) { return r.get() == found; });
    RefreshState();
}

BooleanStateRequests::Request* BooleanStateRequests::FindRequest(const Source& source, int priority,
                                                                 bool state) {
    // Compares only the fields in the id and returns the first match. With NULL_ nothing is
    // compared, so the first request in the list matches any call.
    for (const auto& request : _requests) {
        if (Has(_requestIdFields, ERequestField::SOURCE) && !(request->_source == source)) continue;
        if (Has(_requestIdFields, ERequestField::PRIORITY) && request->_priority != priority)
            continue;
        if (Has(_requestIdFields, ERequestField::STATE) && request->_state != state) continue;
        return request.get();
    }
    return nullptr;
}

bool BooleanStateRequests::GetDesiredState(bool /*isRefreshing*/) {
    if (_requests.empty()) return _defaultState;
    bool state = _defaultState;
    int top = std::numeric_limits<int>::min();
    bool conflict = false;
    for (const auto& request : _requests) {
        if (request->_priority > top) {
            top = request->_priority;
            state = request->_state;
            // A higher priority makes disagreement below it irrelevant. For true at 0, false at 0
            // and true at 5, the conflict found at 0 is dropped and the result is true.
            conflict = false;
        } else if (request->_priority == top && request->_state != state) {
            conflict = true;
        }
    }
    return conflict ? ResolveConflict(top) : state;
}

// Reports whether the owner's setting matches the requests, without writing it.
bool BooleanStateRequests::CheckState() {
    // Without a way to read or write the setting there is nothing to keep in step.
    if (!_getState || !_setState) return true;
    return _getState() == GetDesiredState(false);
}

void BooleanStateRequests::RefreshState() {
    if (!_getState || !_setState) return;
    bool desired = GetDesiredState(true);
    if (_getState() != desired) _setState(desired);
}

std::string ToString(BooleanStateRequests::ERequestField fields) {
    if (fields == ERequestField::NULL_) return "NULL";
    std::string text;
    int rest = static_cast<int>(fields);
    for (const auto& [flag, name] : kFlagNames) {
        if (!Has(fields, flag)) continue;
        if (!text.empty()) text += ", ";
        text += name;
        rest &= ~static_cast<int>(flag);
    }
    // Bits without a name turn the whole value into a number: 3 gives "SOURCE, PRIORITY", but 9
    // gives "9".
    if (rest != 0) return std::to_string(static_cast<int>(fields));
    return text;
}

// Names are case-sensitive and may come in any order: "SOURCE, STATE" gives 1 | 4 = 5. The numeric
// form that ToString uses for unnamed bits is refused. `out` is written only on success.
bool TryParse(std::string_view text, BooleanStateRequests::ERequestField& out) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
    };
    text = trim(text);
    if (text == "NULL") return out = ERequestField::NULL_, true;
    if (text == "DEFAULT_ID_FIELDS") return out = ERequestField::DEFAULT_ID_FIELDS, true;
    int value = 0;
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        std::string_view part = trim(text.substr(0, comma));
        auto it = std::find_if(kFlagNames.begin(), kFlagNames.end(),
                               [&](const auto& entry) { return part == entry.second; });
        if (it == kFlagNames.end()) return false;
        value |= static_cast<int>(it->first);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    // Every name has a non-zero flag, so zero means the text was empty or only spaces.
    if (value == 0) return false;
    out = static_cast<ERequestField>(value);
    return true;
}
