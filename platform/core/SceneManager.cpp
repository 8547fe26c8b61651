/*
 * Finds scenes by name, in loaded bundles or in the build list, and loads and unloads them while
 * telling listeners. All loads end in LoadNow; they differ in when they get there. A blocking
 * request runs at once, or waits for RunPendingLoads if it is made while SetInFrame(true) holds,
 * and an async one is moved along by AdvanceAsync. Queues, events and the cached build list live
 * in one process-wide State, which Reset empties.
 */
#include "platform/core/SceneManager.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/AssetBundle.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// A load whose name was resolved when it was requested. The bundle itself is not kept, only
// buildIndex -1 to mark it, so it is looked up again when the load runs.
struct PendingLoad {
    std::string name;
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // none for a blocking load
    // 0 until AdvanceAsync first visits the entry, then 1 while it waits to be activated.
    int step = 0;
};

struct State {
    bool inFrame = false;
    std::vector<PendingLoad> blocking;
    std::vector<PendingLoad> async;
    Event<Scene, LoadSceneMode> loaded;
    Event<Scene> unloaded;
    Event<Scene, Scene> activeChanged;
    std::vector<std::string> buildList;
    bool buildListRead = false;
};

// Created on first use, so it does not depend on the order in which static objects are
// initialized.
State& S() {
    static State state;
    return state;
}

std::filesystem::path ScenesFolder() {
    return Application::contentRoot() / "scenes";
}

std::filesystem::path BuildListFile() {
    return ScenesFolder() / "build.json";
}

const std::vector<std::string>& BuildList() {
    State& s = S();
    if (s.buildListRead) return s.buildList;
    // Set before reading, so a missing or malformed file is tried and reported once, not on each
    // call; Reset allows another try.
    s.buildListRead = true;
    std::ifstream in(BuildListFile());
    if (!in) return s.buildList;
    // The last argument turns parse exceptions off; a syntax error gives a discarded value, tested
    // below.
    auto doc = SceneFile::Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Debug::LogError("SceneManager: scenes/build.json is not a list of scenes");
        return s.buildList;
    }
    // Entries that are not text are skipped and take no index: ["A", 5, "B"] puts B at index 1.
    for (const auto& name : doc["scenes"])
        if (name.is_string()) s.buildList.push_back(name.get<std::string>());
    return s.buildList;
}

// Cuts the request down to a bare name: "scenes/Level1.json" becomes "Level1". An index of -1 with
// a true result means a bundle's scene. On false, name and index are left as they were.
bool ResolveName(std::string_view nameOrPath, std::string& name, int& index) {
    std::string n(nameOrPath);
    // Accept a path as the build list shows it.
    if (auto slash = n.rfind('/'); slash != std::string::npos) n = n.substr(slash + 1);
    if (n.size() > 5 && n.ends_with(".json")) n.resize(n.size() - 5);
    // A scene of a loaded bundle comes first: the bundle was opened to load it.
    if (AssetBundle::FindScene(n)) {
        name = n;
        index = -1;
        return true;
    }
    const auto& list = BuildList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == n) {
            name = n;
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// Names the scene list and what it holds, so that a mistyped or missing scene is plain.
void LogNotInBuild(std::string_view nameOrPath) {
    const auto& list = BuildList();
    const std::filesystem::path file = BuildListFile();
    std::string held;
    std::error_code ec;
    // The error_code overload keeps a file system error from throwing while a message is being put
    // together.
    if (!std::filesystem::exists(file, ec)) {
        held = fmt::format("there is no scene list {}", file.string());
    } else {
        std::string scenes;
        for (const auto& name : list) scenes += (scenes.empty() ? "" : ", ") + name;
        held = fmt::format("{} lists {}", file.string(), list.empty() ? "no scenes" : scenes);
    }
    Debug::LogError(fmt::format(
        "Scene '{}' couldn't be loaded because it has not been added to the build settings: {}",
        nameOrPath, held));
}

// The scene's document: from the loaded bundle that holds it, or from the scenes folder
// for a scene of the build.
bool ReadSceneDocument(const std::string& name, int buildIndex, AssetBundle*& bundle,
                       SceneFile::Json& doc, std::string& error) {
    // Looked up anew because a queued load can run long after its request, when the bundle may be
    // gone. For a scene of the build the caller gets null, which also selects the wording of
    // messages.
    bundle = buildIndex < 0 ? AssetBundle::FindScene(name) : nullptr;
    std::string text;
    if (buildIndex < 0) {
        if (!bundle || !bundle->ReadScene(name, text)) {
            error = "the bundle that held scene " + name + " was unloaded before the scene loaded";
            return false;
        }
    } else {
        std::ifstream in(ScenesFolder() / (name + ".json"), std::ios::binary);
        if (!in) {
            error = "cannot read scenes/" + name + ".json";
            return false;
        }
        std::ostringstream read;
        read << in.rdbuf();
        text = read.str();
    }
    doc = SceneFile::Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = (bundle ? "bundle " + bundle->name() + ": " : std::string()) + "scenes/" + name +
                ".json is not valid JSON";
        return false;
    }
    return true;
}

}  // namespace

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(BuildList().size());
}

