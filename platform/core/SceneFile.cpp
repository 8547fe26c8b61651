/*
 * Turns scene and template JSON into live objects, and writes live hierarchies back to JSON.
 * Building takes two passes: Builder first makes the object tree with its components, noting ids
 * and field blocks on the way, and only then sets the fields, since a field may refer to an object
 * that comes later in the document. A structural fault stops the build and discards what was made,
 * while a bad field costs only a warning. Writer works the same way round, numbering the whole
 * hierarchy before it writes any reference.
 */
#include "platform/core/SceneFile.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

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

// A component's "fields" block, held back until all objects exist. It points into the parsed
// document and at the live component, so both must outlast the Builder that holds it.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* fields;
};

// A value as it shows in a message: its JSON text, cut short. Lists and objects are named,
// not printed, since printing recurses through however deep they nest.
std::string Shown(const Json& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    // The replace handler swaps invalid UTF-8 for a replacement character; the default one would
    // throw in the middle of reporting an error.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Text of up to 40 bytes is shown whole; a longer one keeps 37 bytes and gains three dots, so
    // 40 is the limit either way.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Three numbers, or the fallback for anything else.
Vector3 ReadVector3(const Json& node, const char* key, Vector3 fallback) {
    auto it = node.find(key);
    // A wrong shape is not reported: [1, 2] for a position gives the fallback just as a missing
    // key does, and the build goes on.
    if (it == node.end() || !it->is_array() || it->size() != 3) return fallback;
    for (const Json& part : *it)
        if (!part.is_number()) return fallback;
    return Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

// Builds the objects of one document, depth first. ids_ and pending_ gather over all its top-level
// objects, so ApplyFields belongs after the last BuildObject call. The first fault makes each
// level return null or false up to the caller, with the reason left in error_.
class Builder {
public:
    // Keeps a view of source and a reference to error, so the caller's strings must outlive the
    // Builder.
    Builder(std::string_view source, std::string& error) : source_(source), error_(error) {}

    // The entry's plain properties are checked before its object is created, so a bad tag or layer
    // leaves nothing of this entry in the world. A fault in its components or children leaves it
    // half-built, for Discard to remove through made_.
    GameObject* BuildObject(const Json& node, SceneData* scene, Transform* parent, int depth) {
        if (!node.is_object()) {
            Fail("an object entry is not a JSON object");
            return nullptr;
        }
        // A root has depth 0, so with a limit of 100 the depths 0 to 99 are accepted and the 101st
        // level is refused before it recurses further.
        if (depth >= SceneFile::kMaxObjectDepth) {
            Fail(fmt::format("objects nest more than {} levels deep", SceneFile::kMaxObjectDepth));
            return nullptr;
        }
        std::string name = "GameObject";
        if (!ReadText(node, "name", "an object", name)) return nullptr;
        std::string tag = "Untagged";
        if (!ReadText(node, "tag", fmt::format("'{}'", name), tag)) return nullptr;
        std::int64_t id = 0;
        const bool hasId = node.contains("id");
        if (hasId && !ReadId(node, fmt::format("'{}'", name), id)) return nullptr;
        std::int64_t layer = 0;
        if (auto it = node.find("layer"); it != node.end()) {
            // The range is checked on the 64-bit value, so a huge number cannot wrap into 0..31 in
            // the cast to int below. 5.0 passes as 5; 32 and "5" do not.
            if (!SceneFile::ReadInteger(*it, layer) || layer < 0 || layer > 31) {
                Fail(fmt::format("layer {} of '{}' is not in 0..31", Shown(*it), name));
                return nullptr;
            }
        }
        bool active = true;
        if (!ReadBool(node, "active", name, active)) return nullptr;

        World& world = World::Current();
        GameObject* go = world.CreateGameObject(name, scene);
        // Only top-level objects are recorded. A child is attached to its parent before anything
        // else in it can fail, and Discard relies on a destroyed root taking its children along.
        if (!parent) made_.push_back(go);
        // Objects and components share one id space. A repeated id is not refused: the later
        // holder replaces the earlier one as the target of references.
        if (hasId) ids_[id] = go;
        go->tag(tag);
        go->layer(static_cast<int>(layer));
        Transform* t = go->transform();
        // Parenting comes before the local values are set, so the values from the document are the
        // ones that stand, measured from the parent.
        if (parent) t->SetParent(parent, false);
        t->localPosition(ReadVector3(node, "position", Vector3::zero()));
        t->localRotation(Quaternion::Euler(ReadVector3(node, "rotation", Vector3::zero())));
        t->localScale(ReadVector3(node, "scale", Vector3::one()));
        if (!active) go->SetActive(false);

        if (auto comps = node.find("components"); comps != node.end()) {
            if (!comps->is_array()) {
                Fail(fmt::format("\"components\" of '{}' is not a list", name));
                return nullptr;
            }
            for (const Json& c : *comps)
                if (!BuildComponent(c, go)) return nullptr;
        }
        if (auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) {
                Fail(fmt::format("\"children\" of '{}' is not a list", name));
                return nullptr;
            }
            for (const Json& child : *children)
                if (!BuildObject(child, scene, t, depth + 1)) return nullptr;
        }
        return go;
    }

    // To be called once the whole tree is built: only then can a field on the first object find id
    // 7 on the third.
    void ApplyFields() {
        for (const auto& p : pending_)
            SceneFile::ApplyFields(*p.component, *p.type, *p.fields, ids_, source_);
    }

    // Every top-level object made so far, finished or not.
    std::vector<GameObject*>& made() { return made_; }

private:
    // The entry's own data is checked in full before AddComponent, so a refused entry adds no
    // component to the object.
    bool BuildComponent(const Json& c, GameObject* go) {
        const std::string owner = fmt::format("a component of '{}'", go->name());
        if (!c.is_object()) return Fail(owner + " is not a JSON object");
        std::string typeName;
        if (!ReadText(c, "type", owner, typeName)) return false;
        const TypeInfo* type = TypeRegistry::Find(typeName);
        // A registered type that has no factory cannot be created from a file, and is reported
        // like an unknown name.
        if (!type || !type->factory)
            return Fail(fmt::format("unknown component type '{}' on '{}'", typeName, go->name()));
        const std::string what = fmt::format("{} on '{}'", typeName, go->name());
        std::int64_t id = 0;
        const bool hasId = c.contains("id");
        if (hasId && !ReadId(c, what, id)) return false;
        bool enabled = true;
        if (!ReadBool(c, "enabled", what, enabled)) return false;
        auto fields = c.find("fields");
        if (fields != c.end() && !fields->is_object())
            return Fail(fmt::format("\"fields\" of {} is not a JSON object", what));

        Component* component = go->AddComponent(typeName);
        if (!component) return Fail(fmt::format("'{}' is not a component type", typeName));
        if (hasId) ids_[id] = component;
        // For a component that is not a Behaviour, "enabled" is still checked above but has no
        // effect.
        if (auto* b = dynamic_cast<Behaviour*>(component)) b->enabled(enabled);
        if (fields != c.end()) pending_.push_back({component, type, &*fields});
        return true;
    }

    // A missing key counts as success and leaves out as it was, so the caller puts the default
    // there first. A key that is present with another type, null included, is a fault. ReadBool
    // follows the same rule.
    bool ReadText(const Json& node, const char* key, std::string_view owner, std::string& out) {
        auto it = node.find(key);
        if (it == node.end()) return true;
        if (!it->is_string()) return Fail(fmt::format("\"{}\" of {} is not a text", key, owner));
        out = it->get<std::string>();
        return true;
    }

    bool ReadBool(const Json& node, const char* key, std::string_view owner, bool& out) {
        auto it = node.find(key);
        if (it == node.end()) return true;
        if (!it->is_boolean())
            return Fail(fmt::format("\"{}\" of {} is not true or false", key, owner));
        out = it->get<bool>();
        return true;
    }

    // at() throws when the key is missing, so callers test contains("id") first.
    bool ReadId(const Json& node, std::string_view owner, std::int64_t& out) {
        const Json& id = node.at("id");
        if (SceneFile::ReadInteger(id, out)) return true;
        return Fail(fmt::format("id {} of {} is not a whole number", Shown(id), owner));
    }

    // Keeps the first reason; always false.
    bool Fail(std::string message) {
        // Relies on the caller handing in an empty error: text already there would hide the real
        // reason.
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    std::string_view source_;
    std::string& error_;
    SceneFile::Ids ids_;
    std::vector<PendingFields> pending_;
    std::vector<GameObject*> made_;
};

// Destroys what a failed build made, so nothing half-built stays in the scene.
void Discard(std::vector<GameObject*>& made) {
    World& world = World::Current();
    for (GameObject* go : made) world.DestroyImmediate(go);
    made.clear();
}

// Calls itself only for list items, so listDepth counts nested lists alone. A JSON object is never
// walked into: it is a reference, a named resource or nothing. On failure the caller's out is not
// written and error holds the reason.
bool ConvertValue(const Json& value, const SceneFile::Ids& ids, int listDepth, FieldValue& out,
                  std::string& error) {
    switch (value.type()) {
        case Json::value_t::null:
            out = FieldValue();
            return true;
        case Json::value_t::boolean:
            out = FieldValue(value.get<bool>());
            return true;
        case Json::value_t::number_integer:
            out = FieldValue(value.get<std::int64_t>());
            return true;
        // The parser gives non-negative integers this type, so a plain 5 arrives here and not in
        // the signed case above.
        case Json::value_t::number_unsigned: {
            // Beyond the signed range the number is kept as a double rather than wrapped.
            const auto n = value.get<std::uint64_t>();
            if (n <= static_cast<std::uint64_t>(INT64_MAX))
                out = FieldValue(static_cast<std::int64_t>(n));
            else
                out = FieldValue(static_cast<double>(n));
            return true;
        }
        case Json::value_t::number_float:
            out = FieldValue(value.get<double>());
            return true;
        case Json::value_t::string:
            out = FieldValue(value.get<std::string>());
            return true;
        case Json::value_t::array: {
            // The outermost list has depth 0, so 100 nested lists pass and the 101st is refused
            // before its items are read.
            if (listDepth >= SceneFile::kMaxValueDepth) {
                error =
                    fmt::format("lists nest more than {} levels deep", SceneFile::kMaxValueDepth);
                return false;
            }
            FieldValue::List list;
            list.reserve(value.size());
            for (const Json& item : value) {
                FieldValue converted;
                // One unreadable item fails the whole list, so a field never receives a list with
                // items missing.
                if (!ConvertValue(item, ids, listDepth + 1, converted, error)) return false;
                list.push_back(std::move(converted));
            }
            out = FieldValue(std::move(list));
            return true;
        }
        case Json::value_t::object: {
            // The keys are tried in a fixed order: "ref" wins over "resource", and "resource" over
            // "template", when an object holds more than one.
            if (auto r = value.find("ref"); r != value.end()) {
                std::int64_t id = 0;
                if (!SceneFile::ReadInteger(*r, id)) {
                    error = fmt::format("reference {} is not a whole number", Shown(*r));
                    return false;
                }
                auto it = ids.find(id);
                // An id that matches nothing becomes a null reference, not an error.
                out = FieldValue(Ref<Object>(it == ids.end() ? nullptr : it->second));
                return true;
            }
            for (const char* key : {"resource", "template"}) {
                if (auto r = value.find(key); r != value.end()) {
                    if (!r->is_string()) {
                        error = fmt::format("{} name {} is not a text", key, Shown(*r));
                        return false;
                    }
                    // The load happens here, while fields are applied, so any scope the caller
                    // opened for bundle resources must still be open at this point.
                    out = FieldValue(Resources::Load(r->get<std::string>()));
                    return true;
                }
            }
            // An object with none of the known keys reads as an empty value and still counts as
            // converted.
            out = FieldValue();
            return true;
        }
        default:
            out = FieldValue();
            return true;
    }
}

}  // namespace

bool SceneFile::ReadInteger(const Json& value, std::int64_t& out) {
    // is_number_integer() is also true for unsigned values, so they are kept out of this branch;
    // read as signed, the largest would wrap to negative numbers.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        out = value.get<std::int64_t>();
        return true;
    }
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        // ConvertValue falls back to a double here, but ids and layers must be exact, so the
        // number is refused.
        if (n > static_cast<std::uint64_t>(INT64_MAX)) return false;
        out = static_cast<std::int64_t>(n);
        return true;
    }
    if (!value.is_number_float()) return false;
    const double d = value.get<double>();
    // -2^63 and 2^63 are exact in a double; INT64_MAX is not.
    const double limit = 9223372036854775808.0;
    // 3.0 gives 3, while 3.5 is refused. The bounds differ because -2^63 fits in the result and
    // 2^63 does not. The test must precede the cast, since converting a double that is out of
    // range is undefined.
    if (!std::isfinite(d) || d != std::trunc(d) || d < -limit || d >= limit) return false;
    out = static_cast<std::int64_t>(d);
    return true;
}

