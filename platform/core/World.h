#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace platform {

class Behaviour;
class Component;

// Every live object, the scenes that hold them and their life cycle: creation hooks,
// activation, the per-frame lists and deferred destruction.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running engine. Misuse when none runs.
    static World& Current();
    static World* CurrentOrNull();
    static void SetCurrent(World* world);

    // Scenes.
    SceneData* CreateScene(std::string name, std::string path = {}, int buildIndex = -1);
    SceneData* activeScene() const { return activeScene_; }
    void SetActiveScene(SceneData* scene) { activeScene_ = scene; }
    SceneData* keptScene() const { return keptScene_; }
    SceneData* assetScene() const { return assetScene_; }
    const std::vector<std::unique_ptr<SceneData>>& scenes() const { return scenes_; }
    // Destroys every object of the scene at once and forgets it.
    void UnloadScene(SceneData* scene);
    void MoveToKeptScene(GameObject* go);
    void MoveRootToScene(GameObject* go, SceneData* scene);

    // Objects. While lifecycle is held back (building a scene or a clone), new components
    // get no hooks until ActivateHeld.
    GameObject* CreateGameObject(std::string name, SceneData* scene = nullptr);
    void AttachComponent(GameObject* go, std::unique_ptr<Component> component);
    void HoldLifecycle() { ++holdDepth_; }
    void ReleaseLifecycle() { --holdDepth_; }
    // Runs the creation hooks of a built subtree whose root is active in the hierarchy.
    void ActivateBuilt(GameObject* root);

    void SetActive(GameObject* go, bool value);
    void SetEnabled(Behaviour* behaviour, bool value);
    void Reparent(Transform* child, Transform* parent);

    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    void ProcessDeferredDestroys();
    // At quit: every object of every scene, kept or not. From then on the world is tearing
    // down, and services must not make new objects.
    void DestroyEverything();
    bool tearingDown() const { return tearingDown_; }

    // Assets that are not game objects (text and data assets) live here until destroyed.
    Object* AdoptAsset(std::unique_ptr<Object> asset);

    // Frame phases.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();
    void RunGUI();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool hasFocus);
    void BroadcastQuit();

    // Searches over the active objects of the loaded scenes, in scene and hierarchy order.
    void ForEachObject(const std::function<bool(GameObject*)>& visit, bool includeInactive) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(
            [&](GameObject* go) {
                found = go->GetComponent<T>();
                return found == nullptr;
            },
            includeInactive);
        return found;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject(
            [&](GameObject* go) {
                for (T* t : go->GetComponents<T>()) out.push_back(t);
                return true;
            },
            includeInactive);
        return out;
    }

    // Every game object (templates in asset scenes too) and every asset that is not a game
    // object, in no particular order.
    void ForEachGameObjectAnywhere(const std::function<void(GameObject*)>& visit) const;
    void ForEachAsset(const std::function<void(Object*)>& visit) const;

    std::size_t liveBehaviourCount() const { return live_.size() - liveHoles_; }
    std::size_t objectCount() const { return objects_.size(); }

    // Logs an exception that escaped a hook, with the class that threw it.
    static void ReportHookException(const Object* where, const char* hook, const std::exception* e);

private:
    void Awaken(Behaviour* b);
    void DeliverEnable(Behaviour* b);
    void DeliverDisable(Behaviour* b);
    // Takes a behaviour out of the per-frame list without a hook, before it is freed.
    void DropFromLive(Behaviour* b);
    void ActivateSubtree(GameObject* go);
    void DeactivateSubtree(GameObject* go);
    void RefreshActiveInHierarchy(GameObject* go, bool parentActive);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void DetachFromParentOrScene(GameObject* go);
    void CompactLive();
    template <typename Hook>
    void RunLive(const char* hookName, Hook hook);

    std::vector<std::unique_ptr<SceneData>> scenes_;
    SceneData* activeScene_ = nullptr;
    SceneData* keptScene_ = nullptr;
    SceneData* assetScene_ = nullptr;
    int nextSceneHandle_ = 1;

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
    std::unordered_map<const Object*, std::unique_ptr<Object>> assets_;

    // Enabled behaviours of active objects; holes are null. The started flag sits here too,
    // so a pass touches nothing of a behaviour but its hook.
    struct LiveEntry {
        Behaviour* behaviour;
        bool started;
    };
    std::vector<LiveEntry> live_;
    std::size_t liveHoles_ = 0;
    int liveIterating_ = 0;
    std::vector<Ref<Behaviour>> startQueue_;
    int holdDepth_ = 0;
    bool tearingDown_ = false;

    struct PendingDestroy {
        Ref<Object> object;
        double at;
    };
    std::vector<PendingDestroy> pendingDestroys_;
};

}  // namespace platform
