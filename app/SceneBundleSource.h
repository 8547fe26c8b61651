#pragma once

#include <memory>
#include <string>

#include "platform/core/Delegate.h"

namespace platform {
class AssetBundle;
}

// Opens scene bundle files through the app's download queue. The queue belongs to the online
// layer, which sits above the app shell, so the online layer hands its opener in as its code
// loads. Without an opener nothing opens.
class SceneBundleSource {
public:
    // One bundle being opened; its user polls it once a frame.
    class IDownload {
    public:
        virtual ~IDownload() = default;
        // The download's end event has come, whether it succeeded or not.
        virtual bool _pHasEnded() const = 0;
        // The opened bundle once it has ended well; none otherwise.
        virtual platform::AssetBundle* _pAssetBundle() const = 0;
    };

    // Queues the opening of the bundle at a local file address; none when it cannot be queued.
    using DOpen = platform::Delegate<std::shared_ptr<IDownload>(const std::string& fileUrl)>;

    static void SetOpener(DOpen open);
    static std::shared_ptr<IDownload> Open(const std::string& fileUrl);
};
