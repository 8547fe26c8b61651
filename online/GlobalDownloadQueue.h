#pragma once

#include <memory>

#include "foundation/ZarvikSceneSingleton.h"
#include "online/DownloadRequest.h"
#include "online/WebRequestQueue.h"
#include "platform/core/Event.h"

// The app's one shared queue of download requests, a scene singleton (found or made on first
// use through _pInstance) that pumps its queue every frame. Its queue exists from the
// singleton's initialisation on; before that every Download... returns -1 and sends nothing.
class GlobalDownloadQueue : public ZarvikSceneSingleton<GlobalDownloadQueue> {
public:
    using GroupId = ZarvikEngine::WebRequestQueue::GroupId;

    static constexpr const char* LOG_TAG = "[GlobalDownloadQueue] ";
    static constexpr const char* QUEUE_NAME = "GlobalDownloadQueue";

    GlobalDownloadQueue() = default;

    // Designer-set: requests running at once; the queue takes it when it is made.
    int _maxConcurrentDownloads = 1;

    // The request's id, or -1 without a queue.
    int Download(std::shared_ptr<DownloadRequest> request, GroupId groupId = {});
    int DownloadNext(std::shared_ptr<DownloadRequest> request, GroupId groupId = {});
    int DownloadNow(std::shared_ptr<DownloadRequest> request, GroupId groupId = {});
    void CancelDownload(int id);
    void CancelDownloads(const GroupId& groupId = {});
    // True without a queue.
    bool IsAllDownloadsEnded(const GroupId& groupId = {}) const;
    void PauseDownloads(bool wantPaused, const BooleanStateRequests::Source& requester);

    platform::Event<int>& _pOnDownloadStarted() { return _onDownloadStarted; }
    platform::Event<int>& _pOnDownloadEnded() { return _onDownloadEnded; }
    platform::Event<>& _pOnAllDownloadsEnded() { return _onAllDownloadsEnded; }
    ZarvikEngine::WebRequestQueue* _pDownloadQueue() const { return _downloadQueue.get(); }

protected:
    void OnInitialise() override;
    // The existing queue stays; it keeps the newcomer's limit in its field only.
    bool OnResolveSingletonConflict(GlobalDownloadQueue* newInstance) override;
    void Update() override;

private:
    std::unique_ptr<ZarvikEngine::WebRequestQueue> _downloadQueue;
    platform::Event<int> _onDownloadStarted;
    platform::Event<int> _onDownloadEnded;
    platform::Event<> _onAllDownloadsEnded;
};
