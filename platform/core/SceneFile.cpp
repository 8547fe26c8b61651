#include "platform/core/SceneFile.h"

#include <fmt/format.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {

using Json = SceneFile::Json;

struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* fields;
};

Vector3 ReadVector3(const Json& node, const char* key, Vector3 fallback) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() != 3) return fallback;
    return Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

class Builder {
public:
    explicit Builder(std::string& error) : error_(error) {}

    GameObject* BuildObject(const Json& node, SceneData* scene, Transform* parent) {
        if (!node.is_object()) return Fail("an object entry is not a JSON object");
        World& world = World::Current();
        GameObject* go =
            world.CreateGameObject(node.value("name", std::string("GameObject")), scene);
        if (!parent) made_.push_back(go);
        if (auto id = node.find("id"); id != node.end()) ids_[id->get<std::int64_t>()] = go;
        go->tag(node.value("tag", std::string("Untagged")));
        int layer = node.value("layer", 0);
        if (layer < 0 || layer > 31) return Fail(fmt::format("layer {} is not in 0..31", layer));
        go->layer(layer);
        Transform* t = go->transform();
        if (parent) t->SetParent(parent, false);
        t->localPosition(ReadVector3(node, "position", Vector3::zero()));
        t->localRotation(Quaternion::Euler(ReadVector3(node, "rotation", Vector3::zero())));
        t->localScale(ReadVector3(node, "scale", Vector3::one()));
        if (!node.value("active", true)) go->SetActive(false);

        if (auto comps = node.find("components"); comps != node.end()) {
            for (const Json& c : *comps) {
                std::string typeName = c.value("type", std::string());
                const TypeInfo* type = TypeRegistry::Find(typeName);
                if (!type || !type->factory)
                    return Fail(
                        fmt::format("unknown component type '{}' on '{}'", typeName, go->name()));
                Component* component = go->AddComponent(typeName);
                if (!component) return Fail(fmt::format("'{}' is not a component type", typeName));
                if (auto id = c.find("id"); id != c.end())
                    ids_[id->get<std::int64_t>()] = component;
                if (auto* b = dynamic_cast<Behaviour*>(component))
                    b->enabled(c.value("enabled", true));
                if (auto f = c.find("fields"); f != c.end())
                    pending_.push_back({component, type, &*f});
            }
        }
        if (auto children = node.find("children"); children != node.end()) {
            for (const Json& child : *children)
                if (!BuildObject(child, scene, t)) return nullptr;
        }
        return go;
    }

    bool ApplyFields() {
        for (const auto& p : pending_) {
            for (const auto& [name, value] : p.fields->items()) {
                const FieldInfo* field = p.type->FindField(name);
                if (!field) {
                    Debug::LogWarning(
                        fmt::format("Scene: {} has no field '{}'", p.type->name, name));
                    continue;
                }
                if (!field->set(*p.component, SceneFile::ToFieldValue(value, ids_)))
                    Debug::LogWarning(fmt::format(
                        "Scene: field '{}' of {} has the wrong kind of value", name, p.type->name));
            }
        }
        return true;
    }

    // Every top-level object made so far, finished or not.
    std::vector<GameObject*>& made() { return made_; }

private:
    GameObject* Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return nullptr;
    }

    std::string& error_;
    std::unordered_map<std::int64_t, Object*> ids_;
    std::vector<PendingFields> pending_;
    std::vector<GameObject*> made_;
};

// Destroys what a failed build made, so nothing half-built stays in the scene.
void Discard(std::vector<GameObject*>& made) {
    World& world = World::Current();
    for (GameObject* go : made) world.DestroyImmediate(go);
    made.clear();
}

}  // namespace

