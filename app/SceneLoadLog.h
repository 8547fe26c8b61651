#pragma once

#include <set>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

class SceneLoader;

// For content that shows its loading order in a headless run's log: with the frame number,
// each scene the engine loads, when a SceneLoader's engine load is under way (with the frame
// ends since a load began), and when a SceneLoader's start-up job has finished. Kept across
// scene loads. Lines begin with "[SceneLoadLog] ".
class SceneLoadLog : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[SceneLoadLog] ";

    SceneLoadLog() = default;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(platform::Scene scene, platform::LoadSceneMode mode);
    platform::Routine CountFrameEnds();

    bool _loadBegan = false;
    int _frameEndsSinceLoadBegan = 0;
    std::set<const SceneLoader*> _reportedLoads;
    std::set<const SceneLoader*> _reportedJobs;
};
