#include "platform/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
namespace {

struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::map<std::string, TypeInfo*, std::less<>> byName;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

}  // namespace

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    Registry& r = Reg();
    r.types.push_back(std::move(info));
    TypeInfo* stored = &r.types.back();
    r.byType[stored->type] = stored;
    r.byName[stored->name] = stored;
    r.byName[stored->fullName] = stored;
    return *stored;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& byName = Reg().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(std::type_index type) {
    auto& byType = Reg().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::OfObject(const Object& object) {
    return Of(typeid(object));
}

std::string TypeRegistry::CppName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string TypeRegistry::ShortNameOf(const Object& object) {
    if (const TypeInfo* info = OfObject(object)) return info->name;
    std::string full = CppName(typeid(object));
    std::size_t template_start = full.find('<');
    std::size_t dot = full.rfind('.', template_start);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

std::string TypeRegistry::FullNameOf(const Object& object) {
    if (const TypeInfo* info = OfObject(object)) return info->fullName;
    return CppName(typeid(object));
}

const TypeInfo* TypeInfo::base() const {
    return baseType == typeid(void) ? nullptr : TypeRegistry::Of(baseType);
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base()) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const std::function<void(Object&)>* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        auto it = t->methods.find(methodName);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

bool TypeInfo::IsA(std::type_index other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t->type == other) return true;
    return false;
}

Object* NarrowReference(Object* object, const std::type_info& wanted, Object* (*cast)(Object*)) {
    if (!object) return nullptr;
    if (Object* direct = cast(object)) return direct;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        for (const auto& c : go->components())
            if (Object* hit = cast(c.get())) return hit;
        return nullptr;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (wanted == typeid(GameObject)) return c->gameObject();
        if (GameObject* go = c->gameObject()) return NarrowReference(go, wanted, cast);
    }
    return nullptr;
}

}  // namespace platform
