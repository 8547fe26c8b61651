/*
 * Loads the scene named by levelName, directly or out of a bundle file, and answers the
 * requester's callback with the outcome. Each attempt takes a new generation number; the
 * coroutines carry theirs along and compare it after waiting, so an attempt overtaken by a newer
 * one can stop without touching the newer one's state. The list of loaded scenes and the loading
 * flag are shared by all loaders. PostLoad is where a load that reached the engine is recorded and
 * answered.
 */
#include "app/SceneLoader.h"

#include <algorithm>
#include <filesystem>

#include "app/SceneBundleSource.h"
#include "foundation/FileHelper.h"
#include "foundation/StaticResets.h"
#include "platform/core/Application.h"
#include "platform/core/AssetBundle.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(SceneLoader, "SceneLoader", "SceneLoader") {
    type.Base<platform::Behaviour>()
        .Field("levelName", &SceneLoader::levelName)
        .Field("assetbundle", &SceneLoader::assetbundle)
        .Field("forceLoadIfAlreadyLoaded", &SceneLoader::forceLoadIfAlreadyLoaded)
        .Field("loadAdditively", &SceneLoader::loadAdditively)
        .Field("loadAsync", &SceneLoader::loadAsync)
        .Field("_isClearResourcesOnLoadComplete", &SceneLoader::_isClearResourcesOnLoadComplete)
        .Field("_keepAcrossScenes", &SceneLoader::_keepAcrossScenes);
}

