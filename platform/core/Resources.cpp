#include "platform/core/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/AssetBundle.h"
#include "platform/core/Assets.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneFile.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {

std::map<std::string, Ref<Object>, std::less<>>& Cache() {
    static std::map<std::string, Ref<Object>, std::less<>> cache;
    return cache;
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Names are relative paths under the resources folder; nothing may leave it. A NUL would
// cut the path short where the system reads it.
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    std::filesystem::path p{std::string(name)};
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::vector<std::pair<std::string, Resources::Loader>>& Loaders() {
    static std::vector<std::pair<std::string, Resources::Loader>> loaders;
    return loaders;
}

std::string LeafName(std::string_view name) {
    auto slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// The file a name stands for, as messages show it.
std::string SourceOf(std::string_view name) {
    return fmt::format("resources/{}.json", name);
}

Object* LoadDataAsset(const SceneFile::Json& doc, std::string_view name) {
    const auto& typeNode = doc.at("type");
    if (!typeNode.is_string()) {
        Debug::LogError(fmt::format("Resources: {}: \"type\" is not a text", SourceOf(name)));
        return nullptr;
    }
    const std::string typeName = typeNode.get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->factory) {
        Debug::LogError(fmt::format("Resources: {}: unknown type '{}'", SourceOf(name), typeName));
        return nullptr;
    }
    std::unique_ptr<Object> object = type->factory();
    auto* asset = dynamic_cast<DataAsset*>(object.get());
    if (!asset) {
        Debug::LogError(
            fmt::format("Resources: {}: '{}' is not a data asset type", SourceOf(name), typeName));
        return nullptr;
    }
    asset->name(LeafName(name));
    if (auto fields = doc.find("fields"); fields != doc.end()) {
        if (!fields->is_object()) {
            Debug::LogError(
                fmt::format("Resources: {}: \"fields\" is not a JSON object", SourceOf(name)));
            return nullptr;
        }
        SceneFile::ApplyFields(*asset, *type, *fields, {}, SourceOf(name));
    }
    asset->OnAfterDeserialize();
    return World::Current().AdoptAsset(std::move(object));
}

// Unloads asked for since the last frame began; they finish at the next one.
std::vector<std::shared_ptr<AsyncOperation>>& PendingUnloads() {
    static std::vector<std::shared_ptr<AsyncOperation>> pending;
    return pending;
}

// The resources being loaded, outermost first: a field of one may load the next. A load
// marked failed is refused when it finishes, however far it got.
struct Loading {
    std::string name;
    bool failed = false;
};

std::vector<Loading>& LoadStack() {
    static std::vector<Loading> stack;
    return stack;
}

// Refuses a load that would recurse without end (a resource naming itself, directly or
// through others) or too deep, failing every load on the way to it.
bool MayStartLoad(std::string_view name) {
    auto& stack = LoadStack();
    auto again = std::find_if(stack.begin(), stack.end(),
                              [&](const Loading& entry) { return entry.name == name; });
    if (again == stack.end() && stack.size() < static_cast<std::size_t>(Resources::kMaxLoadDepth))
        return true;
    std::string chain;
    for (auto it = again == stack.end() ? stack.begin() : again; it != stack.end(); ++it) {
        chain += it->name + " -> ";
        it->failed = true;
    }
    chain += std::string(name);
    if (again != stack.end())
        Debug::LogError(fmt::format("Resources: {}: load cycle {}", SourceOf(name), chain));
    else
        Debug::LogError(
            fmt::format("Resources: {}: resources load inside each other more than {} "
                        "deep: {}",
                        SourceOf(name), Resources::kMaxLoadDepth, chain));
    return false;
}

// Destroys a resource whose load was refused after it was made.
void Drop(Object* loaded) {
    if (loaded) World::Current().DestroyImmediate(loaded);
}

// The content's resources folder, then the build's generated one.
std::vector<std::filesystem::path> Roots() {
    std::vector<std::filesystem::path> roots{Resources::root()};
    std::filesystem::path generated = Application::generatedContentRoot();
    if (!generated.empty()) roots.push_back(generated / "resources");
    return roots;
}

// Reads and builds the named resource: the first folder that has it wins.
Object* LoadFile(const std::string& n, World& world) {
    std::string text;
    for (const auto& dir : Roots()) {
        if (ReadFile(dir / (n + ".json"), text)) {
            auto doc = SceneFile::Json::parse(text, nullptr, false);
            if (doc.is_discarded() || !doc.is_object()) {
                Debug::LogError(fmt::format("Resources: {} is not valid JSON", SourceOf(n)));
                return nullptr;
            }
            if (doc.contains("object")) {
                std::string error;
                GameObject* root =
                    SceneFile::BuildTemplate(doc, SourceOf(n), world.assetScene(), error);
                if (!root) {
                    // A refused load was reported where it was refused.
                    if (!LoadStack().back().failed) Debug::LogError("Resources: " + error);
                    return nullptr;
                }
                root->name(LeafName(n));
                return root;
            }
            if (doc.contains("type")) return LoadDataAsset(doc, n);
            return world.AdoptAsset(std::make_unique<TextAsset>(text));
        }
        for (const auto& [ext, loader] : Loaders()) {
            // The loader logs why it made nothing.
            if (ReadFile(dir / (n + ext), text)) return loader(LeafName(n), text);
        }
        for (const char* ext : {".txt", ".bytes", ""}) {
            std::error_code ec;
            auto path = dir / (n + ext);
            if (std::filesystem::is_regular_file(path, ec) && ReadFile(path, text))
                return world.AdoptAsset(std::make_unique<TextAsset>(text));
        }
    }
    return nullptr;
}

}  // namespace

