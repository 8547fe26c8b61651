#pragma once

#include <memory>
#include <string>

#include "app/ActionQueue.h"
#include "foundation/BooleanStateRequests.h"
#include "online/IWebRequest.h"
#include "platform/core/Event.h"

namespace ZarvikEngine {

// Runs web requests in order, at most a set number at a time, on an action queue named after
// this queue. The owner pumps it once a frame. A request's action ends when the request
// raises its result event, however it ended; the queue subscribes before the request can
// start, so a request that ends inside its own Send still ends its action. Cancelling frees
// the request's slot without stopping it; its later result is ignored. Main thread only.
class WebRequestQueue {
public:
    using GroupId = ActionQueue::GroupId;

    static constexpr const char* LOG_TAG = "[WebRequestQueue] ";

    explicit WebRequestQueue(std::string name);
    ~WebRequestQueue();
    WebRequestQueue(const WebRequestQueue&) = delete;
    WebRequestQueue& operator=(const WebRequestQueue&) = delete;

    // A negative limit means none.
    void SetMaxConcurrentDownloads(int maxConcurrent) { _maxConcurrent = maxConcurrent; }
    int _pMaxConcurrent() const { return _maxConcurrent; }

    // Adds at the end; returns the request's id (from the counter all action queues share).
    int SendRequest(std::shared_ptr<IWebRequest> request, GroupId groupId = {});
    // Adds ahead of every waiting request.
    int SendRequestNext(std::shared_ptr<IWebRequest> request, GroupId groupId = {});
    // Adds ahead of every waiting request and starts it at once, whatever the pause and limit.
    int SendRequestNow(std::shared_ptr<IWebRequest> request, GroupId groupId = {});

    void CancelRequest(int id);
    // With no group, forgets every request at once, raising nothing.
    void CancelRequests(const GroupId& groupId = {});
    // A group never used, or empty, counts as received; with no group, nothing waits or runs.
    bool IsAllResponsesReceived(const GroupId& groupId = {}) const;

    // The pump: starts waiting requests while the limit allows, unless paused.
    void UpdateRequests();
    // Adds or removes the requester's pause; paused while any is held. A requester must not
    // be none.
    void PauseRequests(bool wantPaused, const BooleanStateRequests::Source& requester);
    bool _pIsPaused() const { return _isPaused; }

    platform::Event<int>& _pOnRequestSent() { return _onRequestSent; }
    platform::Event<int>& _pOnResponseReceived() { return _onResponseReceived; }
    platform::Event<>& _pOnAllResponsesReceived() { return _onAllResponsesReceived; }
    const ActionQueue& _pActionQueue() const { return *_actionQueue; }

private:
    int Add(std::shared_ptr<IWebRequest> request, GroupId groupId, ActionQueue::EActionStart start);
    bool CanStartNextRequest() const;

    // Shared with the result subscriptions, which may outlive the queue.
    std::shared_ptr<ActionQueue> _actionQueue;
    int _maxConcurrent = 1;
    bool _isPaused = false;
    BooleanStateRequests _isPausedRequests;
    platform::Event<int> _onRequestSent;
    platform::Event<int> _onResponseReceived;
    platform::Event<> _onAllResponsesReceived;
    // Cleared by the destructor: an event handler may destroy the queue during the pump.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ZarvikEngine