bool SceneFile::ToFieldValue(const Json& value, const Ids& ids, FieldValue& out,
                             std::string& error) {
    return ConvertValue(value, ids, 0, out, error);
}

void SceneFile::ApplyFields(Object& target, const TypeInfo& type, const Json& fields,
                            const Ids& ids, std::string_view source) {
    if (!fields.is_object()) return;
    // ordered_json keeps the document's order, so the setters run in the order in which the fields
    // are listed.
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* field = type.FindField(name);
        if (!field) {
            Debug::LogWarning(
                fmt::format("SceneFile: {}: {} has no field '{}'", source, type.name, name));
            continue;
        }
        FieldValue converted;
        std::string reason;
        if (!ToFieldValue(value, ids, converted, reason)) {
            Debug::LogWarning(fmt::format("SceneFile: {}: field '{}' of {}: {}; it keeps its value",
                                          source, name, type.name, reason));
            continue;
        }
        if (!field->set(target, converted))
            Debug::LogWarning(fmt::format("SceneFile: {}: field '{}' of {} cannot take {}", source,
                                          name, type.name, Shown(value)));
    }
}

bool SceneFile::Build(const Json& doc, std::string_view source, SceneData* scene,
                      std::vector<GameObject*>& roots, std::string& error) {
    World& world = World::Current();
    // Held while the tree and its fields are put together, and released on success and failure
    // alike before any cleanup.
    world.HoldLifecycle();
    Builder builder(source, error);
    bool ok = true;
    try {
        // A document without "objects" is valid and gives an empty scene; only a value that is not
        // a list is a fault.
        auto objects = doc.find("objects");
        if (objects != doc.end() && !objects->is_array()) {
            error = "\"objects\" is not a list";
            ok = false;
        } else if (objects != doc.end()) {
            for (const Json& node : *objects) {
                GameObject* go = builder.BuildObject(node, scene, nullptr, 0);
                if (!go) {
                    ok = false;
                    break;
                }
                roots.push_back(go);
            }
        }
        if (ok) builder.ApplyFields();
    } catch (const Json::exception& e) {
        // A library error replaces whatever reason was noted before it.
        error = e.what();
        ok = false;
    }
    world.ReleaseLifecycle();
    if (!ok) {
        error = fmt::format("{}: {}", source, error);
        // made() is used rather than roots because the object that failed was never added to
        // roots.
        Discard(builder.made());
        // These pointers now refer to destroyed objects. The whole list is emptied, so the caller
        // should pass one that holds nothing else.
        roots.clear();
    }
    return ok;
}

