/*
 * Loads scenes by name through one shared SceneLoader, created at first need. LoadLevel checks the
 * name against the build settings, writes the options onto the loader and starts it; clearing and
 * reloading are LoadLevel calls with fixed options. The completion callback can be held back until
 * the scene's initialisation has finished, and the screen flow's own initialisation can be kept
 * disabled until then. The loader and the list of scene names are kept in resettable statics.
 */
#include "app/DefaultSceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/InitialisationFacade.h"
#include "app/SceneLoader.h"
#include "app/ScreenFlowInit.h"
#include "foundation/BooleanStateRequests.h"
#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace {

struct LoaderState {
    platform::Ref<SceneLoader> instance;
    std::vector<std::string> scenesInBuildSettings;
    // A flag of its own, so that an empty list of scenes also counts as read.
    bool hasReadBuildSettings = false;
};

LoaderState& S() {
    return ResettableStatic<LoaderState>();
}

}  // namespace

const std::vector<std::string>& DefaultSceneLoader::_scenesInBuildSettings() {
    LoaderState& s = S();
    if (!s.hasReadBuildSettings) {
        s.hasReadBuildSettings = true;
        const int count = platform::SceneManager::sceneCountInBuildSettings();
        for (int i = 0; i < count; ++i) {
            const std::string path = platform::SceneManager::GetScenePathByBuildIndex(i);
            // Keeps the bare file name: Scenes/Main.unity becomes Main. Scenes of the same name in
            // different folders cannot be told apart here.
            s.scenesInBuildSettings.push_back(std::filesystem::path(path).stem().string());
        }
    }
    return s.scenesInBuildSettings;
}

bool DefaultSceneLoader::IsInBuildSettings(std::string_view sceneName) {
    const auto& names = _scenesInBuildSettings();
    return std::find(names.begin(), names.end(), sceneName) != names.end();
}

SceneLoader* DefaultSceneLoader::_pInstance() {
    LoaderState& s = S();
    if (SceneLoader* live = s.instance.get()) return live;
    platform::World* world = platform::World::CurrentOrNull();
    // With no world, or one being torn down, no object is created and callers get null.
    if (!world || world->tearingDown()) return nullptr;
    // Kept across scene loads by its own creation hook.
    auto* loader = platform::GameObject::Create(OBJECT_NAME)->AddComponent<SceneLoader>();
    s.instance = platform::Ref(loader);
    return loader;
}

bool DefaultSceneLoader::LoadLevel(const std::optional<std::string>& sceneName, bool isAsync,
                                   bool isAdditive, bool isReload, DOnComplete onComplete,
                                   bool isWaitForSceneInit, bool isIgnoreScreenFlowInit) {
    // The refusals here and below return false without calling onComplete, so a caller has to
    // check the result as well.
    if (!sceneName || sceneName->empty()) {
        platform::Debug::LogError(std::string(LOG_TAG) +
                                  " LoadLevel() - sceneName is null or empty");
        return false;
    }
    if (!IsInBuildSettings(*sceneName)) {
        platform::Debug::LogError(std::string(LOG_TAG) + " LoadLevel() - Scene \"" + *sceneName +
                                  "\" is not in build settings");
        return false;
    }
    SceneLoader* loader = _pInstance();
    if (!loader) return false;
    // The loader is shared, so every option is written on each call; one left out would keep its
    // value from the load before.
    loader->levelName = *sceneName;
    loader->assetbundle = false;
    loader->forceLoadIfAlreadyLoaded = isReload;
    loader->loadAdditively = isAdditive;
    loader->loadAsync = isAsync;

    // The context that disables the screen flow must also be the one that enables it again. Shared
    // ownership keeps it alive inside the callbacks after this function has returned.
    std::shared_ptr<BooleanStateRequests::Context> holder;
    if (isIgnoreScreenFlowInit) {
        holder = std::make_shared<BooleanStateRequests::Context>(OBJECT_NAME);
        ScreenFlowInit::DisableAll(holder.get());
    }
    // Enables the screen flow before telling the caller, so onComplete already finds it released.
    DOnComplete finalStep = [holder, onComplete] {
        if (holder) ScreenFlowInit::ReenableAll(holder.get());
        if (onComplete) onComplete();
    };
    return loader->AttemptLoadLevel([finalStep, isWaitForSceneInit](bool succeeded) {
        // Waits only after a successful load and when an initialisation facade exists. Existence
        // is tested before the instance is asked for.
        if (isWaitForSceneInit && succeeded && InitialisationFacade::_pExists()) {
            InitialisationFacade* facade = InitialisationFacade::_pInstance();
            // An initialisation that has already finished is not waited for; the final step then
            // runs at once.
            if (!facade->_pHasFinished()) {
                facade->_pOnFinished().Add(finalStep);
                return;
            }
        }
        // Runs after a failed load too, or the screen flow would stay disabled. The callback is
        // not told whether the load succeeded.
        finalStep();
    });
}

bool DefaultSceneLoader::ClearScene(bool isAsync, DOnComplete onComplete) {
    // The empty scene passes the same checks as any other, so it must be in the build settings
    // too.
    return LoadLevel(EMPTY_SCENE_NAME, isAsync, false, false, std::move(onComplete), false, false);
}

bool DefaultSceneLoader::ReloadLevel(DOnComplete onComplete, bool isWaitForSceneInit,
                                     bool isIgnoreScreenFlowInit) {
    // The reload flag makes the loader load a scene that is already loaded. If the last name is
    // empty, LoadLevel logs an error and returns false.
    return LoadLevel(SceneLoader::_pLastLoadedSceneName(), true, false, true, std::move(onComplete),
                     isWaitForSceneInit, isIgnoreScreenFlowInit);
}
