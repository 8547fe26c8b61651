/*
 * Forwards download calls to one owned WebRequestQueue and re-raises that queue's events as its
 * own. OnInitialise has to run first, since it makes the queue and connects the events; until then
 * calls return -1 or true, or do nothing. From then on Update drives the queue, and request ids
 * pass unchanged from it to this object's listeners.
 */
#include "online/GlobalDownloadQueue.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(GlobalDownloadQueue, "GlobalDownloadQueue", "GlobalDownloadQueue") {
    type.Base<platform::Behaviour>();
    DescribeSceneSingletonFields<GlobalDownloadQueue>(type);
    type.Field("_maxConcurrentDownloads", &GlobalDownloadQueue::_maxConcurrentDownloads);
}

void GlobalDownloadQueue::OnInitialise() {
    _downloadQueue = std::make_unique<ZarvikEngine::WebRequestQueue>(QUEUE_NAME);
    // The handlers capture this, which fits because this object owns the queue. They are attached
    // before a request can reach the queue, so no start or end is missed.
    _downloadQueue->_pOnRequestSent().Add([this](int id) { _onDownloadStarted.Invoke(id); });
    _downloadQueue->_pOnResponseReceived().Add([this](int id) { _onDownloadEnded.Invoke(id); });
    _downloadQueue->_pOnAllResponsesReceived().Add([this] { _onAllDownloadsEnded.Invoke(); });
    _downloadQueue->SetMaxConcurrentDownloads(_maxConcurrentDownloads);
}

bool GlobalDownloadQueue::OnResolveSingletonConflict(GlobalDownloadQueue* newInstance) {
    _maxConcurrentDownloads = newInstance->_maxConcurrentDownloads;
    // The newcomer's whole game object goes, not just this component, so its limit is read first.
    platform::Object::Destroy(newInstance->gameObject());
    return true;
}

void GlobalDownloadQueue::Update() {
    if (_downloadQueue) _downloadQueue->UpdateRequests();
}

int GlobalDownloadQueue::Download(std::shared_ptr<DownloadRequest> request, GroupId groupId) {
    return _downloadQueue ? _downloadQueue->SendRequest(std::move(request), std::move(groupId))
                          : -1;
}

int GlobalDownloadQueue::DownloadNext(std::shared_ptr<DownloadRequest> request, GroupId groupId) {
    return _downloadQueue ? _downloadQueue->SendRequestNext(std::move(request), std::move(groupId))
                          : -1;
}

int GlobalDownloadQueue::DownloadNow(std::shared_ptr<DownloadRequest> request, GroupId groupId) {
    return _downloadQueue ? _downloadQueue->SendRequestNow(std::move(request), std::move(groupId))
                          : -1;
}

void GlobalDownloadQueue::CancelDownload(int id) {
    if (_downloadQueue) _downloadQueue->CancelRequest(id);
}

void GlobalDownloadQueue::CancelDownloads(const GroupId& groupId) {
    if (_downloadQueue) _downloadQueue->CancelRequests(groupId);
}

bool GlobalDownloadQueue::IsAllDownloadsEnded(const GroupId& groupId) const {
    // Without a queue nothing can be pending, so a caller waiting for the end does not hang.
    return _downloadQueue ? _downloadQueue->IsAllResponsesReceived(groupId) : true;
}

void GlobalDownloadQueue::PauseDownloads(bool wantPaused,
                                         const BooleanStateRequests::Source& requester) {
    if (_downloadQueue) _downloadQueue->PauseRequests(wantPaused, requester);
}
