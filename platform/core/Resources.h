#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

namespace platform {

class Component;

// Resources by name under the content root's "resources" folder:
//   NAME.json holding "object" is a template (a game object hierarchy);
//   NAME.json holding "type" and "fields" is a data asset of that registered type;
//   a file with a registered extension (NAME.wav, NAME.ogg) is read by its loader;
//   any other file (NAME.txt, NAME.bytes, NAME) is a text asset.
// A loaded resource is cached: loading it again gives the same object.
// A field of a template or data asset may load another resource while the first loads; a
// resource that names itself (directly or through others) fails to load, as does every
// resource on that cycle, and so does a chain of loads nested deeper than kMaxLoadDepth.
class Resources {
public:
    // Makes an asset from a file's bytes, or none (the loader logs why). The asset is
    // handed to the world by the loader.
    using Loader = Object* (*)(std::string name, std::string_view bytes);
    // For files ending in the extension (".wav"); registered from static initialisers.
    static bool RegisterLoader(std::string extension, Loader loader);
    static constexpr int kMaxLoadDepth = 16;

    static Ref<Object> Load(std::string_view name);
    template <typename T>
    static Ref<T> Load(std::string_view name) {
        Ref<Object> loaded = Load(name);
        Object* o = loaded.get();
        if (auto* t = dynamic_cast<T*>(o)) return Ref<T>(t);
        if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* go = dynamic_cast<GameObject*>(o)) return Ref<T>(go->GetComponent<T>());
        }
        return Ref<T>();
    }
    static bool Exists(std::string_view name);
    static std::filesystem::path root();
    // Forgets the cache; the next load reads the file again.
    static void UnloadUnusedAssets();
    // The same as an operation that is done at the start of the next frame.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssetsAsync();

    // Engine side: finishes the unloads asked for before this frame; drops them for a fresh
    // engine.
    static void AdvanceAsync();
    static void ResetAsync();
};

}  // namespace platform
