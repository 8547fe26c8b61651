/*
 * Owns the scenes, game objects and assets, and decides when behaviour hooks run. objects_ and
 * assets_ hold their objects keyed by address, while scenes and transforms link them with plain
 * pointers. A behaviour goes from Awaken to DeliverEnable, which gives it a slot in live_ and
 * queues its start; RunStarts marks it started, and the RunLive passes then reach it until
 * DeliverDisable empties the slot. Hooks can call back into the world, so flags change before a
 * hook runs and walks recheck what they hold. While holdDepth_ is above zero, activation changes
 * only flags; ActivateBuilt delivers the hooks.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {
// Not owned. SetCurrent installs it, and a dying world clears it only if it is still the current
// one.
World* g_current = nullptr;

// Calls one hook, logging what escapes it; the caller goes on.
template <typename F>
void Guard(const Object* where, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        World::ReportHookException(where, hook, &e);
    } catch (...) {
        World::ReportHookException(where, hook, nullptr);
    }
}
}  // namespace

World::World() {
    keptScene_ = CreateScene("DontDestroyOnLoad");
    keptScene_->loaded = true;
    keptScene_->keptAcrossLoads = true;
    // The isAsset flag keeps objects of this scene inactive in the hierarchy whatever their
    // activeSelf_ says, so activation gives them no hooks.
    assetScene_ = CreateScene("Assets");
    assetScene_->isAsset = true;
}

World::~World() {
    if (g_current == this) g_current = nullptr;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("No engine is running");
    return *g_current;
}
World* World::CurrentOrNull() {
    return g_current;
}
void World::SetCurrent(World* world) {
    g_current = world;
}

void World::ReportHookException(const Object* where, const char* hook, const std::exception* e) {
    // For a type named Door whose Update throws "bad", the text is "Door.Update: bad"; without an
    // object it starts with "?".
    std::string text = where ? where->TypeName() : std::string("?");
    text += '.';
    text += hook;
    text += ": ";
    text += e ? e->what() : "unknown exception";
    Debug::Write(LogType::Exception, text, where);
}

// ---------------------------------------------------------------- scenes

SceneData* World::CreateScene(std::string name, std::string path, int buildIndex) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = nextSceneHandle_++;
    scene->name = std::move(name);
    scene->path = std::move(path);
    scene->buildIndex = buildIndex;
    // The address stays valid while scenes_ grows, because the vector moves the unique_ptr and not
    // the scene itself.
    SceneData* raw = scene.get();
    scenes_.push_back(std::move(scene));
    return raw;
}

void World::UnloadScene(SceneData* scene) {
    if (!scene || scene == keptScene_ || scene == assetScene_) return;
    // Destroy hooks may destroy other roots, or make new objects in this scene.
    scene->unloading = true;
    for (;;) {
        std::vector<Ref<GameObject>> roots;
        // A root already being destroyed stays in the list until it is detached, and
        // DestroyImmediate ignores it. Counting it here would keep this loop from ever ending when
        // a destroy hook unloads the scene.
        for (GameObject* root : scene->roots)
            if (!root->destroying_) roots.emplace_back(root);
        if (roots.empty()) break;
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyImmediate(it->get());
    }
    scene->loaded = false;
    if (activeScene_ == scene) activeScene_ = nullptr;
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == scene; });
    if (!activeScene_) {
        // There is no break, so the last loaded ordinary scene in creation order becomes the
        // active one.
        for (const auto& s : scenes_)
            if (s->loaded && !s->keptAcrossLoads && !s->isAsset) activeScene_ = s.get();
    }
}

void World::MoveRootToScene(GameObject* go, SceneData* scene) {
    // Only a root can change scene this way; a child follows its root.
    if (!go || go->transform()->parent() || go->scene_ == scene) return;
    if (go->scene_) std::erase(go->scene_->roots, go);
    scene->roots.push_back(go);
    std::vector<GameObject*> subtree;
    go->CollectSubtree(subtree, true);
    for (GameObject* g : subtree) g->scene_ = scene;
}

void World::MoveToKeptScene(GameObject* go) {
    if (!go) return;
    GameObject* root = go->transform()->root()->gameObject();
    if (root->scene_ == assetScene_) return;
    MoveRootToScene(root, keptScene_);
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, SceneData* scene) {
    if (!scene) scene = activeScene_ ? activeScene_ : keptScene_;
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->Object::name(std::move(name));
    go->scene_ = scene;
    objects_.emplace(go, std::move(owned));
    // The Transform goes in directly as the first component, since AttachComponent refuses one.
    auto transform = std::unique_ptr<Transform>(new Transform());
    go->transform_ = transform.get();
    transform->gameObject_ = go;
    go->components_.push_back(std::move(transform));
    scene->roots.push_back(go);
    // A new object is a root, so its scene alone decides whether it is active. No hook is due, as
    // it has no behaviours yet.
    go->activeInHierarchy_ = !scene->isAsset;
    return go;
}

void World::AttachComponent(GameObject* go, std::unique_ptr<Component> component) {
    if (!go) throw std::invalid_argument("AddComponent needs an object");
    if (dynamic_cast<Transform*>(component.get()))
        throw std::invalid_argument("An object has exactly one Transform");
    Component* c = component.get();
    c->gameObject_ = go;
    go->components_.push_back(std::move(component));
    auto* b = dynamic_cast<Behaviour*>(c);
    // On an inactive or held object the component is only stored. ActivateSubtree finds it there
    // later and runs Awake and OnEnable then.
    if (!b || holdDepth_ > 0 || !go->activeInHierarchy_ || go->destroying_) return;
    // Awake may destroy the object, or this very component.
    Ref<Behaviour> alive(b);
    // Awake does not depend on enabled_; a disabled behaviour on an active object is awoken too,
    // and only its OnEnable waits.
    Awaken(b);
    // Awake may have switched the behaviour off and on again, in which case SetEnabled has already
    // delivered OnEnable. The enableDelivered_ test prevents a second one.
    if (alive && b->enabled_ && go->activeInHierarchy_ && !b->enableDelivered_) DeliverEnable(b);
}

// Does not look at holdDepth_, unlike the other activation paths. Behaviours already awake and
// enabled are passed over, so a second call repeats no hook for them.
void World::ActivateBuilt(GameObject* root) {
    if (root && root->activeInHierarchy_) ActivateSubtree(root);
}

Object* World::AdoptAsset(std::unique_ptr<Object> asset) {
    Object* raw = asset.get();
    // Stored before OnEnable runs, so the hook already finds the asset among those the world owns.
    assets_.emplace(raw, std::move(asset));
    if (auto* data = dynamic_cast<DataAsset*>(raw))
        Guard(data, "OnEnable", [&] { data->OnEnable(); });
    return raw;
}

// ---------------------------------------------------------------- life cycle

void World::Awaken(Behaviour* b) {
    if (b->awoken_) return;
    // Set before the hook, so an Awake that deactivates and reactivates its own object is not
    // entered a second time.
    b->awoken_ = true;
    Guard(b, "Awake", [&] { b->Awake(); });
}

void World::DeliverEnable(Behaviour* b) {
    // A dying object takes no new live entries: it is freed without another disable.
    if (b->gameObject_ && b->gameObject_->destroying_) return;
    // The slot and flags are in place before OnEnable, so a hook that disables its own behaviour
    // goes through DeliverDisable and leaves the list properly.
    b->enableDelivered_ = true;
    b->updateSlot_ = static_cast<int>(live_.size());
    // The entry copies started_: a behaviour enabled again after its start gets updates at once, a
    // new one only after RunStarts.
    live_.push_back({b, b->started_});
    // Enabling, disabling and enabling again before RunStarts still leaves one queue entry,
    // because startQueued_ stays set until that entry is taken.
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.emplace_back(b);
    }
    Guard(b, "OnEnable", [&] { b->OnEnable(); });
}

void World::DeliverDisable(Behaviour* b) {
    if (!b->enableDelivered_) return;
    b->enableDelivered_ = false;
    if (b->updateSlot_ >= 0) {
        // The slot is emptied rather than erased, so the updateSlot_ of other behaviours and the
        // index of a running pass stay right. CompactLive closes the gap later.
        live_[b->updateSlot_] = {nullptr, false};
        ++liveHoles_;
        b->updateSlot_ = -1;
    }
    Guard(b, "OnDisable", [&] { b->OnDisable(); });
}

// The same bookkeeping as DeliverDisable without the hook, for behaviours about to be freed; live_
// must not keep a pointer to them.
void World::DropFromLive(Behaviour* b) {
    b->enableDelivered_ = false;
    if (b->updateSlot_ >= 0) {
        live_[b->updateSlot_] = {nullptr, false};
        ++liveHoles_;
        b->updateSlot_ = -1;
    }
}

namespace {
// Hooks may destroy, add or move objects and components while a subtree is walked, so walks
// go over references that read as none once their object is gone.
std::vector<Ref<GameObject>> SubtreeRefs(GameObject* root) {
    std::vector<GameObject*> raw;
    // Inactive objects are included because DeactivateSubtree walks after the flags were
    // refreshed, when the whole subtree already reads as inactive.
    root->CollectSubtree(raw, true);
    return std::vector<Ref<GameObject>>(raw.begin(), raw.end());
}
std::vector<Ref<Behaviour>> BehaviourRefs(const GameObject* go) {
    std::vector<Ref<Behaviour>> out;
    for (const auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
    return out;
}
}  // namespace

// Runs Awake and OnEnable on every object of the subtree that is now active, object by
// object, each object's components in order.
void World::ActivateSubtree(GameObject* root) {
    for (const auto& goRef : SubtreeRefs(root)) {
        GameObject* go = goRef.get();
        if (!go || !go->activeInHierarchy_ || go->destroying_) continue;
        for (const auto& ref : BehaviourRefs(go)) {
            Behaviour* b = ref.get();
            // goRef is tested before go is read, since a hook of an earlier component may have
            // destroyed the object. It may also have deactivated it, which ends activation for the
            // remaining components.
            if (!b || !goRef || !go->activeInHierarchy_) continue;
            Awaken(b);
            if (ref && b->enabled_ && go->activeInHierarchy_ && !b->enableDelivered_)
                DeliverEnable(b);
        }
    }
}

void World::DeactivateSubtree(GameObject* root) {
    for (const auto& goRef : SubtreeRefs(root)) {
        if (!goRef) continue;
        for (const auto& ref : BehaviourRefs(goRef.get())) {
            if (Behaviour* b = ref.get()) DeliverDisable(b);
            // The reference is read again because OnDisable may have destroyed the behaviour.
            // Routines stop here even for a disabled behaviour, whereas SetEnabled(false) leaves
            // them running.
            if (Behaviour* b = ref.get(); b && b->routineCount_ > 0)
                RoutineScheduler::Instance().StopAll(b);
        }
    }
}

// Recomputes the cached flag from the top down and runs no hooks; callers compare the flag before
// and after to decide which are due.
void World::RefreshActiveInHierarchy(GameObject* go, bool parentActive) {
    go->activeInHierarchy_ = parentActive && go->activeSelf_ && go->scene_ && !go->scene_->isAsset;
    for (Transform* child : go->transform_->children_)
        RefreshActiveInHierarchy(child->gameObject(), go->activeInHierarchy_);
}

void World::SetActive(GameObject* go, bool value) {
    if (go->activeSelf_ == value) return;
    Transform* parent = go->transform_->parent_;
    bool parentActive =
        parent ? parent->gameObject()->activeInHierarchy_ : (go->scene_ && !go->scene_->isAsset);
    bool before = go->activeInHierarchy_;
    go->activeSelf_ = value;
    if (!value && before) {
        // Hooks see the object already inactive, as they do in the engine.
        RefreshActiveInHierarchy(go, parentActive);
        // The subtree's behaviours still think they are enabled; disable them now.
        DeactivateSubtree(go);
        return;
    }
    // With an inactive parent, turning a child on sets its activeSelf_ but leaves
    // activeInHierarchy_ false, so its hooks wait until the parent is turned on.
    RefreshActiveInHierarchy(go, parentActive);
    if (!before && go->activeInHierarchy_ && holdDepth_ == 0) ActivateSubtree(go);
}

void World::SetEnabled(Behaviour* b, bool value) {
    if (b->enabled_ == value) return;
    b->enabled_ = value;
    GameObject* go = b->gameObject();
    // Only the flag changes here; ActivateSubtree reads enabled_ when the object becomes active or
    // is released from the hold.
    if (!go || !go->activeInHierarchy_ || holdDepth_ > 0) return;
    if (value) {
        Awaken(b);
        if (b->enabled_ && go->activeInHierarchy_ && !b->enableDelivered_) DeliverEnable(b);
    } else {
        DeliverDisable(b);
    }
}

void World::Reparent(Transform* child, Transform* parent) {
    GameObject* go = child->gameObject();
    // A dying tree is freed as it was collected; moving into or out of it would leave a
    // parent or root list pointing at freed objects.
    if (go->destroying_ || (parent && parent->gameObject()->destroying_)) {
        Debug::LogError("Cannot change the parent of a game object that is being destroyed.", go);
        return;
    }
    if (child->parent_) {
        std::erase(child->parent_->children_, child);
    } else if (go->scene_) {
        std::erase(go->scene_->roots, go);
    }
    child->parent_ = parent;
    // An object moved to the top level stays in its current scene; under a parent it takes the
    // parent's scene, and so does its whole subtree below.
    SceneData* scene = parent ? parent->gameObject()->scene_ : go->scene_;
    if (parent) {
        parent->children_.push_back(child);
    } else if (scene) {
        scene->roots.push_back(go);
    }
    std::vector<GameObject*> subtree;
    go->CollectSubtree(subtree, true);
    for (GameObject* g : subtree) g->scene_ = scene;

    // Hooks run only when the effective state flips. An active object moved under an inactive
    // parent goes from true to false and is disabled; between two active parents nothing is
    // delivered.
    bool before = go->activeInHierarchy_;
    bool parentActive =
        parent ? parent->gameObject()->activeInHierarchy_ : (scene && !scene->isAsset);
    RefreshActiveInHierarchy(go, parentActive);
    if (holdDepth_ > 0) return;
    if (before && !go->activeInHierarchy_) DeactivateSubtree(go);
    if (!before && go->activeInHierarchy_) ActivateSubtree(go);
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    double at = Time::timeAsDouble() + std::max(0.0f, delay);
    // Nothing is destroyed yet. At time 10 a delay of 2.5 gives 12.5, while a zero or negative
    // delay is stored as -1, which is due at the next ProcessDeferredDestroys.
    pendingDestroys_.push_back({Ref<Object>(object), delay > 0 ? at : -1.0});
}

void World::ProcessDeferredDestroys() {
    if (pendingDestroys_.empty()) return;
    double now = Time::timeAsDouble();
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroys_) {
        if (p.at <= now)
            due.push_back(std::move(p));
        else
            later.push_back(std::move(p));
    }
    // The list is replaced before anything is destroyed, so a Destroy called from a hook lands in
    // the new list and waits for the next call, even without a delay.
    pendingDestroys_ = std::move(later);
    for (auto& p : due)
        if (Object* o = p.object.get()) DestroyImmediate(o);
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // A hook that destroys its own object, or another one in the same dying subtree, ends here
        // without effect.
        if (!go->destroying_) DestroyGameObjectNow(go);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError(
                "Destroying the transform component is not permitted; destroy "
                "the game object instead.",
                c);
            return;
        }
        DestroyComponentNow(c);
        return;
    }
    auto it = assets_.find(object);
    if (it != assets_.end()) {
        // Taken out of the map before the hook, so destroying the asset again from OnDestroy finds
        // nothing, yet it stays alive until owned goes out of scope.
        auto owned = std::move(it->second);
        assets_.erase(it);
        if (auto* data = dynamic_cast<DataAsset*>(owned.get()))
            Guard(data, "OnDestroy", [&] { data->OnDestroy(); });
        owned->MarkDead();
    }
}

void World::DetachFromParentOrScene(GameObject* go) {
    Transform* t = go->transform_;
    if (t->parent_) {
        std::erase(t->parent_->children_, t);
        t->parent_ = nullptr;
    } else if (go->scene_) {
        std::erase(go->scene_->roots, go);
    }
}

void World::DestroyGameObjectNow(GameObject* root) {
    std::vector<GameObject*> subtree;
    root->CollectSubtree(subtree, true);
    // The whole subtree is marked before the first hook, so that no hook can enable, reparent or
    // destroy a part of it while the raw pointers in subtree are in use.
    for (GameObject* go : subtree) go->destroying_ = true;
    // Disable hooks first (for everything that was live), then destroy hooks. The objects
    // themselves stay (marked destroying, so not reparented or destroyed again), but hooks
    // may add or remove components.
    for (GameObject* go : subtree)
        for (const auto& ref : BehaviourRefs(go))
            if (Behaviour* b = ref.get()) DeliverDisable(b);
    for (GameObject* go : subtree) {
        for (const auto& ref : BehaviourRefs(go)) {
            Behaviour* b = ref.get();
            if (!b) continue;
            if (b->routineCount_ > 0) RoutineScheduler::Instance().StopAll(b);
            DelayedCalls::Instance().CancelAll(b);
            // A behaviour that was never awoken, such as one on an object that was never active,
            // gets no OnDestroy.
            if (b->awoken_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    // Only the root is unlinked; the links inside the subtree go away with its objects.
    DetachFromParentOrScene(root);
    // Free children before parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        for (auto& c : go->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                DropFromLive(b);
                // Cancels again because a destroy hook may have scheduled a call after the first
                // CancelAll.
                DelayedCalls::Instance().CancelAll(b);
            }
            c->MarkDead();
        }
        go->MarkDead();
        auto found = objects_.find(go);
        if (found != objects_.end()) {
            // The entry leaves objects_ before the object is freed, so the map holds no key for it
            // while its destructor runs.
            auto owned = std::move(found->second);
            objects_.erase(found);
            owned.reset();
        }
    }
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        DeliverDisable(b);
        if (b->routineCount_ > 0) RoutineScheduler::Instance().StopAll(b);
        DelayedCalls::Instance().CancelAll(b);
        if (b->awoken_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
        // Hooks may have enabled it again; it must not stay in the per-frame list.
        DropFromLive(b);
    }
    if (!go) return;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    // Moved out of the list first, so the component still exists when MarkDead is called and is
    // freed only on return.
    auto owned = std::move(*it);
    list.erase(it);
    owned->MarkDead();
}

void World::DestroyEverything() {
    tearingDown_ = true;
    // Everything goes below, so waiting destroys have nothing left to do.
    pendingDestroys_.clear();
    for (const auto& scene : scenes_) {
        std::vector<Ref<GameObject>> roots(scene->roots.begin(), scene->roots.end());
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyImmediate(it->get());
    }
    while (!assets_.empty()) DestroyImmediate(const_cast<Object*>(assets_.begin()->first));
    CompactLive();
}

// ---------------------------------------------------------------- frame phases

void World::CompactLive() {
    // During a pass the holes must stay, since moving entries would make RunLive skip or repeat
    // behaviours. The outermost pass compacts before it starts counting.
    if (liveHoles_ == 0 || liveIterating_ > 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < live_.size(); ++r) {
        if (Behaviour* b = live_[r].behaviour) {
            // Live entries slide down in order and take their new index: A, hole, C becomes A in
            // slot 0 and C in slot 1, with size 2.
            b->updateSlot_ = static_cast<int>(w);
            live_[w++] = live_[r];
        }
    }
    live_.resize(w);
    liveHoles_ = 0;
}

void World::RunStarts() {
    // Starts queued by these starts run too, before anyone's first update.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].get();
        if (!b) continue;
        // Cleared even when the start is skipped below, so a behaviour that is disabled now can be
        // queued again by its next DeliverEnable.
        b->startQueued_ = false;
        if (b->started_ || !b->enableDelivered_) continue;
        b->started_ = true;
        // Mirrors started_ into the live entry, which is what RunLive tests; without this the
        // behaviour would get no updates until enabled again.
        if (b->updateSlot_ >= 0) live_[b->updateSlot_].started = true;
        Guard(b, "Start", [&] { b->Start(); });
    }
    startQueue_.clear();
    // A behaviour disabled before its start got it queued again when re-enabled.
}

template <typename Hook>
void World::RunLive(const char* hookName, Hook hook) {
    CompactLive();
    ++liveIterating_;
    // One try around the whole pass keeps the common path free of per-call handlers.
    std::size_t i = 0;
    // The size is read afresh each time, so a started behaviour enabled during the pass is
    // appended and still reached in it. After an exception the loop re-enters the try at the
    // following entry.
    while (i < live_.size()) {
        try {
            for (; i < live_.size(); ++i) {
                const LiveEntry& entry = live_[i];
                // Holes carry started as false, so the null behaviour in them is never passed to
                // the hook.
                if (entry.started) hook(entry.behaviour);
            }
        } catch (const std::exception& e) {
            // If the hook disabled its behaviour before throwing, the slot is already empty and
            // the report names "?" as the type.
            ReportHookException(live_[i].behaviour, hookName, &e);
            ++i;
        } catch (...) {
            ReportHookException(live_[i].behaviour, hookName, nullptr);
            ++i;
        }
    }
    --liveIterating_;
}

void World::RunUpdates() {
    RunLive("Update", [](Behaviour* b) { b->Update(); });
}
void World::RunLateUpdates() {
    RunLive("LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
}
void World::RunFixedUpdates() {
    RunLive("FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
}
void World::RunGUI() {
    RunLive("OnGUI", [](Behaviour* b) { b->OnGUI(); });
}

// Goes through RunLive, so a behaviour whose Start is still queued does not hear it.
void World::BroadcastPause(bool paused) {
    RunLive("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool hasFocus) {
    RunLive("OnApplicationFocus", [hasFocus](Behaviour* b) { b->OnApplicationFocus(hasFocus); });
}

void World::BroadcastQuit() {
    // Every live behaviour hears the quit, started or not.
    CompactLive();
    // RunLive would pass over behaviours not yet started, hence this separate walk. The references
    // let a quit hook destroy other behaviours, which are then skipped.
    std::vector<Ref<Behaviour>> snapshot;
    for (const LiveEntry& entry : live_)
        if (entry.behaviour) snapshot.emplace_back(entry.behaviour);
    for (const auto& ref : snapshot)
        if (Behaviour* b = ref.get())
            Guard(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
}

// ---------------------------------------------------------------- searches

void World::ForEachObject(const std::function<bool(GameObject*)>& visit,
                          bool includeInactive) const {
    std::vector<GameObject*> subtree;
    for (const auto& scene : scenes_) {
        // The kept scene is marked loaded, so its objects are searched too.
        if (!scene->loaded || scene->isAsset) continue;
        // A copy, so a visitor that moves a root elsewhere does not disturb the loop. A visitor
        // returning false ends the search over all scenes.
        auto roots = scene->roots;
        for (GameObject* root : roots) {
            subtree.clear();
            root->CollectSubtree(subtree, includeInactive);
            for (GameObject* go : subtree)
                if (!visit(go)) return;
        }
    }
}

// Covers inactive objects and those in the asset scene as well. The visitor must not create or
// destroy game objects, as objects_ is being iterated.
void World::ForEachGameObjectAnywhere(const std::function<void(GameObject*)>& visit) const {
    for (const auto& [key, go] : objects_) visit(go.get());
}

// The same rule holds here: adopting or destroying an asset from the visitor would change the map
// under the loop.
void World::ForEachAsset(const std::function<void(Object*)>& visit) const {
    for (const auto& [key, asset] : assets_) visit(asset.get());
}

}  // namespace platform
