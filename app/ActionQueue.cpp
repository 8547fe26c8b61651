/*
 * Keeps nodes in a vector with a read position: nodes before it have been taken, nodes from it on
 * still wait. DoActions asks its predicate before each step and lets DoNextAction take one node,
 * and state changes go through SetActionState, which keeps the active count, raises the events and
 * applies the remove policy. Handlers and callbacks may reset or destroy the queue midway, so code
 * that calls out holds its own copy of the _alive flag and tests it before touching members again.
 */
#include "app/ActionQueue.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/SimpleIntegerIdGenerator.h"
#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"

namespace {

// The id generator shared by every queue: ids count up from 0 over the run.
ZarvikEngine::SimpleIntegerIdGenerator& ActionIds() {
    static ZarvikEngine::SimpleIntegerIdGenerator ids;
    // The static initializer runs once, so the reset hook is registered a single time however
    // often ids are asked for.
    static const bool registered = [] {
        StaticResets::Register([] { ids.Reset(); });
        return true;
    }();
    (void)registered;
    return ids;
}

int NewActionId() {
    return ActionIds()._pNew();
}

}  // namespace

const char* ActionQueue::EActionStateName(EActionState value) {
    switch (value) {
        case EActionState::NULL_:
            return "NULL";
        case EActionState::WAITING:
            return "WAITING";
        case EActionState::ACTIVE:
            return "ACTIVE";
        case EActionState::COMPLETE:
            return "COMPLETE";
        case EActionState::CANCELLED:
            return "CANCELLED";
    }
    // Reached only by a value outside the enum, such as a cast integer; an empty string keeps log
    // concatenation valid where null would not.
    return "";
}

const char* ActionQueue::EActionStartName(EActionStart value) {
    switch (value) {
        case EActionStart::LAST:
            return "LAST";
        case EActionStart::NEXT:
            return "NEXT";
        case EActionStart::NOW:
            return "NOW";
    }
    return "";
}

const char* ActionQueue::EActionRemovePolicyName(EActionRemovePolicy value) {
    switch (value) {
        case EActionRemovePolicy::ON_ALL_ENDED:
            return "ON_ALL_ENDED";
        case EActionRemovePolicy::ON_ONE_ENDED:
            return "ON_ONE_ENDED";
        case EActionRemovePolicy::UNMANAGED:
            return "UNMANAGED";
    }
    return "";
}

ActionQueue::ActionQueue() : ActionQueue(std::nullopt) {}

ActionQueue::ActionQueue(std::optional<std::string> name)
    : _name(name ? std::move(*name) : std::string(QUEUE_NAME_DEFAULT)) {
    Reset();
}

ActionQueue::~ActionQueue() {
    *_alive = false;
}

std::string ActionQueue::_pLogTag() const {
    return fmt::format("[ActionQueue:{}] ", _name);
}

// Must run before the list is cleared: a running call may still hold one of these nodes, and
// afterwards the queue could not reach it to mark it.
void ActionQueue::Detach() {
    for (const auto& node : _nodes) node->_isListed = false;
}

// Dropped actions raise no ended event, and a callback that is already running is not stopped.
void ActionQueue::Reset() {
    Detach();
    _nodes.clear();
    _actionGroups.clear();
    _nextNode = 0;
    _numActive = 0;
}

int ActionQueue::AddAction(DAction action, DActionId onActionAdded, bool isAsyncAction,
                           std::optional<std::string> name, GroupId groupId, EActionStart start) {
    // Checked before the id is taken, so a refused action uses none.
    if (!action) return -1;
    auto node = std::make_shared<Node>();
    node->_actionId = NewActionId();
    node->_action = std::move(action);
    node->_isAsync = isAsyncAction;
    node->_name = name ? std::move(*name) : std::string(ACTION_NAME_DEFAULT);
    // Groups hold ids rather than nodes, so they never keep a removed node alive.
    if (!groupId._pIsNone()) _actionGroups[groupId].push_back(node->_actionId);
    SetActionState(node, EActionState::WAITING);
    if (start == EActionStart::LAST) {
        _nodes.push_back(node);
    } else {
        // With two of three nodes taken the position is 2, so the new node lands at index 2 and
        // the old third moves to 3.
        _nodes.insert(_nodes.begin() + static_cast<std::ptrdiff_t>(_nextNode), node);
    }
    const int id = node->_actionId;
    if (onActionAdded) {
        std::shared_ptr<bool> alive = _alive;
        onActionAdded(id);
        if (!*alive) return id;
    }
    // The callback may already have cancelled or run the action, or reset the queue; then there is
    // nothing left to start.
    if (start == EActionStart::NOW && node->_isListed && node->_state == EActionState::WAITING) {
        // The callback may have put another action at the read position; this one still runs
        // now, and the other stays next.
        auto at = std::find(_nodes.begin(), _nodes.end(), node);
        auto index = static_cast<std::size_t>(at - _nodes.begin());
        if (index != _nextNode) {
            _nodes.erase(at);
            if (index < _nextNode) --_nextNode;
            // For example, the node sat at 2 and the callback added a NEXT action, pushing it to
            // 3: it returns to 2 and the other follows at 3.
            _nodes.insert(_nodes.begin() + static_cast<std::ptrdiff_t>(_nextNode), node);
        }
        DoNextAction();
    }
    return id;
}

