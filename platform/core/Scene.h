#pragma once

#include <string>
#include <vector>

namespace platform {

class GameObject;

// A scene's place in the world. Asset scenes hold loaded templates: their objects are
// never active and are not found by searches.
struct SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = false;
    bool isAsset = false;
    bool keptAcrossLoads = false;
    // Its objects are being destroyed by an unload.
    bool unloading = false;
    std::vector<GameObject*> roots;
};

// A handle to a scene, as the game sees it.
class Scene {
public:
    Scene() = default;
    explicit Scene(SceneData* data) : data_(data) {}
    bool IsValid() const { return data_ != nullptr; }
    bool isLoaded() const { return data_ && data_->loaded; }
    std::string name() const { return data_ ? data_->name : std::string(); }
    std::string path() const { return data_ ? data_->path : std::string(); }
    int buildIndex() const { return data_ ? data_->buildIndex : -1; }
    int handle() const { return data_ ? data_->handle : 0; }
    int rootCount() const { return data_ ? static_cast<int>(data_->roots.size()) : 0; }
    std::vector<GameObject*> GetRootGameObjects() const {
        return data_ ? data_->roots : std::vector<GameObject*>{};
    }
    SceneData* data() const { return data_; }
    friend bool operator==(const Scene& a, const Scene& b) { return a.data_ == b.data_; }

private:
    SceneData* data_ = nullptr;
};

}  // namespace platform