namespace {

using platform::AssetBundle;
using platform::Ref;
using platform::SceneManager;

// Names are in load order with the latest at the back, which the "last loaded" queries rely on.
struct LoadState {
    std::vector<std::string> loadedSceneNames;
    bool isLoadingScene = false;
};

LoadState& S() {
    return ResettableStatic<LoadState>();
}

// The error_code overload makes an unreadable path count as no file instead of throwing.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

const std::vector<std::string>& SceneLoader::_sLoadedSceneNames() {
    return S().loadedSceneNames;
}

bool SceneLoader::IsSceneLoaded(std::string_view name) {
    const auto& names = S().loadedSceneNames;
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool SceneLoader::IsSceneLoadedLast(std::string_view name) {
    const auto& names = S().loadedSceneNames;
    return !names.empty() && names.back() == name;
}

std::optional<std::string> SceneLoader::_pLastLoadedSceneName() {
    const auto& names = S().loadedSceneNames;
    if (names.empty()) return std::nullopt;
    return names.back();
}

bool SceneLoader::_pIsLoadingScene() {
    return S().isLoadingScene;
}

void SceneLoader::Awake() {
    if (_keepAcrossScenes) DontDestroyOnLoad(this);
}

std::string SceneLoader::_pPackagedBundlePath() const {
    return platform::Application::streamingAssetsPath() + "/" + GetPlatformFolder() + "/" +
           levelName + BUNDLE_EXTENSION;
}

std::string SceneLoader::_pDownloadedBundlePath() const {
    return platform::Application::persistentDataPath() + "/" + GetPlatformFolder() + "/" +
           levelName + BUNDLE_EXTENSION;
}

bool SceneLoader::isLoading() const {
    return levelLoader && !levelLoader->isDone();
}

float SceneLoader::_pLoadingProgress() const {
    return levelLoader ? levelLoader->progress() : 0.0f;
}

// The callback is moved out and the member emptied before the call. A callback may therefore start
// a new attempt and store a new callback without it being lost, and a second CallBack finds
// nothing to call.
void SceneLoader::CallBack(bool succeeded) {
    DOnLoadComplete callback = std::move(_onLoadCompleteAction);
    _onLoadCompleteAction = {};
    if (callback) callback(succeeded);
}

// Returns true when a load was started, not whether the scene is there: an already loaded scene
// answers the callback with true and returns false. The callback can run before this function
// returns.
bool SceneLoader::AttemptLoadLevel(DOnLoadComplete onLoadComplete) {
    _delayFrames = DELAY_FRAMES;
    // Raised before the earlier request is answered with false, so that request's coroutine is
    // already stale by then, and a newer attempt made inside its callback can be noticed below.
    const int generation = ++_generation;
    CallBack(false);
    if (IsStale(generation)) {
        // The earlier request's callback made a newer attempt, which stands.
        if (onLoadComplete) onLoadComplete(false);
        return false;
    }
    _onLoadCompleteAction = std::move(onLoadComplete);
    if (IsSceneLoaded(levelName) && !forceLoadIfAlreadyLoaded) {
        CallBack(true);
        return false;
    }
    if (!assetbundle) {
        // Marks this attempt as the one responsible for lowering the loading flag; it is set
        // before the load because a blocking load finishes inside the call.
        _runningGeneration = generation;
        LoadLevel(nullptr);
        return true;
    }
    if (FileExists(_pPackagedBundlePath()) || FileExists(_pDownloadedBundlePath())) {
        _runningGeneration = generation;
        StartCoroutine(LoadBundleRoutine(generation));
        return true;
    }
    // No later attempt may come to release the callback, so it is answered now.
    CallBack(false);
    return false;
}

void SceneLoader::LoadLevel(AssetBundle* bundle) {
    if (loadAsync)
        StartCoroutine(LoadLevelRoutine(Ref<AssetBundle>(bundle), _generation));
    else
        LoadBlocking(Ref<AssetBundle>(bundle), _generation);
}

platform::Routine SceneLoader::LoadBundleRoutine(int generation) {
    // The packaged file wins when both exist.
    const std::string path =
        FileExists(_pPackagedBundlePath()) ? _pPackagedBundlePath() : _pDownloadedBundlePath();
    std::shared_ptr<SceneBundleSource::IDownload> download =
        SceneBundleSource::Open(FileHelper::AddLocalFileUrlScheme(path));
    if (download) {
        auto ended = [download] { return download->_pHasEnded(); };
        co_await platform::WaitUntil(ended);
    }
    Ref<AssetBundle> bundle(download ? download->_pAssetBundle() : nullptr);
    // A newer attempt may have been made while the bundle was opening.
    if (IsStale(generation)) {
        // Nobody will load from it.
        if (AssetBundle* opened = bundle.get()) opened->Unload(true);
        EndStale(generation);
        co_return;
    }
    if (!bundle) {
        if (_runningGeneration == generation) _runningGeneration = 0;
        // The flag may still be up from an attempt that this one replaced, since EndStale leaves
        // it to the newer attempt.
        S().isLoadingScene = false;
        CallBack(false);
        co_return;
    }
    // A bundle's scene always loads over frames.
    co_await LoadLevelRoutine(bundle, generation);
}

// An overtaken attempt is dropped up to the moment the engine load begins. After that the load
// runs to its end and PostLoad still records the scene.
platform::Routine SceneLoader::LoadLevelRoutine(Ref<AssetBundle> bundle, int generation) {
    S().isLoadingScene = true;
    while (_delayFrames > 0) {
        // _delayFrames belongs to the loader, and a newer attempt refills it. Checking before the
        // decrement keeps an old coroutine from using up the newer attempt's frames.
        if (IsStale(generation)) break;
        --_delayFrames;
        co_await platform::WaitForEndOfFrame{};
    }
    if (IsStale(generation)) {
        if (AssetBundle* opened = bundle.get()) opened->Unload(true);
        EndStale(generation);
        co_return;
    }
    // Copied because the fields can change during the waits below, while PostLoad must record the
    // scene that was actually requested.
    const std::string name = levelName;
    const bool additive = loadAdditively;
    std::shared_ptr<platform::AsyncOperation> op = SceneManager::LoadSceneAsync(
        name, additive ? platform::LoadSceneMode::Additive : platform::LoadSceneMode::Single);
    // Published for isLoading and the progress query; the local op keeps this load's own operation
    // reachable if a newer attempt replaces the member.
    levelLoader = op;
    auto loaded = [op] { return op->isDone(); };
    co_await platform::WaitUntil(loaded);
    if (bundle) {
        co_await platform::WaitForEndOfFrame{};
        if (AssetBundle* opened = bundle.get()) opened->Unload(false);
    }
    if (_isClearResourcesOnLoadComplete && !IsStale(generation)) {
        std::shared_ptr<platform::AsyncOperation> unload =
            platform::Resources::UnloadUnusedAssetsAsync();
        auto unloaded = [unload] { return unload->isDone(); };
        co_await platform::WaitUntil(unloaded);
        // Real time, so that a time scale of 0 cannot hold the load.
        co_await platform::WaitForSecondsRealtime{CLEAR_RESOURCES_WAIT_SECS};
    }
    PostLoad(name, additive, !op->failed(), generation);
    // PostLoad's callback may have started another load, whose operation must not be cleared.
    if (levelLoader == op) levelLoader.reset();
}

// Runs through to PostLoad in one call, so the requester is answered before AttemptLoadLevel
// returns.
void SceneLoader::LoadBlocking(Ref<AssetBundle> bundle, int generation) {
    S().isLoadingScene = true;
    const std::string name = levelName;
    const bool additive = loadAdditively;
    const bool loaded = SceneManager::LoadScene(
        name, additive ? platform::LoadSceneMode::Additive : platform::LoadSceneMode::Single);
    // Inside a frame the engine builds the scene at the frame's end, so the bundle goes after.
    if (bundle) StartCoroutine(UnloadBundleNextFrame(bundle));
    if (_isClearResourcesOnLoadComplete) platform::Resources::UnloadUnusedAssets();
    PostLoad(name, additive, loaded, generation);
}

platform::Routine SceneLoader::UnloadBundleNextFrame(Ref<AssetBundle> bundle) {
    co_await platform::NextFrame{};
    if (AssetBundle* opened = bundle.get()) opened->Unload(false);
}

// Suppose attempt 1 is overtaken by attempt 2. If 2 started a load, the running generation is 2
// and the flag is left for it to lower. If 2 found its scene already loaded, the running
// generation is still 1, and the flag is lowered here.
void SceneLoader::EndStale(int generation) {
    if (_runningGeneration != generation) return;
    _runningGeneration = 0;
    S().isLoadingScene = false;
}

void SceneLoader::PostLoad(const std::string& name, bool additive, bool succeeded, int generation) {
    // Recorded even for a stale attempt, because the engine did load the scene.
    if (succeeded) {
        auto& names = S().loadedSceneNames;
        if (additive) {
            // Removing the name first avoids a duplicate and moves it to the back: loading A
            // additively onto [A, B] gives [B, A], while a single load of C gives [C].
            std::erase(names, name);
            names.push_back(name);
        } else {
            names.assign(1, name);
        }
    }
    if (IsStale(generation)) {
        EndStale(generation);
        return;
    }
    // Cleared before the callback, which may start a new attempt that sets both again.
    _runningGeneration = 0;
    S().isLoadingScene = false;
    CallBack(succeeded);
}

void SceneLoader::OnStartInitialising() {
    // Must come before the attempt: the callback can fire inside it, and setting this afterwards
    // would overwrite FINISHED. A failed load also ends as FINISHED, since the callback ignores
    // its argument.
    _initialisationState = InitialisationState::INITIALISING;
    const bool started =
        AttemptLoadLevel([this](bool) { _initialisationState = InitialisationState::FINISHED; });
    if (!started) _initialisationState = InitialisationState::FINISHED;
}