std::filesystem::path Resources::root() {
    return Application::contentRoot() / "resources";
}

bool Resources::RegisterLoader(std::string extension, Loader loader) {
    Loaders().emplace_back(std::move(extension), loader);
    return true;
}

bool Resources::Exists(std::string_view name) {
    if (!SafeName(name)) return false;
    std::string n(name);
    for (const auto& dir : Roots()) {
        for (const char* ext : {".json", ".txt", ".bytes", ""}) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(dir / (n + ext), ec)) return true;
        }
        for (const auto& [ext, loader] : Loaders()) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(dir / (n + ext), ec)) return true;
        }
    }
    return false;
}

Ref<Object> Resources::Load(std::string_view name) {
    // What a bundle's scene or template names comes from that bundle first; the shipped
    // content it falls back on is built outside the bundle.
    if (AssetBundle* bundle = AssetBundle::building(); bundle && bundle->HasAsset(name))
        return bundle->LoadAsset(name);
    AssetBundle::BuildScope shipped(nullptr);
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end() && it->second) return it->second;
    if (!SafeName(name)) return {};
    World* world = World::CurrentOrNull();
    if (!world) return {};
    if (!MayStartLoad(name)) return {};

    std::string n(name);
    // Popped however the load ends, so a throwing hook cannot leave a false cycle behind.
    struct StackEntry {
        explicit StackEntry(const std::string& name) { LoadStack().push_back({name}); }
        ~StackEntry() { LoadStack().pop_back(); }
        bool failed() const { return LoadStack().back().failed; }
    } entry(n);
    Object* loaded = nullptr;
    try {
        loaded = LoadFile(n, *world);
    } catch (const SceneFile::Json::exception& e) {
        Debug::LogError(fmt::format("Resources: {}: {}", SourceOf(n), e.what()));
    }
    if (entry.failed()) {
        Drop(loaded);
        return {};
    }
    if (!loaded) return {};
    if (loaded->name().empty()) loaded->name(LeafName(n));
    cache[n] = Ref<Object>(loaded);
    return cache[n];
}

void Resources::UnloadUnusedAssets() {
    std::erase_if(Cache(), [](const auto& entry) { return !entry.second; });
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssetsAsync() {
    auto op = std::make_shared<AsyncOperation>();
    PendingUnloads().push_back(op);
    return op;
}

void Resources::AdvanceAsync() {
    auto& pending = PendingUnloads();
    if (pending.empty()) return;
    auto due = std::move(pending);
    pending.clear();
    UnloadUnusedAssets();
    for (auto& op : due) {
        op->progress_ = 1.0f;
        op->done_ = true;
        op->completed_.Invoke(op.get());
    }
}

void Resources::ResetAsync() {
    PendingUnloads().clear();
}

}  // namespace platform
