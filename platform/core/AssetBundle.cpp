/*
 * Loads bundles, each a single byte string with a table of named entries, and builds assets from
 * them on demand. LoadFromFile reads the bytes and passes them to LoadFromMemory, which parses the
 * table, refuses scene names already held, gives the bundle to the world and lists it. LoadAsset
 * cuts an entry out of the bytes, builds a template or a text asset and remembers it by name.
 * Bundles and assets belong to the world, so loading needs a running one; Unload ends the bundle
 * itself.
 */
#include "platform/core/AssetBundle.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <system_error>

#include "platform/core/Assets.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// Bundles that no longer exist are dropped on each access. The callers dereference the entries
// without a check and rely on this.
std::vector<Ref<AssetBundle>>& Loaded() {
    static std::vector<Ref<AssetBundle>> loaded;
    std::erase_if(loaded, [](const Ref<AssetBundle>& bundle) { return !bundle; });
    return loaded;
}

// Builds can nest, so the bundle being built from right now is the last one.
std::vector<AssetBundle*>& BuildStack() {
    static std::vector<AssetBundle*> stack;
    return stack;
}

// "ui/panel" gives "panel"; a name without a slash comes back whole.
std::string LeafName(std::string_view name) {
    auto slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace

AssetBundle::AssetBundle(std::string bytes, std::vector<AssetBundleFile::Entry> entries)
    : bytes_(std::move(bytes)), entries_(std::move(entries)) {}

AssetBundle* AssetBundle::LoadFromMemory(std::string bytes, std::string name, std::string& error) {
    World* world = World::CurrentOrNull();
    if (!world || world->tearingDown()) {
        error = "no engine is running";
        return nullptr;
    }
    std::vector<AssetBundleFile::Entry> entries;
    if (!AssetBundleFile::Parse(bytes, entries, error)) return nullptr;
    // FindScene looks scenes up by name alone, so two loaded bundles holding the same scene would
    // be ambiguous. Checking before the bundle is made means a refused load leaves nothing to
    // undo.
    for (const auto& entry : entries) {
        std::string scene = AssetBundleFile::SceneNameOf(entry.name);
        if (scene.empty()) continue;
        if (AssetBundle* other = FindScene(scene)) {
            error = fmt::format("scene '{}' is held by the loaded bundle '{}' already", scene,
                                other->name());
            return nullptr;
        }
    }
    // Entries locate their data by offset and size, so they stay valid when the bytes are moved
    // into the bundle.
    std::unique_ptr<AssetBundle> made(new AssetBundle(std::move(bytes), std::move(entries)));
    made->name(std::move(name));
    auto* bundle = static_cast<AssetBundle*>(world->AdoptAsset(std::move(made)));
    Loaded().push_back(Ref<AssetBundle>(bundle));
    return bundle;
}

AssetBundle* AssetBundle::LoadFromFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = fmt::format("cannot read {}: {}", path.string(), ec.message());
        return nullptr;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > AssetBundleFile::kMaxFileBytes) {
        error = fmt::format("{} is larger than a bundle may be", path.string());
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A file that has become shorter since its size was taken fails here, as the read cannot fill
    // the buffer.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = fmt::format("cannot read {}", path.string());
        return nullptr;
    }
    // The bundle is named after the file without folder or extension: packs/level1.bundle becomes
    // "level1".
    return LoadFromMemory(std::move(bytes), path.stem().string(), error);
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<AssetBundle*> all;
    for (const auto& bundle : Loaded()) all.push_back(bundle.get());
    return all;
}

AssetBundle* AssetBundle::FindScene(std::string_view sceneName) {
    if (sceneName.empty()) return nullptr;
    const std::string entry = fmt::format("scenes/{}.json", sceneName);
    for (const auto& bundle : Loaded())
        if (bundle->Contains(entry)) return bundle.get();
    return nullptr;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> paths;
    for (const auto& entry : entries_)
        if (!AssetBundleFile::SceneNameOf(entry.name).empty()) paths.push_back(entry.name);
    return paths;
}

// A linear search in table order; the first entry wins if a name occurs twice.
const AssetBundleFile::Entry* AssetBundle::Find(std::string_view entryName) const {
    for (const auto& entry : entries_)
        if (entry.name == entryName) return &entry;
    return nullptr;
}

bool AssetBundle::Contains(std::string_view entryName) const {
    return Find(entryName) != nullptr;
}