FieldValue SceneFile::ToFieldValue(const Json& value,
                                   const std::unordered_map<std::int64_t, Object*>& ids) {
    switch (value.type()) {
        case Json::value_t::null:
            return FieldValue();
        case Json::value_t::boolean:
            return FieldValue(value.get<bool>());
        case Json::value_t::number_integer:
            return FieldValue(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return FieldValue(static_cast<std::int64_t>(value.get<std::uint64_t>()));
        case Json::value_t::number_float:
            return FieldValue(value.get<double>());
        case Json::value_t::string:
            return FieldValue(value.get<std::string>());
        case Json::value_t::array: {
            FieldValue::List list;
            for (const Json& item : value) list.push_back(ToFieldValue(item, ids));
            return FieldValue(std::move(list));
        }
        case Json::value_t::object: {
            if (auto r = value.find("ref"); r != value.end()) {
                auto it = ids.find(r->get<std::int64_t>());
                return FieldValue(Ref<Object>(it == ids.end() ? nullptr : it->second));
            }
            for (const char* key : {"resource", "template"}) {
                if (auto r = value.find(key); r != value.end())
                    return FieldValue(Resources::Load(r->get<std::string>()));
            }
            return FieldValue();
        }
        default:
            return FieldValue();
    }
}

bool SceneFile::Build(const Json& doc, SceneData* scene, std::vector<GameObject*>& roots,
                      std::string& error) {
    World& world = World::Current();
    world.HoldLifecycle();
    Builder builder(error);
    bool ok = true;
    try {
        auto objects = doc.find("objects");
        if (objects != doc.end() && !objects->is_array()) {
            error = "\"objects\" is not a list";
            ok = false;
        } else if (objects != doc.end()) {
            for (const Json& node : *objects) {
                GameObject* go = builder.BuildObject(node, scene, nullptr);
                if (!go) {
                    ok = false;
                    break;
                }
                roots.push_back(go);
            }
        }
        if (ok) builder.ApplyFields();
    } catch (const Json::exception& e) {
        error = e.what();
        ok = false;
    }
    world.ReleaseLifecycle();
    if (!ok) {
        Discard(builder.made());
        roots.clear();
    }
    return ok;
}

GameObject* SceneFile::BuildTemplate(const Json& doc, SceneData* scene, std::string& error) {
    auto object = doc.find("object");
    if (object == doc.end()) {
        error = "a template needs an \"object\"";
        return nullptr;
    }
    World& world = World::Current();
    world.HoldLifecycle();
    Builder builder(error);
    GameObject* root = nullptr;
    try {
        root = builder.BuildObject(*object, scene, nullptr);
        if (root) builder.ApplyFields();
    } catch (const Json::exception& e) {
        error = e.what();
    }
    world.ReleaseLifecycle();
    if (!error.empty()) {
        Discard(builder.made());
        root = nullptr;
    }
    return root;
}

namespace {

struct Writer {
    std::unordered_map<const Object*, std::int64_t> ids;
    std::int64_t next = 1;

    void Number(const GameObject* go) {
        ids[go] = next++;
        for (const auto& c : go->components())
            if (!dynamic_cast<const Transform*>(c.get())) ids[c.get()] = next++;
        for (Transform* child : go->transform()->children()) Number(child->gameObject());
    }

    Json Value(const FieldValue& f) {
        return std::visit(
            [&](const auto& v) -> Json {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    return nullptr;
                } else if constexpr (std::is_same_v<V, Ref<Object>>) {
                    Object* o = v.get();
                    if (!o) return nullptr;
                    auto it = ids.find(o);
                    if (it != ids.end()) return Json{{"ref", it->second}};
                    return Json{{"resource", o->name()}};
                } else if constexpr (std::is_same_v<V, FieldValue::List>) {
                    Json list = Json::array();
                    for (const auto& item : v) list.push_back(Value(item));
                    return list;
                } else {
                    return Json(v);
                }
            },
            f.value);
    }

    Json Object_(const GameObject* go) {
        Json node;
        node["id"] = ids[go];
        node["name"] = go->name();
        if (go->tag() != "Untagged") node["tag"] = go->tag();
        if (go->layer() != 0) node["layer"] = go->layer();
        if (!go->activeSelf()) node["active"] = false;
        Transform* t = go->transform();
        auto v3 = [](const Vector3& v) { return Json::array({v.x, v.y, v.z}); };
        node["position"] = v3(t->localPosition());
        node["rotation"] = v3(t->localEulerAngles());
        node["scale"] = v3(t->localScale());
        Json comps = Json::array();
        for (const auto& c : go->components()) {
            if (dynamic_cast<const Transform*>(c.get())) continue;
            const TypeInfo* type = TypeRegistry::OfObject(*c);
            if (!type) continue;
            Json entry;
            entry["id"] = ids[c.get()];
            entry["type"] = type->name;
            if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled())
                entry["enabled"] = false;
            Json fields = Json::object();
            for (const FieldInfo* f : type->AllFields()) fields[f->name] = Value(f->get(*c));
            if (!fields.empty()) entry["fields"] = std::move(fields);
            comps.push_back(std::move(entry));
        }
        if (!comps.empty()) node["components"] = std::move(comps);
        Json children = Json::array();
        for (Transform* child : t->children()) children.push_back(Object_(child->gameObject()));
        if (!children.empty()) node["children"] = std::move(children);
        return node;
    }
};

}  // namespace

SceneFile::Json SceneFile::Write(const std::vector<GameObject*>& roots) {
    Writer w;
    for (GameObject* go : roots) w.Number(go);
    Json doc;
    doc["objects"] = Json::array();
    for (GameObject* go : roots) doc["objects"].push_back(w.Object_(go));
    return doc;
}

}  // namespace platform
