#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/InitialisationProxy.h"
#include "app/InitialisationState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class AssetBundle;
class AsyncOperation;
}  // namespace platform

// Loads one configured scene, blocking or over frames, as the only scene or added to the
// loaded ones, from the build or from a bundle file on the device (packaged in the streaming
// assets, or downloaded into the data folder, under "Android"). Placed on an object with an
// InitialisationProxy it loads its scene as a start-up job. It writes nothing to the log.
//
// Each attempt carries a generation. A routine whose attempt was replaced stops before its
// engine load; one whose engine load already ran records its scene and leaves the loading
// flag and the pending callback to the newer attempt.
class SceneLoader : public platform::Behaviour, public InitialisationProxy::ITarget {
public:
    using DOnLoadComplete = platform::Delegate<void(bool)>;

    static constexpr int DELAY_FRAMES = 2;
    static constexpr float CLEAR_RESOURCES_WAIT_SECS = 0.1f;
    static constexpr const char* BUNDLE_EXTENSION = ".assetbundle";

    SceneLoader() = default;

    // Designer-set.
    std::string levelName;
    bool assetbundle = false;
    bool forceLoadIfAlreadyLoaded = false;
    bool loadAdditively = false;
    bool loadAsync = true;
    bool _isClearResourcesOnLoadComplete = false;
    // A start-up loader that is not kept dies inside its own single load.
    bool _keepAcrossScenes = true;

    // The engine's load while an asynchronous load runs, else none.
    std::shared_ptr<platform::AsyncOperation> levelLoader;
    int _delayFrames = DELAY_FRAMES;
    InitialisationState _initialisationState = InitialisationState::WAITING_TO_START;
    // The pending one-shot callback.
    DOnLoadComplete _onLoadCompleteAction;

    // Scene names in load order, shared by every loader.
    static const std::vector<std::string>& _sLoadedSceneNames();
    static bool IsSceneLoaded(std::string_view name);
    static bool IsSceneLoadedLast(std::string_view name);
    static std::optional<std::string> _pLastLoadedSceneName();
    static bool _pIsLoadingScene();

    // True when a load was started. A callback still pending is called with false first; a
    // scene already loaded (unless forced) calls back true and starts nothing; a bundle scene
    // whose file is missing calls back false and starts nothing.
    bool AttemptLoadLevel(DOnLoadComplete onLoadComplete);
    // Loads over frames when loadAsync, else at once; only the blocking load uses the bundle.
    void LoadLevel(platform::AssetBundle* bundle);

    bool isLoading() const;
    float _pLoadingProgress() const;
    static std::string GetPlatformFolder() { return "Android"; }
    void UpdateLoadingFeedback() {}
    // The bundle files of levelName, packaged and downloaded.
    std::string _pPackagedBundlePath() const;
    std::string _pDownloadedBundlePath() const;

    // InitialisationProxy::ITarget
    InitialisationState _pInitialisationState() const override { return _initialisationState; }
    void _pInitialisationState(InitialisationState value) override { _initialisationState = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initialisationState; }

protected:
    void Awake() override;

private:
    platform::Routine LoadLevelRoutine(platform::Ref<platform::AssetBundle> bundle, int generation);
    platform::Routine LoadBundleRoutine(int generation);
    platform::Routine UnloadBundleNextFrame(platform::Ref<platform::AssetBundle> bundle);
    void LoadBlocking(platform::Ref<platform::AssetBundle> bundle, int generation);
    bool IsStale(int generation) const { return generation != _generation; }
    // A stale routine that ends lowers the loading flag only when no newer load runs.
    void EndStale(int generation);
    void PostLoad(const std::string& name, bool additive, bool succeeded, int generation);
    void CallBack(bool succeeded);

    int _generation = 0;
    // The attempt whose load holds the loading flag; 0 for none.
    int _runningGeneration = 0;
};
