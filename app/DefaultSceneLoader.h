#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Delegate.h"

class SceneLoader;

// Loads any scene of the build by name through one persistent SceneLoader, on an object
// "DefaultSceneLoader" made on demand. It can wait for the start-up jobs of the new scene
// before it completes, and hold the screen-flow start-up jobs back meanwhile; each request
// holds them under a token of its own, so an earlier request's end never lifts a later
// request's hold.
class DefaultSceneLoader {
public:
    using DOnComplete = platform::Delegate<void()>;

    static constexpr const char* LOG_TAG = "[DefaultSceneLoader]";
    static constexpr const char* OBJECT_NAME = "DefaultSceneLoader";
    static constexpr const char* EMPTY_SCENE_NAME = "Empty";

    // False (logged) for a missing name or one not in the build, and when no load started
    // (the scene is loaded already and no reload was asked for); onComplete runs all the
    // same except after the two errors. It does not learn the result.
    static bool LoadLevel(const std::optional<std::string>& sceneName, bool isAsync,
                          bool isAdditive, bool isReload, DOnComplete onComplete,
                          bool isWaitForSceneInit, bool isIgnoreScreenFlowInit);
    static bool ClearScene(bool isAsync, DOnComplete onComplete);
    // The last loaded scene again, over frames, as the only scene.
    static bool ReloadLevel(DOnComplete onComplete, bool isWaitForSceneInit,
                            bool isIgnoreScreenFlowInit);
    // Exact comparison with the names of the build's scenes.
    static bool IsInBuildSettings(std::string_view sceneName);

    // The persistent loader, made on first use; none while the app shuts down.
    static SceneLoader* _pInstance();
    // The names of the build's scenes in build order, read once.
    static const std::vector<std::string>& _scenesInBuildSettings();
};