std::string SceneManager::GetScenePathByBuildIndex(int buildIndex) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
    return "scenes/" + list[buildIndex] + ".json";
}

// -1 stands both for an unknown name and for a scene that resolves to a loaded bundle.
int SceneManager::GetBuildIndexByName(std::string_view name) {
    std::string n;
    int index = -1;
    return ResolveName(name, n, index) ? index : -1;
}

Scene SceneManager::GetActiveScene() {
    return Scene(World::Current().activeScene());
}

bool SceneManager::SetActiveScene(Scene scene) {
    SceneData* d = scene.data();
    // Refuses an empty handle, an unloaded scene and a template scene.
    if (!d || !d->loaded || d->isAsset) return false;
    World& w = World::Current();
    Scene previous(w.activeScene());
    w.SetActiveScene(d);
    // Making the active scene active again succeeds without raising the event.
    if (!(previous == scene)) S().activeChanged.Invoke(previous, scene);
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& s : World::Current().scenes())
        if (s->loaded && !s->isAsset && !s->keptAcrossLoads && s->name == name)
            return Scene(s.get());
    return Scene();
}

int SceneManager::sceneCount() {
    // Uses the same filter as GetSceneAt; the two must stay alike for the indices 0 to
    // sceneCount() - 1 to be valid there.
    int n = 0;
    for (const auto& s : World::Current().scenes())
        if (s->loaded && !s->isAsset && !s->keptAcrossLoads) ++n;
    return n;
}

Scene SceneManager::GetSceneAt(int index) {
    int n = 0;
    for (const auto& s : World::Current().scenes()) {
        if (!s->loaded || s->isAsset || s->keptAcrossLoads) continue;
        // n counts only the scenes that pass the filter. A negative index never matches and so
        // ends in the exception, like one that is too large.
        if (n++ == index) return Scene(s.get());
    }
    throw std::out_of_range("Scene index out of range");
}

Scene SceneManager::CreateScene(std::string name) {
    World& w = World::Current();
    SceneData* d = w.CreateScene(std::move(name));
    d->loaded = true;
    // A new scene becomes active only if there is none yet, and activeChanged is not raised for
    // it.
    if (!w.activeScene()) w.SetActiveScene(d);
    return Scene(d);
}

bool SceneManager::LoadNow(const std::string& name, int buildIndex, LoadSceneMode mode,
                           std::string& error) {
    AssetBundle* bundle = nullptr;
    SceneFile::Json doc;
    // Read and parsed before anything is unloaded, so a missing or malformed document leaves the
    // current scenes in place.
    if (!ReadSceneDocument(name, buildIndex, bundle, doc, error)) return false;
    World& w = World::Current();
    if (mode == LoadSceneMode::Single) {
        // Collected first, so that the world's list is not walked while UnloadScene works on it.
        std::vector<SceneData*> old;
        for (const auto& s : w.scenes())
            if (s->loaded && !s->isAsset && !s->keptAcrossLoads) old.push_back(s.get());
        for (SceneData* s : old) {
            Scene gone(s);
            w.UnloadScene(s);
            S().unloaded.Invoke(gone);
        }
    }
    SceneData* scene = w.CreateScene(name, "scenes/" + name + ".json", buildIndex);
    scene->loaded = true;
    if (mode == LoadSceneMode::Single) Time::clock().levelLoadTime = Time::clock().time;
    // Taken after the unloads and before the new scene is made active, for the comparison further
    // down.
    Scene previous(w.activeScene());
    if (mode == LoadSceneMode::Single || !w.activeScene()) w.SetActiveScene(scene);
    std::vector<GameObject*> roots;
    // Resources that a bundle's scene names come from its bundle; the objects' hooks run
    // outside it.
    std::optional<AssetBundle::BuildScope> fromBundle(std::in_place, bundle);
    const std::string source =
        (bundle ? "bundle " + bundle->name() + ": " : std::string()) + "scenes/" + name + ".json";
    if (!SceneFile::Build(doc, source, scene, roots, error)) {
        // Removes the empty scene that was created for this load; neither the loaded nor the
        // active-changed event is raised for it.
        w.UnloadScene(scene);
        return false;
    }
    fromBundle.reset();
    // Activation waits until every root is built, so the hooks of the first root can already find
    // the others.
    for (GameObject* root : roots)
        if (root) w.ActivateBuilt(root);
    // A hook run just above may have made another scene active. SetActiveScene has then raised its
    // own event, and this one is left out.
    if (w.activeScene() == scene && !(previous == Scene(scene)))
        S().activeChanged.Invoke(previous, Scene(scene));
    S().loaded.Invoke(Scene(scene), mode);
    return true;
}

