/*
 * Keeps one table from name to scene object reference, filled in Awake and emptied in OnDestroy,
 * and answers lookups from it. The first live reference to take a name holds it; a later one under
 * the same name is logged and left out of the table, though its own _type is still set. Entries
 * are Ref handles that can go null, so a lookup can give null even for a name that is present.
 */
#include "app/SceneObjectReference.h"

#include <fmt/format.h>

#include <map>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(SceneObjectReference, "SceneObjectReference", "SceneObjectReference") {
    type.Base<platform::Behaviour>()
        .Field("_nameOverride", &SceneObjectReference::_nameOverride)
        .Field("_component", &SceneObjectReference::_component);
}

namespace {

struct Registry {
    // std::less<> lets Find search with a string_view without building a std::string.
    std::map<std::string, platform::Ref<SceneObjectReference>, std::less<>> references;
};

auto& References() {
    return ResettableStatic<Registry>().references;
}

}  // namespace

std::string SceneObjectReference::_pName() const {
    return _nameOverride.empty() ? gameObject()->name() : _nameOverride;
}

void SceneObjectReference::Initialize() {
    const platform::Component* component = _component.get();
    _type = component ? platform::TypeRegistry::OfObject(*component)
                      : platform::TypeOf<platform::GameObject>();
}

void SceneObjectReference::Awake() {
    Initialize();
    RegisterReference(this);
}

void SceneObjectReference::OnDestroy() {
    UnregisterReference(this);
}

void SceneObjectReference::RegisterReference(SceneObjectReference* reference) {
    if (!reference) return;
    const std::string name = reference->_pName();
    // try_emplace changes nothing when the name is taken, so the present holder can be checked
    // before it is replaced or the newcomer refused.
    auto [it, added] = References().try_emplace(name, platform::Ref(reference));
    // A destroyed reference's entry may be taken over.
    if (!added && !it->second) {
        it->second = platform::Ref(reference);
        added = true;
    }
    if (!added)
        platform::Debug::LogError(
            fmt::format("{}Already registered reference named '{}'", LOG_TAG, name), reference);
}

void SceneObjectReference::UnregisterReference(SceneObjectReference* reference) {
    if (!reference) return;
    auto& references = References();
    // The name is worked out again here, so neither _nameOverride nor the object's name may change
    // while the reference is registered.
    auto it = references.find(reference->_pName());
    if (it == references.end()) {
        platform::Debug::LogWarning(
            fmt::format("{}Reference named '{}' not registered", LOG_TAG, reference->_pName()),
            reference);
        return;
    }
    // A refused duplicate leaves the registered one's entry alone.
    if (it->second.lifeHandle() == reference->life()) references.erase(it);
}

SceneObjectReference* SceneObjectReference::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& references = References();
    auto it = references.find(name);
    return it == references.end() ? nullptr : it->second.get();
}

platform::GameObject* SceneObjectReference::FindObject(std::string_view name) {
    SceneObjectReference* reference = Find(name);
    return reference ? reference->gameObject() : nullptr;
}

// A reference typed as a derived class matches its base, not the reverse. False until Initialize
// has set _type.
bool SceneObjectReference::DoesReferenceMatchType(const SceneObjectReference* reference,
                                                  const platform::TypeInfo* type) {
    return reference && type && reference->_type && type->IsAssignableFrom(reference->_type);
}

bool SceneObjectReference::DoesReferenceExactlyMatchType(const SceneObjectReference* reference,
                                                         const platform::TypeInfo* type) {
    return reference && type && reference->_type == type;
}
