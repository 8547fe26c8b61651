/*
 * Keeps one TypeInfo for each registered C++ type and answers questions about names, members and
 * ancestry from it. The searches climb from a type to its base, looking each base up in the
 * registry, so an unregistered base ends the chain. Boxed pairs an address with a TypeInfo and
 * climbs the same chain to convert the address. NarrowReference needs no registry: it tries a cast
 * on the object and on the components around it.
 */
#include "platform/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/text/InvariantText.h"

namespace platform {
namespace {

struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    std::unordered_map<std::type_index, TypeInfo*> byType;
    // Holds short and full names side by side; std::less<> lets a string_view be looked up without
    // making a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

}  // namespace

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    Registry& r = Reg();
    TypeInfo* stored = nullptr;
    auto known = r.byType.find(info.type);
    if (known != r.byType.end()) {
        // Described on first use before its registration ran: the registration wins, in
        // the same entry, so pointers taken on first use stay valid.
        stored = known->second;
        *stored = std::move(info);
    } else {
        r.types.push_back(std::move(info));
        stored = &r.types.back();
    }
    // Keys are read from the stored entry, as `info` has been moved from by now.
    r.byType[stored->type] = stored;
    // The last type added takes a short name that two types share; the full name still tells them
    // apart. When an entry is replaced, names from its earlier description stay as keys to it.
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
    // typeid on a reference to a polymorphic object gives its run-time type, not Object.
    return Of(typeid(object));
}

std::string TypeRegistry::CppName(std::type_index type) {
    int status = 0;
    // The buffer comes from malloc and belongs to the caller, hence the free below, which also
    // accepts null. If demangling fails, the raw name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Turns "platform::Transform" into "platform.Transform"; the extra step of i passes the
        // second colon.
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
    // Searches back from the '<', so dots inside template arguments do not count: "a.Box<b.Item>"
    // gives "Box<b.Item>". Without a '<' the search starts at the end.
    std::size_t dot = full.rfind('.', template_start);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

std::string TypeRegistry::FullNameOf(const Object& object) {
    if (const TypeInfo* info = OfObject(object)) return info->fullName;
    return CppName(typeid(object));
}

const TypeInfo* TypeInfo::base() const {
    // typeid(void) marks a type without a base; a base that is not registered gives null as well.
    return baseType == typeid(void) ? nullptr : TypeRegistry::Of(baseType);
}

// The chain is gathered from derived to base and read in reverse, so inherited fields come first.
// The pointers lead into the entries' own field lists and do not survive Add replacing such an
// entry.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base()) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

// Starts at the type itself, so its own field hides a base's field of the same name.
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

// Looks at this type alone, without its bases. The flag matters when a field and a property share
// a name.
const MemberInfo* TypeInfo::FindDeclaredMember(std::string_view memberName, bool property) const {
    for (const auto& m : members)
        if (m.isProperty == property && m.name == memberName) return &m;
    return nullptr;
}

// Among methods of the same name in one type, the first listed is returned.
const MethodInfo* TypeInfo::FindPublicMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& m : t->publicMethods)
            if (m.name == methodName) return &m;
    return nullptr;
}

// Comparing addresses is enough because each type has a single entry. A type is assignable from
// itself, and null gives false.
bool TypeInfo::IsAssignableFrom(const TypeInfo* other) const {
    for (const TypeInfo* t = other; t; t = t->base())
        if (t == this) return true;
    return false;
}

// ---------------------------------------------------------------- boxed values

void* Boxed::AddressAs(const TypeInfo* wanted) const {
    if (!address_ || !wanted) return nullptr;
    void* p = address_;
    for (const TypeInfo* t = type_; t; t = t->base()) {
        if (t == wanted) return p;
        // Without a conversion to the base, the address cannot be carried further up, even if the
        // wanted type lies there.
        if (!t->toBase) return nullptr;
        // A base part may lie at another address than the whole object, so the pointer is
        // converted at each level and not just reinterpreted.
        p = t->toBase(p);
    }
    return nullptr;
}

void Boxed::UseDynamicType(const std::type_info& dynamicType, void* mostDerived) {
    const TypeInfo* registered = TypeRegistry::Of(dynamicType);
    if (!registered || registered == type_) return;
    // Only a type whose bases lead back to the static type can be cast down to it.
    for (const TypeInfo* t = registered; t; t = t->base()) {
        // Type and address change together, since AddressAs starts from the pair. A box typed
        // Component around a Transform becomes a Transform box if that type is registered with
        // Component among its bases; otherwise the box stays as it was.
        if (t == type_) {
            type_ = registered;
            address_ = mostDerived;
            return;
        }
    }
}

std::string Boxed::ToString() const {
    // An empty box gives empty text; a type without toText gives its full name.
    if (!address_ || !type_) return std::string();
    if (type_->toText) return type_->toText(address_);
    return type_->fullName;
}

namespace reflect {

void ThrowNotConvertible(const Boxed& value, const TypeInfo* wanted) {
    // A box without a type is called "null" in the message, so the error can be built for empty
    // values too.
    const std::string from = value.type() ? value.type()->fullName : "null";
    const std::string to = wanted ? wanted->fullName : "null";
    throw std::invalid_argument("Object of type '" + from + "' cannot be converted to type '" + to +
                                "'.");
}

void ThrowIndexOutOfRange(int index, int count) {
    throw std::out_of_range(
        "Index was out of range. Must be non-negative and less than the size of the "
        "collection. (index " +
        std::to_string(index) + ", count " + std::to_string(count) + ")");
}

std::string ScalarText(const bool* v) {
    return InvariantText::ToString(*v);
}
std::string ScalarText(const char* v) {
    // Gives the character itself: 'A' becomes "A", not 65.
    return std::string(1, *v);
}
std::string ScalarText(const std::string* v) {
    return *v;
}
std::string ScalarText(const std::int64_t* v) {
    return InvariantText::ToString(*v);
}
std::string ScalarText(const std::uint64_t* v) {
    return InvariantText::ToString(*v);
}
std::string ScalarText(const float* v) {
    return InvariantText::ToString(*v);
}
std::string ScalarText(const double* v) {
    return InvariantText::ToString(*v);
}

}  // namespace reflect

// Tries the object itself first, then the components of its game object in order, and returns the
// first that `cast` accepts. A reference to a Transform can so yield another component on the same
// object.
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
        // Goes only one level deeper, because the branch for game objects always returns.
        if (GameObject* go = c->gameObject()) return NarrowReference(go, wanted, cast);
    }
    return nullptr;
}

}  // namespace platform