// Copies the scene's text out of the bundle's bytes. When the scene is not here, `text` is left as
// it was.
bool AssetBundle::ReadScene(std::string_view sceneName, std::string& text) const {
    const AssetBundleFile::Entry* entry = Find(fmt::format("scenes/{}.json", sceneName));
    if (!entry) return false;
    text = bytes_.substr(entry->offset, entry->size);
    return true;
}

const AssetBundleFile::Entry* AssetBundle::FindAsset(std::string_view name) const {
    // The order decides between entries that differ only in extension: with both hero.json and
    // hero.txt, "hero" means the template.
    for (const char* ext : {".json", ".txt", ".bytes"})
        if (const auto* entry = Find(fmt::format("resources/{}{}", name, ext))) return entry;
    return nullptr;
}

bool AssetBundle::HasAsset(std::string_view name) const {
    return FindAsset(name) != nullptr;
}

Ref<Object> AssetBundle::LoadAsset(std::string_view name) {
    // A remembered asset counts only while it still exists. One destroyed since then is built
    // again and replaces the old reference below.
    if (auto it = loaded_.find(name); it != loaded_.end() && it->second) return it->second;
    const AssetBundleFile::Entry* entry = FindAsset(name);
    if (!entry) return {};
    // A template that names itself, directly or through others, would build for ever.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end() ||
        loading_.size() >= static_cast<std::size_t>(Resources::kMaxLoadDepth)) {
        // If a loads b and b loads a again, the message ends in "a -> b -> a".
        std::string chain;
        for (const auto& outer : loading_) chain += outer + " -> ";
        Debug::LogError(fmt::format("AssetBundle '{}': {}: load cycle or too deep: {}{}",
                                    this->name(), entry->name, chain, name));
        return {};
    }
    loading_.emplace_back(name);
    // Takes the name off again on every way out, errors and exceptions included; a name left
    // behind would make the next load of it look like a cycle.
    struct Popped {
        std::vector<std::string>& stack;
        ~Popped() { stack.pop_back(); }
    } popped{loading_};
    World& world = World::Current();
    std::string text = bytes_.substr(entry->offset, entry->size);
    Object* asset = nullptr;
    if (entry->name.ends_with(".json")) {
        // With exceptions turned off, malformed JSON comes back as a discarded value, which the
        // next check catches.
        auto doc = SceneFile::Json::parse(text, nullptr, false);
        std::string error;
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("object")) {
            error = "it is not a template";
        } else {
            // While the template is being built, building() returns this bundle, so code run by
            // the build can find out where it comes from.
            BuildScope scope(this);
            const std::string source = fmt::format("bundle {}: {}", this->name(), entry->name);
            if (GameObject* root =
                    SceneFile::BuildTemplate(doc, source, world.assetScene(), error)) {
                root->name(LeafName(name));
                asset = root;
            }
        }
        if (!asset) {
            Debug::LogError(
                fmt::format("AssetBundle '{}': {}: {}", this->name(), entry->name, error));
            return {};
        }
    } else {
        // Both .txt and .bytes entries end up here, their contents unchanged.
        asset = world.AdoptAsset(std::make_unique<TextAsset>(std::move(text)));
        asset->name(LeafName(name));
    }
    Ref<Object> ref(asset);
    // Reached only on success, so a failed load is tried afresh the next time it is asked for.
    loaded_[std::string(name)] = ref;
    return ref;
}

// With false, the assets already loaded live on in the world and only the bundle forgets them;
// with true, they are destroyed first. The bundle must not be used after this call.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    World* world = World::CurrentOrNull();
    if (unloadAllLoadedObjects && world) {
        for (auto& [name, asset] : loaded_)
            if (Object* object = asset.get()) world->DestroyImmediate(object);
    }
    loaded_.clear();
    // Done while the bundle still exists, since its list entry is found by comparing with `this`.
    std::erase_if(Loaded(),
                  [this](const Ref<AssetBundle>& bundle) { return bundle.get() == this; });
    // The world frees the bundle, and its bytes with it, here.
    if (world) world->DestroyImmediate(this);
}

// Scopes must end in the reverse order of their making, because the destructor removes whichever
// bundle is last.
AssetBundle::BuildScope::BuildScope(AssetBundle* bundle) {
    BuildStack().push_back(bundle);
}

AssetBundle::BuildScope::~BuildScope() {
    BuildStack().pop_back();
}

// Null when no template is being built from a bundle.
AssetBundle* AssetBundle::building() {
    const auto& stack = BuildStack();
    return stack.empty() ? nullptr : stack.back();
}

}  // namespace platform
