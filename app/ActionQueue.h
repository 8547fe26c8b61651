#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Event.h"

// An ordered list of synchronous and asynchronous actions that runs when its owner asks.
// A synchronous action is complete when its callback returns; an asynchronous one stays
// active until the owner reports it complete by id. Ids come from one counter shared by
// every queue, so they are unique over the run. Main thread only.
//
// Callbacks and event handlers may add, cancel, complete or reset while an action runs:
// nodes are held by shared pointer, never by index.
class ActionQueue {
public:
    enum class EActionState { NULL_ = 0, WAITING = 1, ACTIVE = 2, COMPLETE = 3, CANCELLED = 4 };
    enum class EActionStart {
        LAST = 0,  // at the end
        NEXT = 1,  // at the read position: the next to run
        NOW = 2,   // at the read position, and run inside AddAction
    };
    enum class EActionRemovePolicy {
        ON_ALL_ENDED = 0,  // the queue resets when every action has ended
        ON_ONE_ENDED = 1,  // each action leaves the list when it ends
        UNMANAGED = 2,     // nothing leaves the list by itself
    };
    static const char* EActionStateName(EActionState value);
    static const char* EActionStartName(EActionStart value);
    static const char* EActionRemovePolicyName(EActionRemovePolicy value);

    using DAction = platform::Delegate<void()>;
    using DActionId = platform::Delegate<void(int)>;
    using DIsNextActionAllowed = platform::Delegate<bool()>;
    using DGetSystemSeconds = platform::Delegate<double()>;

    // A group key: none, a number, a text or an object's address, compared by value.
    class GroupId {
    public:
        GroupId() = default;
        GroupId(std::nullptr_t) {}
        template <std::integral T>
        requires(!std::same_as<T, bool>) GroupId(T value) : _value(std::int64_t(value)) {}
        GroupId(std::string value) : _value(std::move(value)) {}
        GroupId(const char* value) {
            if (value) _value = std::string(value);
        }
        GroupId(const void* object) {
            if (object) _value = object;
        }

        bool _pIsNone() const { return std::holds_alternative<std::monostate>(_value); }
        friend bool operator==(const GroupId&, const GroupId&) = default;
        friend auto operator<=>(const GroupId&, const GroupId&) = default;

    private:
        std::variant<std::monostate, std::int64_t, std::string, const void*> _value;
    };

    // One action.
    class Node {
    public:
        int _actionId = -1;
        // Cleared when the action ends.
        DAction _action;
        bool _isAsync = false;
        std::string _name;
        EActionState _state = EActionState::NULL_;

    private:
        friend class ActionQueue;
        // Cleared when a reset or the remove policy takes the node out of the list; such a
        // node no longer changes the queue's counts or raises its events.
        bool _isListed = true;
    };

    static constexpr const char* ACTION_NAME_DEFAULT = "unnamed action";
    static constexpr const char* QUEUE_NAME_DEFAULT = "unnamed queue";
    static constexpr const char* LOG_TAG = "[ActionQueue] ";

    ActionQueue();
    // None takes QUEUE_NAME_DEFAULT.
    explicit ActionQueue(std::optional<std::string> name);
    ActionQueue(const ActionQueue&) = delete;
    ActionQueue& operator=(const ActionQueue&) = delete;
    ~ActionQueue();

    // Empties the list and the groups; the policy and the event handlers stay.
    void Reset();
    void SetActionRemovePolicy(EActionRemovePolicy policy) { _removePolicy = policy; }
    EActionRemovePolicy _pRemovePolicy() const { return _removePolicy; }

    // Returns the new id, or -1 (taking no id) when action is none. onActionAdded is called
    // with the id before a NOW action runs.
    int AddAction(DAction action, DActionId onActionAdded = nullptr, bool isAsyncAction = false,
                  std::optional<std::string> name = std::nullopt, GroupId groupId = {},
                  EActionStart start = EActionStart::LAST);

    // Runs actions while there is a next one and the predicate (none: always) allows.
    void DoActions(const DIsNextActionAllowed& isNextActionAllowed);
    // Runs actions until the active ones and those taken now reach maxActions.
    void DoActions(int maxActions);
    // Runs actions while less than maxSeconds has passed since the call began.
    void DoActions(double maxSeconds, const DGetSystemSeconds& getSystemSeconds);

    // Ends an active asynchronous action. A cancelled one is left alone.
    void OnActionComplete(int actionId);
    // Cancels an action that has not ended yet; one that has ended is left alone, so its
    // end is reported once.
    void CancelAction(int actionId);
    void CancelActions(const GroupId& groupId);

    // With no key, _pIsAllActionsEnded. Otherwise whether every action of the group still
    // in the list has ended; an unknown or empty group counts as ended.
    bool IsAllActionsEnded(const GroupId& groupId = {}) const;
    // The ids added under the key, in order of addition; none for an unknown key. Groups are
    // only pruned by a reset, so under ON_ONE_ENDED and UNMANAGED they keep ids of nodes that
    // left the list.
    const std::vector<int>* FindActionGroup(const GroupId& groupId) const;

    bool _pIsNextAction() const { return _nextNode < _nodes.size(); }
    bool _pIsEmpty() const { return _nextNode >= _nodes.size(); }
    bool _pIsAllActionsEnded() const { return _pIsEmpty() && _numActive == 0; }
    int _pTotalCount() const { return static_cast<int>(_nodes.size()); }
    int _pActiveCount() const { return _numActive; }
    const std::string& _pName() const { return _name; }
    std::string _pLogTag() const;

    // Called with the action's id.
    platform::Event<int>& _pOnActionStarted() { return _onActionStarted; }
    platform::Event<int>& _pOnActionEnded() { return _onActionEnded; }
    platform::Event<>& _pOnAllActionsEnded() { return _onAllActionsEnded; }

private:
    void DoNextAction();
    void SetActionState(const std::shared_ptr<Node>& node, EActionState state);
    std::shared_ptr<Node> FindNode(int actionId) const;
    void Detach();

    std::string _name;
    EActionRemovePolicy _removePolicy = EActionRemovePolicy::ON_ALL_ENDED;
    std::vector<std::shared_ptr<Node>> _nodes;
    std::map<GroupId, std::vector<int>> _actionGroups;
    std::size_t _nextNode = 0;
    int _numActive = 0;
    platform::Event<int> _onActionStarted;
    platform::Event<int> _onActionEnded;
    platform::Event<> _onAllActionsEnded;
    // Cleared by the destructor: a callback may destroy the queue that runs it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