bool SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    std::string name;
    int index = -1;
    if (!ResolveName(nameOrPath, name, index)) {
        LogNotInBuild(nameOrPath);
        return false;
    }
    // During a frame the load is only queued, so true means that the name was found. A failure
    // later on is logged by RunPendingLoads and does not reach this caller.
    if (S().inFrame) {
        S().blocking.push_back({name, index, mode, nullptr});
        return true;
    }
    std::string error;
    if (!LoadNow(name, index, mode, error)) {
        Debug::LogError("SceneManager: " + error);
        return false;
    }
    return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Debug::LogError(fmt::format("Scene with build index {} couldn't be loaded", buildIndex));
        return false;
    }
    return LoadScene(list[buildIndex], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath,
                                                             LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    std::string name;
    int index = -1;
    if (!ResolveName(nameOrPath, name, index)) {
        LogNotInBuild(nameOrPath);
        // The caller gets an operation that is already done and failed rather than null, so it can
        // be polled like any other.
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    S().async.push_back({name, index, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        auto op = std::make_shared<AsyncOperation>();
        Debug::LogError(fmt::format("Scene with build index {} couldn't be loaded", buildIndex));
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    return LoadSceneAsync(list[buildIndex], mode);
}

bool SceneManager::UnloadScene(Scene scene) {
    SceneData* d = scene.data();
    // Scenes that are kept across loads cannot be unloaded this way, just as a Single load leaves
    // them alone.
    if (!d || !d->loaded || d->isAsset || d->keptAcrossLoads) return false;
    World::Current().UnloadScene(d);
    S().unloaded.Invoke(scene);
    return true;
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return S().loaded;
}
Event<Scene>& SceneManager::sceneUnloaded() {
    return S().unloaded;
}
Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    return S().activeChanged;
}

void SceneManager::SetInFrame(bool inFrame) {
    S().inFrame = inFrame;
}

void SceneManager::RunPendingLoads() {
    // The queue is moved out first. A hook that requests another load during a frame then adds to
    // the fresh queue, for the next call, and not to the vector being walked.
    auto pending = std::move(S().blocking);
    S().blocking.clear();
    for (auto& p : pending) {
        std::string error;
        if (!LoadNow(p.name, p.buildIndex, p.mode, error))
            Debug::LogError("SceneManager: " + error);
    }
}

void SceneManager::AdvanceAsync() {
    auto& list = S().async;
    // The size is read again on each turn, so an entry added by a hook during a load is also
    // visited in this pass and gets its first step.
    for (std::size_t i = 0; i < list.size(); ++i) {
        PendingLoad& p = list[i];
        auto op = p.op;
        // The first visit only reports 0.9, so the load itself runs on the second call at the
        // earliest.
        if (p.step == 0) {
            op->progress_ = 0.9f;
            p.step = 1;
            continue;
        }
        // Stays at 0.9 for as long as activation is withheld; the entries behind it still move on.
        if (!op->allowSceneActivation) continue;
        std::string error;
        // Copied and erased before loading, because hooks may add to the same vector and leave p
        // dangling. The operation is kept alive by op.
        PendingLoad load = p;
        list.erase(list.begin() + static_cast<long>(i));
        // Makes up for the erased entry. At index 0 this wraps to the largest value, and the
        // loop's ++i brings it back to 0, which is well defined for unsigned numbers.
        --i;
        if (!LoadNow(load.name, load.buildIndex, load.mode, error)) {
            Debug::LogError("SceneManager: " + error);
            op->failed_ = true;
        }
        // A failed load also ends at 1.0 and done, so that waiting code gets released; failed_ is
        // set before the listeners run and tells the two apart.
        op->progress_ = 1.0f;
        op->done_ = true;
        op->completed_.Invoke(op.get());
    }
}

void SceneManager::Reset() {
    State& s = S();
    s.inFrame = false;
    s.blocking.clear();
    s.async.clear();
    s.buildList.clear();
    // Makes the next use read build.json again, from whatever content root is then set.
    s.buildListRead = false;
    s.loaded.Clear();
    s.unloaded.Clear();
    s.activeChanged.Clear();
}

}  // namespace platform
