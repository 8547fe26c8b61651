#include "foundation/ExtensionsReflection.h"

#include <stdexcept>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/text/InvariantText.h"

namespace Extensions {

using platform::Boxed;
using platform::MemberInfo;
using platform::TypeInfo;

namespace {

const TypeInfo* TypeOfTarget(const Boxed& target) {
    if (target.isNone() || !target.type()) throw std::invalid_argument("target is null");
    return target.type();
}

// The declaration in the most basic type that has one.
const MemberInfo* FindBaseFirst(const TypeInfo* type, std::string_view name, bool property) {
    if (!type) return nullptr;
    if (const MemberInfo* inBase = FindBaseFirst(type->base(), name, property)) return inBase;
    return type->FindDeclaredMember(name, property);
}

const MemberInfo* FindFieldOrProperty(const TypeInfo* type, std::string_view name) {
    if (const MemberInfo* field = GetFieldInfo(type, name)) return field;
    return GetPropertyInfo(type, name);
}

std::vector<Boxed> Elements(const TypeInfo* type, const Boxed& value) {
    std::vector<Boxed> elements;
    const int count = type->collection.count(value);
    elements.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) elements.push_back(type->collection.get(value, i));
    return elements;
}

}  // namespace

bool IsArrayOrList(const TypeInfo* targetType) {
    return targetType && (targetType->IsArray() || targetType->IsList());
}
bool IsArrayOrList(const Boxed& target) {
    return IsArrayOrList(target.type());
}

int GetArrayOrListSize(const TypeInfo* targetType, const Boxed& target) {
    if (!IsArrayOrList(targetType) || target.isNone()) return 0;
    return targetType->collection.count(target);
}
int GetArrayOrListSize(const Boxed& target) {
    return GetArrayOrListSize(target.type(), target);
}

Boxed GetArrayOrListElement(const TypeInfo* targetType, const Boxed& target, int index) {
    if (!IsArrayOrList(targetType) || target.isNone()) return Boxed();
    return targetType->collection.get(target, index);
}
Boxed GetArrayOrListElement(const Boxed& target, int index) {
    return GetArrayOrListElement(target.type(), target, index);
}

void SetArrayOrListElement(const TypeInfo* targetType, const Boxed& target, int index,
                           const Boxed& value) {
    if (!IsArrayOrList(targetType) || target.isNone()) return;
    targetType->collection.set(target, index, value);
}
void SetArrayOrListElement(const Boxed& target, int index, const Boxed& value) {
    SetArrayOrListElement(target.type(), target, index, value);
}

const TypeInfo* GetArrayOrListElementType(const TypeInfo* arrayListType) {
    if (!arrayListType) return nullptr;
    if (arrayListType->IsArray()) return arrayListType->ElementType();
    if (!arrayListType->IsList()) return nullptr;
    if (const TypeInfo* element = arrayListType->ElementType()) return element;
    if (!arrayListType->genericArguments.empty()) return arrayListType->genericArguments[0]();
    return nullptr;
}

const MemberInfo* GetFieldInfo(const TypeInfo* classType, std::string_view fieldName) {
    return FindBaseFirst(classType, fieldName, false);
}
const MemberInfo* GetPropertyInfo(const TypeInfo* classType, std::string_view propertyName) {
    return FindBaseFirst(classType, propertyName, true);
}

bool HasFieldOrProperty(const TypeInfo* targetType, std::string_view name,
                        const DMemberMatch& isMatchField, const DMemberMatch& isMatchProperty) {
    if (const MemberInfo* field = GetFieldInfo(targetType, name))
        if (!isMatchField || isMatchField(*field)) return true;
    if (const MemberInfo* property = GetPropertyInfo(targetType, name))
        if (!isMatchProperty || isMatchProperty(*property)) return true;
    return false;
}
bool HasFieldOrProperty(const Boxed& target, std::string_view name,
                        const DMemberMatch& isMatchField, const DMemberMatch& isMatchProperty) {
    return HasFieldOrProperty(TypeOfTarget(target), name, isMatchField, isMatchProperty);
}

