// The app shell's scene loader opens scene bundles through the global download queue with a
// local-only request; the shell sits below this layer, so it gets the opener from here.

#include <memory>
#include <string>

#include "app/SceneBundleSource.h"
#include "online/DownloadRequestPresets.h"
#include "online/GlobalDownloadQueue.h"

namespace {

// Ends with the request's end event, not with its status, which the success steps may still
// revise.
class SceneBundleDownload : public SceneBundleSource::IDownload {
public:
    explicit SceneBundleDownload(std::shared_ptr<DownloadRequest> request)
        : request_(std::move(request)) {}

    bool _pHasEnded() const override { return ended_; }
    platform::AssetBundle* _pAssetBundle() const override {
        return succeeded_ ? request_->_pAssetBundle() : nullptr;
    }

    void End(bool succeeded) {
        ended_ = true;
        succeeded_ = succeeded;
    }

private:
    std::shared_ptr<DownloadRequest> request_;
    bool ended_ = false;
    bool succeeded_ = false;
};

std::shared_ptr<SceneBundleSource::IDownload> OpenSceneBundle(const std::string& fileUrl) {
    GlobalDownloadQueue* queue = GlobalDownloadQueue::_pInstance();
    if (!queue) return nullptr;
    auto request = std::make_shared<DownloadRequest_LocalOnly>();
    request->requestUrl(fileUrl);
    request->SetAssetType(EDownloadAssetType::ASSET_BUNDLE);
    auto download = std::make_shared<SceneBundleDownload>(request);
    std::weak_ptr<SceneBundleDownload> weak = download;
    request->onSuccessCallBack.Add([weak](DownloadRequest&) {
        if (auto live = weak.lock()) live->End(true);
    });
    request->onFailCallback.Add([weak](DownloadRequest&) {
        if (auto live = weak.lock()) live->End(false);
    });
    if (queue->Download(request) < 0) return nullptr;
    return download;
}

[[maybe_unused]] const bool s_openerHandedToAppShell = [] {
    SceneBundleSource::SetOpener(&OpenSceneBundle);
    return true;
}();

}  // namespace
