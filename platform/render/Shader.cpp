/*
 * Keeps shader sources by name and makes a Shader from one when Find first needs it. The sources
 * live in a process-wide library, while the objects are adopted by the current world; the library
 * holds only Refs to them, so Find makes a new object once the old one is gone.
 */
#include "platform/render/Shader.h"

#include <map>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {

struct Library {
    std::map<std::string, ShaderSource, std::less<>> sources;
    std::map<std::string, Ref<Shader>, std::less<>> made;
    Library() {
        for (ShaderSource& s : detail::BuiltinShaders()) sources[s.name] = std::move(s);
    }
};

Library& Lib() {
    static Library library;
    return library;
}

// Maps an alias to the stored name before any lookup, so "Standard" and "Lit" yield the same
// Shader object.
std::string_view Canonical(std::string_view name) {
    if (name == "Standard") return "Lit";
    if (name == "Unlit/Transparent") return "Transparent";
    return name;
}

}  // namespace

Shader::Shader(ShaderSource source) : source_(std::move(source)) {
    name(source_.name);
}

Shader* Shader::Find(std::string_view name) {
    name = Canonical(name);
    Library& lib = Lib();
    if (auto it = lib.made.find(name); it != lib.made.end() && it->second) return it->second.get();
    auto src = lib.sources.find(name);
    if (src == lib.sources.end()) return nullptr;
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    auto* shader = static_cast<Shader*>(world->AdoptAsset(std::make_unique<Shader>(src->second)));
    lib.made[std::string(name)] = Ref<Shader>(shader);
    return shader;
}

void Shader::Register(ShaderSource source) {
    std::string key = source.name;
    Lib().sources[key] = std::move(source);
}

void Shader::Unregister(std::string_view name) {
    Library& lib = Lib();
    if (auto it = lib.sources.find(name); it != lib.sources.end()) lib.sources.erase(it);
    // Find looks here before it looks at the sources, so leaving this entry would keep the
    // forgotten shader reachable.
    if (auto it = lib.made.find(name); it != lib.made.end()) lib.made.erase(it);
}

bool Shader::HasProperty(std::string_view property) const {
    for (const std::string& p : source_.properties)
        if (p == property) return true;
    return false;
}

FieldValue FieldCodec<Ref<Shader>>::Encode(const Ref<Shader>& v) {
    return v ? FieldValue(v->name()) : FieldValue();
}

// An unknown name fails and leaves out as it was. A reference to an object of another type
// succeeds but gives an empty Ref.
bool FieldCodec<Ref<Shader>>::Decode(const FieldValue& f, Ref<Shader>& out) {
    if (f.isNone()) return out.reset(), true;
    if (auto* s = std::get_if<std::string>(&f.value)) {
        Shader* shader = Shader::Find(*s);
        if (!shader) return false;
        out = Ref<Shader>(shader);
        return true;
    }
    if (const Ref<Object>* r = f.ref()) {
        out = Ref<Shader>(dynamic_cast<Shader*>(r->get()));
        return true;
    }
    return false;
}

}  // namespace platform
