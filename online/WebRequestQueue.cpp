/*
 * Turns each web request into an action whose work is to call Send and which ends when the
 * request's result event reports back with the action's id. The three send methods differ only in
 * the start position they pass to Add. UpdateRequests pumps the action queue with a condition made
 * of the pause and the limit, and the action queue's own events are passed on as this queue's
 * events. Shared and weak pointers let requests and a running pump outlast this object.
 */
#include "online/WebRequestQueue.h"

namespace ZarvikEngine {

// _isPaused is declared ahead of _isPausedRequests, so it already has its value should these
// callbacks run during construction. The handlers below hold a bare this, which is why the
// destructor must clear them.
WebRequestQueue::WebRequestQueue(std::string name)
    : _actionQueue(std::make_shared<ActionQueue>(std::move(name))),
      _isPausedRequests([this](bool paused) { _isPaused = paused; }, [this] { return _isPaused; },
                        false) {
    _actionQueue->_pOnActionStarted().Add([this](int id) { _onRequestSent.Invoke(id); });
    _actionQueue->_pOnActionEnded().Add([this](int id) { _onResponseReceived.Invoke(id); });
    _actionQueue->_pOnAllActionsEnded().Add([this] { _onAllResponsesReceived.Invoke(); });
}

WebRequestQueue::~WebRequestQueue() {
    *_alive = false;
    // Results of running requests may still reach the action queue; nothing of this queue
    // hears them.
    _actionQueue->_pOnActionStarted().Clear();
    _actionQueue->_pOnActionEnded().Clear();
    _actionQueue->_pOnAllActionsEnded().Clear();
}

int WebRequestQueue::SendRequest(std::shared_ptr<IWebRequest> request, GroupId groupId) {
    return Add(std::move(request), std::move(groupId), ActionQueue::EActionStart::LAST);
}

int WebRequestQueue::SendRequestNext(std::shared_ptr<IWebRequest> request, GroupId groupId) {
    return Add(std::move(request), std::move(groupId), ActionQueue::EActionStart::NEXT);
}

int WebRequestQueue::SendRequestNow(std::shared_ptr<IWebRequest> request, GroupId groupId) {
    return Add(std::move(request), std::move(groupId), ActionQueue::EActionStart::NOW);
}

int WebRequestQueue::Add(std::shared_ptr<IWebRequest> request, GroupId groupId,
                         ActionQueue::EActionStart start) {
    // A null request gets -1 and no action.
    if (!request) return -1;
    const std::string name = request->ToString();
    // Weak because the request keeps this subscription while its action keeps the request: a
    // strong pointer would close a ring that holds queue and request alive. A result that comes
    // after the queue is gone finds nothing to lock and is dropped.
    std::weak_ptr<ActionQueue> queue = _actionQueue;
    // Called with the id before a NOW action runs: the request's end always finds its action.
    auto subscribe = [request, queue](int id) {
        request->Add_pOnResult([queue, id] {
            if (auto live = queue.lock()) live->OnActionComplete(id);
        });
    };
    return _actionQueue->AddAction([request] { request->Send(); }, subscribe, true, name,
                                   std::move(groupId), start);
}

void WebRequestQueue::CancelRequest(int id) {
    _actionQueue->CancelAction(id);
}

void WebRequestQueue::CancelRequests(const GroupId& groupId) {
    if (groupId._pIsNone())
        _actionQueue->Reset();
    else
        _actionQueue->CancelActions(groupId);
}

bool WebRequestQueue::IsAllResponsesReceived(const GroupId& groupId) const {
    return _actionQueue->IsAllActionsEnded(groupId);
}

bool WebRequestQueue::CanStartNextRequest() const {
    // With a limit of 2 and one active request, 1 < 2 lets another start. SendRequestNow can push
    // the count to 3; the pump then starts nothing until it falls to 1. A limit of 0 keeps the
    // pump from starting any.
    return _maxConcurrent < 0 || _actionQueue->_pActiveCount() < _maxConcurrent;
}

void WebRequestQueue::UpdateRequests() {
    if (_isPaused) return;
    // Held: a request that ends inside the pump may make an event handler destroy this queue.
    std::shared_ptr<ActionQueue> queue = _actionQueue;
    std::shared_ptr<bool> alive = _alive;
    // alive is captured by value and tested first: once the queue is destroyed, the short circuit
    // keeps the members behind this from being read. The pause is tested again here because a
    // handler may pause the queue during the pump.
    queue->DoActions(ActionQueue::DIsNextActionAllowed(
        [this, alive] { return *alive && !_isPaused && CanStartNextRequest(); }));
}

// Does not touch _isPaused itself; that flag is written by the callback given to _isPausedRequests
// in the constructor.
void WebRequestQueue::PauseRequests(bool wantPaused,
                                    const BooleanStateRequests::Source& requester) {
    _isPausedRequests.RequestState(wantPaused, requester, BooleanStateRequests::DEFAULT_PRIORITY,
                                   true);
}

}  // namespace ZarvikEngine
