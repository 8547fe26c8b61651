#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AssetBundleFile.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

// A loaded bundle of scene, template and text files (docs/SCENES.md, "Asset bundles"). It is
// data only: its scenes and templates are read like the files under content/, and nothing
// in it runs. While it is loaded, SceneManager loads its scenes by name, and what its scenes
// and templates name ({"template": ...}, {"resource": ...}) is looked up in it before the
// shipped content. The world owns it; Unload frees its bytes.
class AssetBundle final : public Object {
public:
    // None, with the reason, when the bytes are not a good bundle or hold a scene that a
    // loaded bundle holds already (the name would not tell the two apart).
    static AssetBundle* LoadFromMemory(std::string bytes, std::string name, std::string& error);
    // Named after the file without its extension.
    static AssetBundle* LoadFromFile(const std::filesystem::path& path, std::string& error);

    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    // The loaded bundle that holds scene NAME (its entry "scenes/NAME.json"), or none.
    static AssetBundle* FindScene(std::string_view sceneName);

    // "scenes/NAME.json" of every scene, in file order.
    std::vector<std::string> GetAllScenePaths() const;
    bool Contains(std::string_view entryName) const;
    // The text of scene NAME; false when the bundle does not hold it.
    bool ReadScene(std::string_view sceneName, std::string& text) const;
    // A resource of the bundle by the name scenes use (without "resources/" and the
    // extension): NAME.json holding an "object" is a template, NAME.txt or NAME.bytes a
    // text asset. Loaded once; none (logged) when it is missing or cannot be read.
    Ref<Object> LoadAsset(std::string_view name);
    // Whether the bundle holds a resource of that name.
    bool HasAsset(std::string_view name) const;

    // Frees the bundle's bytes and forgets it. The objects loaded from it stay (scene objects
    // and the assets its scenes used), unless unloadAllLoadedObjects destroys the assets too.
    void Unload(bool unloadAllLoadedObjects);

    // While a scene or template of a bundle is built, the resources it names come from that
    // bundle first. Scopes nest.
    class BuildScope {
    public:
        explicit BuildScope(AssetBundle* bundle);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    // The bundle whose content is being built, or none.
    static AssetBundle* building();

private:
    AssetBundle(std::string bytes, std::vector<AssetBundleFile::Entry> entries);
    const AssetBundleFile::Entry* Find(std::string_view entryName) const;
    const AssetBundleFile::Entry* FindAsset(std::string_view name) const;

    std::string bytes_;
    std::vector<AssetBundleFile::Entry> entries_;
    std::map<std::string, Ref<Object>, std::less<>> loaded_;
    // The assets being built, outermost first.
    std::vector<std::string> loading_;
};

}  // namespace platform
