/*
 * Reports scene loading from three directions: the engine's scene-loaded event, a coroutine that
 * counts frame ends, and a per-frame search of the live SceneLoaders. Two sets remember which
 * loaders have been reported, so each message appears once per loader rather than every frame.
 */
#include "app/SceneLoadLog.h"

#include <fmt/format.h>

#include "app/SceneLoader.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

VEMLAK_REGISTER_TYPE(SceneLoadLog, "SceneLoadLog", "SceneLoadLog") {
    type.Base<platform::Behaviour>();
}

void SceneLoadLog::Awake() {
    DontDestroyOnLoad(this);
    platform::SceneManager::sceneLoaded().Add(
        platform::Delegate<void(platform::Scene, platform::LoadSceneMode)>(
            this, &SceneLoadLog::OnSceneLoaded));
}

void SceneLoadLog::OnDestroy() {
    // The delegate is built from the same object and method as in Awake, so that it matches the
    // one added there.
    platform::SceneManager::sceneLoaded().Remove(
        platform::Delegate<void(platform::Scene, platform::LoadSceneMode)>(
            this, &SceneLoadLog::OnSceneLoaded));
}

void SceneLoadLog::Start() {
    StartCoroutine(CountFrameEnds());
}

platform::Routine SceneLoadLog::CountFrameEnds() {
    while (true) {
        co_await platform::WaitForEndOfFrame{};
        // Once raised, the flag stays up, so the count runs on from the first load seen. The frame
        // end that first sees the load counts as 1.
        if (!_loadBegan && SceneLoader::_pIsLoadingScene()) _loadBegan = true;
        if (_loadBegan) ++_frameEndsSinceLoadBegan;
    }
}

void SceneLoadLog::OnSceneLoaded(platform::Scene scene, platform::LoadSceneMode mode) {
    platform::Debug::Log(fmt::format(
        "{}frame {}: scene '{}' loaded ({})", LOG_TAG, platform::Time::frameCount(), scene.name(),
        mode == platform::LoadSceneMode::Additive ? "Additive" : "Single"));
}

void SceneLoadLog::Update() {
    for (SceneLoader* loader : platform::World::Current().FindObjectsOfType<SceneLoader>()) {
        // The insert comes second in the condition, so a loader without an engine load is not
        // marked and can still be reported later. Its result is true only the first time.
        if (loader->levelLoader && _reportedLoads.insert(loader).second)
            platform::Debug::Log(fmt::format(
                "{}frame {}: the engine is loading '{}', {} frame ends after the load began",
                LOG_TAG, platform::Time::frameCount(), loader->levelName,
                _frameEndsSinceLoadBegan));
        // Uses its own set, because a loader can have its engine load and its finished job
        // reported in different frames.
        if (loader->_pInitialisationState() == InitialisationState::FINISHED &&
            _reportedJobs.insert(loader).second)
            platform::Debug::Log(fmt::format("{}frame {}: the start-up job of '{}' finished",
                                             LOG_TAG, platform::Time::frameCount(),
                                             loader->gameObject()->name()));
    }
}
