#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace platform {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A scene load that runs over frames.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false, the load stops at 0.9 and the scene is not activated.
    bool allowSceneActivation = true;
    Event<AsyncOperation*>& completed() { return completed_; }
    // True when the scene could not be loaded; it is then done at once.
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    friend class Resources;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    Event<AsyncOperation*> completed_;
};

// The build's scenes (content/scenes/build.json lists them by index) and loading them.
// A scene file is content/scenes/NAME.json.
class SceneManager {
public:
    static int sceneCountInBuildSettings();
    static std::string GetScenePathByBuildIndex(int buildIndex);
    static int GetBuildIndexByName(std::string_view name);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static int sceneCount();
    static Scene GetSceneAt(int index);
    // Makes an empty loaded scene.
    static Scene CreateScene(std::string name);

    // Blocking: done at once outside a frame, at the end of the frame inside one (so the
    // caller's own object is never freed under it). False when the scene is unknown.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Over frames: the file is read in the next frame and the scene built in the one after.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static bool UnloadScene(Scene scene);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene, Scene>& activeSceneChanged();

    // Engine side.
    static void SetInFrame(bool inFrame);
    static void RunPendingLoads();  // the loads queued during the frame
    static void AdvanceAsync();     // one step of each load over frames
    static void Reset();

private:
    static bool LoadNow(const std::string& name, int buildIndex, LoadSceneMode mode,
                        std::string& error);
};

}  // namespace platform