// The caller must make sure there is a next node, since the index is not checked here.
void ActionQueue::DoNextAction() {
    std::shared_ptr<Node> node = _nodes[_nextNode];
    // Moved on before anything runs, so an action that the callback adds as NEXT lands behind the
    // running one, and a reset inside the callback leaves the position at 0.
    ++_nextNode;
    if (!node) {
        platform::Debug::LogError(_pLogTag() + "Null node!");
        return;
    }
    switch (node->_state) {
        case EActionState::WAITING: {
            std::shared_ptr<bool> alive = _alive;
            SetActionState(node, EActionState::ACTIVE);
            if (!*alive) return;
            // A started handler may have cancelled it already.
            if (node->_state != EActionState::ACTIVE || !node->_action) return;
            // A copy: the callback may end its own action, which clears the stored one.
            DAction action = node->_action;
            action();
            if (!*alive) return;
            // Only an action that is still running completes: one that the callback cancelled
            // or completed has reported its end already.
            if (!node->_isAsync && node->_state == EActionState::ACTIVE)
                SetActionState(node, EActionState::COMPLETE);
            return;
        }
        case EActionState::CANCELLED:
            // Its end was reported when it was cancelled; taking it only moves the read position
            // past it.
            return;
        default:
            platform::Debug::LogError(_pLogTag() +
                                      "Unexpected action state: " + EActionStateName(node->_state));
            return;
    }
}

// The new state and count are written before any event is raised, so handlers that query the queue
// or call back into it see the change as done. Setting the same state again does nothing.
void ActionQueue::SetActionState(const std::shared_ptr<Node>& node, EActionState state) {
    if (node->_state == state) return;
    const EActionState previous = node->_state;
    node->_state = state;
    if (!node->_isListed) {
        // A reset dropped it: it no longer counts or reports, so the new list's count stays
        // true.
        if (state == EActionState::COMPLETE || state == EActionState::CANCELLED)
            node->_action = nullptr;
        return;
    }
    // Only an active node was counted, so cancelling a waiting one leaves the count alone.
    if (previous == EActionState::ACTIVE) --_numActive;
    std::shared_ptr<bool> alive = _alive;
    if (state == EActionState::ACTIVE) {
        ++_numActive;
        _onActionStarted.Invoke(node->_actionId);
        return;
    }
    if (state != EActionState::COMPLETE && state != EActionState::CANCELLED) return;

    node->_action = nullptr;
    _onActionEnded.Invoke(node->_actionId);
    if (!*alive) return;
    // True once every node is taken and none is active. With three nodes taken and one
    // asynchronous action still running, the count goes from 1 to 0 above and the event is raised
    // here.
    if (_pIsAllActionsEnded()) {
        _onAllActionsEnded.Invoke();
        if (!*alive) return;
        // An action added by an all-ended handler is kept; the queue resets when it ends.
        if (_removePolicy == EActionRemovePolicy::ON_ALL_ENDED && _pIsAllActionsEnded()) Reset();
    }
    // A handler above may have reset the queue, in which case the node is no longer in the list.
    if (_removePolicy == EActionRemovePolicy::ON_ONE_ENDED && node->_isListed) {
        auto at = std::find(_nodes.begin(), _nodes.end(), node);
        if (at != _nodes.end()) {
            auto index = static_cast<std::size_t>(at - _nodes.begin());
            // Erasing before the read position shifts later nodes down. With position 3 and the
            // ended node at 1, position 2 still points at the same next node.
            if (index < _nextNode) --_nextNode;
            node->_isListed = false;
            _nodes.erase(at);
        }
    }
}