bool HasFieldOrProperty(const TypeInfo* targetType, std::string_view name, const TypeInfo* type) {
    DMemberMatch match;
    if (type) match = DMemberMatch([type](const MemberInfo& m) { return m.ValueType() == type; });
    return HasFieldOrProperty(targetType, name, match, match);
}
bool HasFieldOrProperty(const Boxed& target, std::string_view name, const TypeInfo* type) {
    return HasFieldOrProperty(TypeOfTarget(target), name, type);
}

Boxed GetFieldOrProperty(const Boxed& target, std::string_view name, bool logErrorIfNotFound) {
    const MemberInfo* member = FindFieldOrProperty(TypeOfTarget(target), name);
    if (member && member->get) return member->get(target);
    if (logErrorIfNotFound)
        platform::Debug::LogError(platform::InvariantText::Format(
            "Property \"{0}\" not found on {1}!", name, target.ToString()));
    return Boxed();
}

const TypeInfo* GetFieldOrPropertyType(const TypeInfo* targetType, std::string_view name,
                                       bool logErrorIfNotFound) {
    if (const MemberInfo* member = FindFieldOrProperty(targetType, name))
        return member->ValueType();
    if (logErrorIfNotFound)
        platform::Debug::LogError(
            platform::InvariantText::Format("Property \"{0}\" not found on type {1}!", name,
                                            targetType ? targetType->fullName : std::string()));
    return nullptr;
}
const TypeInfo* GetFieldOrPropertyType(const Boxed& target, std::string_view name,
                                       bool logErrorIfNotFound) {
    return GetFieldOrPropertyType(TypeOfTarget(target), name, logErrorIfNotFound);
}

void SetFieldOrProperty(const Boxed& target, std::string_view name, const Boxed& value,
                        bool logErrorIfNotFound) {
    const MemberInfo* member = FindFieldOrProperty(TypeOfTarget(target), name);
    if (!member || !member->set) {
        if (logErrorIfNotFound)
            platform::Debug::LogError(platform::InvariantText::Format(
                "Property \"{0}\" not found on {1}!", name, target.ToString()));
        return;
    }
    const Boxed current = member->get ? member->get(target) : Boxed();
    const std::string memberName(name);
    SetMember(member->ValueType(), current,
              DSetMember([member, target](const Boxed& v) { member->set(target, v); }), value,
              DMemberError([logErrorIfNotFound, memberName, target](const std::string& error) {
                  if (logErrorIfNotFound)
                      platform::Debug::LogError(error + ", Field=" + memberName +
                                                ", Target=" + target.ToString());
              }));
}

void SetMember(const TypeInfo* memberType, const Boxed& memberCurr, const DSetMember& setMember,
               const Boxed& value, const DMemberError& onError) {
    const TypeInfo* valueType = value.isNone() ? nullptr : value.type();
    if (!IsArrayOrList(valueType)) {
        setMember(value);
        return;
    }
    // Taken before anything changes, so a list assigned to itself keeps its elements.
    const std::vector<Boxed> elements = Elements(valueType, value);
    if (memberType && memberType->IsArray()) {
        if (valueType == memberType) {
            setMember(valueType->collection.copy(value));
            return;
        }
        const Boxed array = memberType->collection.newArray(static_cast<int>(elements.size()));
        for (std::size_t i = 0; i < elements.size(); ++i)
            memberType->collection.set(array, static_cast<int>(i), elements[i]);
        setMember(array);
        return;
    }
    if (memberType && memberType->IsList()) {
        Boxed list = memberCurr;
        const bool made = list.isNone();
        if (made) list = memberType->create();
        memberType->collection.clear(list);
        for (const Boxed& element : elements) memberType->collection.append(list, element);
        if (made) setMember(list);
        return;
    }
    if (onError) onError("Member is not array/list!");
}

bool Is(const Boxed& target, const TypeInfo* type) {
    if (!type) return false;
    const TypeInfo* own = TypeOfTarget(target);
    for (const TypeInfo* t = own->base(); t; t = t->base())
        if (t == type) return true;
    return false;
}

}  // namespace Extensions