GameObject* SceneFile::BuildTemplate(const Json& doc, std::string_view source, SceneData* scene,
                                     std::string& error) {
    auto object = doc.find("object");
    if (object == doc.end()) {
        error = fmt::format("{}: a template needs an \"object\"", source);
        return nullptr;
    }
    World& world = World::Current();
    world.HoldLifecycle();
    Builder builder(source, error);
    GameObject* root = nullptr;
    try {
        root = builder.BuildObject(*object, scene, nullptr, 0);
        if (root) builder.ApplyFields();
    } catch (const Json::exception& e) {
        error = e.what();
    }
    world.ReleaseLifecycle();
    // Success is judged by error being empty, so the caller must pass it in empty; leftover text
    // would discard a good template. The test also covers an exception thrown by ApplyFields after
    // root was set.
    if (!error.empty()) {
        error = fmt::format("{}: {}", source, error);
        Discard(builder.made());
        root = nullptr;
    }
    return root;
}

namespace {

// Writes hierarchies in two steps: Number must have covered all the roots before Object_ runs on
// the first, or a reference to a later object would not find its id.
struct Writer {
    std::unordered_map<const Object*, std::int64_t> ids;
    std::int64_t next = 1;

    void Number(const GameObject* go) {
        ids[go] = next++;
        // Transforms get no number, as their values are written on the object itself. A root with
        // one other component and one child gives root 1, component 2, child 3.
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
                    // A target that was numbered becomes a local id; one that was not is written
                    // by name, to be loaded as a resource when read back.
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
        // operator[] would quietly insert 0 for an object that Number has not visited.
        node["id"] = ids[go];
        node["name"] = go->name();
        // Tag, layer and active are left out when they equal the defaults in BuildObject, so a
        // default changed there must change here too.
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
            // The component is dropped, but Number has already given it an id, so the ids in a
            // file can have gaps.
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