// A linear search; the returned pointer keeps the node alive even if a handler then removes it
// from the list.
std::shared_ptr<ActionQueue::Node> ActionQueue::FindNode(int actionId) const {
    for (const auto& node : _nodes)
        if (node && node->_actionId == actionId) return node;
    return nullptr;
}

void ActionQueue::DoActions(const DIsNextActionAllowed& isNextActionAllowed) {
    std::shared_ptr<bool> alive = _alive;
    // The predicate is asked only when a next node exists, once per node, which lets the counting
    // version below count inside it. Actions added while the loop runs are taken in the same call
    // if it allows.
    while (_pIsNextAction() && (!isNextActionAllowed || isNextActionAllowed())) {
        // The predicate is outside code too and may have destroyed the queue.
        if (!*alive) return;
        DoNextAction();
        if (!*alive) return;
    }
}

void ActionQueue::DoActions(int maxActions) {
    // Every node taken counts, the skipped cancelled ones included.
    int taken = _numActive;
    DoActions(DIsNextActionAllowed([&taken, maxActions] {
        if (taken >= maxActions) return false;
        ++taken;
        return true;
    }));
}

void ActionQueue::DoActions(double maxSeconds, const DGetSystemSeconds& getSystemSeconds) {
    if (!getSystemSeconds) return;
    const double began = getSystemSeconds();
    // The time is checked between actions, so a long one overruns the limit and the loop stops
    // after it. A maxSeconds of 0 runs nothing.
    DoActions(DIsNextActionAllowed([&] { return getSystemSeconds() - began < maxSeconds; }));
}

void ActionQueue::OnActionComplete(int actionId) {
    std::shared_ptr<Node> node = FindNode(actionId);
    if (!node) {
        platform::Debug::LogWarning(_pLogTag() + "Failed to find action " +
                                    std::to_string(actionId));
        return;
    }
    switch (node->_state) {
        case EActionState::ACTIVE:
            SetActionState(node, EActionState::COMPLETE);
            return;
        case EActionState::CANCELLED:
            // Asynchronous work may still finish after its action was cancelled, so a late report
            // is expected and not logged.
            return;
        default:
            platform::Debug::LogError(_pLogTag() +
                                      "Unexpected action state: " + EActionStateName(node->_state));
            return;
    }
}

// Cancelling an active action does not interrupt its work; it only ends the action for the queue.
// An unknown id is ignored.
void ActionQueue::CancelAction(int actionId) {
    std::shared_ptr<Node> node = FindNode(actionId);
    if (!node) return;
    // An action that has ended stays ended: cancelling it again would report its end twice.
    if (node->_state == EActionState::COMPLETE || node->_state == EActionState::CANCELLED) return;
    SetActionState(node, EActionState::CANCELLED);
}

void ActionQueue::CancelActions(const GroupId& groupId) {
    const std::vector<int>* group = FindActionGroup(groupId);
    if (!group) return;
    // A copy: an ended handler may reset the queue and with it the groups.
    const std::vector<int> ids = *group;
    std::shared_ptr<bool> alive = _alive;
    for (int id : ids) {
        // After a reset by a handler the remaining ids match no node, so these calls do nothing.
        CancelAction(id);
        if (!*alive) return;
    }
}

bool ActionQueue::IsAllActionsEnded(const GroupId& groupId) const {
    if (groupId._pIsNone()) return _pIsAllActionsEnded();
    const std::vector<int>* group = FindActionGroup(groupId);
    if (!group) return true;
    for (int id : *group) {
        std::shared_ptr<Node> node = FindNode(id);
        // An id without a node has left the list and does not hold the group back.
        if (node && node->_state != EActionState::COMPLETE &&
            node->_state != EActionState::CANCELLED)
            return false;
    }
    return true;
}

// The pointer leads into the map and is valid until the next Reset; later additions under the same
// key show through it.
const std::vector<int>* ActionQueue::FindActionGroup(const GroupId& groupId) const {
    auto it = _actionGroups.find(groupId);
    return it == _actionGroups.end() ? nullptr : &it->second;
}
