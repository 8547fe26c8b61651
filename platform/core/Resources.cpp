#include "platform/core/Resources.h"

#include <fmt/format.h>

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

// Names are relative paths under the resources folder; nothing may leave it.
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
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

Object* LoadDataAsset(const SceneFile::Json& doc, std::string_view name) {
    std::string typeName = doc.value("type", std::string());
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->factory) {
        Debug::LogError(fmt::format("Resources: '{}' names unknown type '{}'", name, typeName));
        return nullptr;
    }
    std::unique_ptr<Object> object = type->factory();
    auto* asset = dynamic_cast<DataAsset*>(object.get());
    if (!asset) {
        Debug::LogError(fmt::format("Resources: '{}' is not a data asset type", typeName));
        return nullptr;
    }
    asset->name(LeafName(name));
    if (auto fields = doc.find("fields"); fields != doc.end()) {
        static const std::unordered_map<std::int64_t, Object*> noIds;
        for (const auto& [fieldName, value] : fields->items()) {
            const FieldInfo* field = type->FindField(fieldName);
            if (!field || !field->set(*asset, SceneFile::ToFieldValue(value, noIds)))
                Debug::LogWarning(
                    fmt::format("Resources: '{}' cannot set field '{}'", name, fieldName));
        }
    }
    asset->OnAfterDeserialize();
    return World::Current().AdoptAsset(std::move(object));
}

// Unloads asked for since the last frame began; they finish at the next one.
std::vector<std::shared_ptr<AsyncOperation>>& PendingUnloads() {
    static std::vector<std::shared_ptr<AsyncOperation>> pending;
    return pending;
}

// The content's resources folder, then the build's generated one.
std::vector<std::filesystem::path> Roots() {
    std::vector<std::filesystem::path> roots{Resources::root()};
    std::filesystem::path generated = Application::generatedContentRoot();
    if (!generated.empty()) roots.push_back(generated / "resources");
    return roots;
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

    std::string n(name);
    std::string text;
    Object* loaded = nullptr;
    for (const auto& dir : Roots()) {
        if (ReadFile(dir / (n + ".json"), text)) {
            auto doc = SceneFile::Json::parse(text, nullptr, false);
            if (doc.is_discarded() || !doc.is_object()) {
                Debug::LogError(fmt::format("Resources: '{}' is not valid JSON", n));
                return {};
            }
            if (doc.contains("object")) {
                std::string error;
                GameObject* root = SceneFile::BuildTemplate(doc, world->assetScene(), error);
                if (!root) {
                    Debug::LogError(fmt::format("Resources: template '{}': {}", n, error));
                    return {};
                }
                root->name(LeafName(n));
                loaded = root;
            } else if (doc.contains("type")) {
                loaded = LoadDataAsset(doc, n);
            } else {
                loaded = world->AdoptAsset(std::make_unique<TextAsset>(text));
            }
            break;
        }
        for (const auto& [ext, loader] : Loaders()) {
            if (ReadFile(dir / (n + ext), text)) {
                loaded = loader(LeafName(n), text);
                if (!loaded) return {};
                break;
            }
        }
        if (loaded) break;
        for (const char* ext : {".txt", ".bytes", ""}) {
            std::error_code ec;
            auto path = dir / (n + ext);
            if (std::filesystem::is_regular_file(path, ec) && ReadFile(path, text)) {
                loaded = world->AdoptAsset(std::make_unique<TextAsset>(text));
                break;
            }
        }
        if (loaded) break;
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
