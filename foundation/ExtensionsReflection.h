#pragma once

#include <string>
#include <string_view>

#include "platform/core/Boxed.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

// The reflection members of Extensions: fields and properties by name, arrays and lists,
// and assignment with conversion between the two. Lookups see instance members, public or
// not, and walk the base types first, so the most basic declaration of a name wins.
// Misuse (a value of the wrong type, an index outside the array or list, no target) throws
// std::invalid_argument or std::out_of_range.
namespace Extensions {

using DMemberMatch = platform::Delegate<bool(const platform::MemberInfo&)>;
using DSetMember = platform::Delegate<void(const platform::Boxed&)>;
using DMemberError = platform::Delegate<void(const std::string&)>;

// ---- Arrays and lists; the forms without a type use the value's run-time type ----

bool IsArrayOrList(const platform::TypeInfo* targetType);
bool IsArrayOrList(const platform::Boxed& target);
// The length or count; 0 for any other type.
int GetArrayOrListSize(const platform::TypeInfo* targetType, const platform::Boxed& target);
int GetArrayOrListSize(const platform::Boxed& target);
// None for any other type.
platform::Boxed GetArrayOrListElement(const platform::TypeInfo* targetType,
                                      const platform::Boxed& target, int index);
platform::Boxed GetArrayOrListElement(const platform::Boxed& target, int index);
// Nothing for any other type.
void SetArrayOrListElement(const platform::TypeInfo* targetType, const platform::Boxed& target,
                           int index, const platform::Boxed& value);
void SetArrayOrListElement(const platform::Boxed& target, int index, const platform::Boxed& value);
// An array's element type; none for a type that is no list; a list's element type, else its
// first generic argument, else none.
const platform::TypeInfo* GetArrayOrListElementType(const platform::TypeInfo* arrayListType);

// ---- Fields and properties ----

const platform::MemberInfo* GetFieldInfo(const platform::TypeInfo* classType,
                                         std::string_view fieldName);
const platform::MemberInfo* GetPropertyInfo(const platform::TypeInfo* classType,
                                            std::string_view propertyName);

// The field of that name when it exists and the match accepts it (none accepts any), else
// the property likewise. A refused field does not stop the property test.
bool HasFieldOrProperty(const platform::TypeInfo* targetType, std::string_view name,
                        const DMemberMatch& isMatchField, const DMemberMatch& isMatchProperty);
bool HasFieldOrProperty(const platform::Boxed& target, std::string_view name,
                        const DMemberMatch& isMatchField, const DMemberMatch& isMatchProperty);
// The same, accepting a member whose value type is `type` (any member for none).
bool HasFieldOrProperty(const platform::TypeInfo* targetType, std::string_view name,
                        const platform::TypeInfo* type = nullptr);
bool HasFieldOrProperty(const platform::Boxed& target, std::string_view name,
                        const platform::TypeInfo* type = nullptr);

// The field's value, else the property's, else none ("Property \"{0}\" not found on {1}!"
// when asked to log).
platform::Boxed GetFieldOrProperty(const platform::Boxed& target, std::string_view name,
                                   bool logErrorIfNotFound = false);
// The member's value type, else none ("Property \"{0}\" not found on type {1}!").
const platform::TypeInfo* GetFieldOrPropertyType(const platform::Boxed& target,
                                                 std::string_view name,
                                                 bool logErrorIfNotFound = false);
const platform::TypeInfo* GetFieldOrPropertyType(const platform::TypeInfo* targetType,
                                                 std::string_view name,
                                                 bool logErrorIfNotFound = false);
// Assigns through SetMember; its errors are logged with ", Field=" and ", Target=" added.
void SetFieldOrProperty(const platform::Boxed& target, std::string_view name,
                        const platform::Boxed& value, bool logErrorIfNotFound = false);

// Assigns a value to a member of memberType whose current value is memberCurr:
// - an array or list into an array member: setMember gets a new array with its elements;
// - an array or list into a list member: the current list is cleared and refilled, so it
//   keeps its identity; a member with no list gets a new one of its type, filled and
//   passed to setMember;
// - an array or list into any other member: onError gets "Member is not array/list!";
// - any other value (none too): setMember(value).
void SetMember(const platform::TypeInfo* memberType, const platform::Boxed& memberCurr,
               const DSetMember& setMember, const platform::Boxed& value,
               const DMemberError& onError = {});

// Whether `type` is a proper ancestor of the target's type (not the type itself).
bool Is(const platform::Boxed& target, const platform::TypeInfo* type);

}  // namespace Extensions
