#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Boxed.h"
#include "platform/core/FieldValue.h"
#include "platform/core/Object.h"

namespace platform {

struct TypeInfo;
// Types are resolved when first used, so a member may name a type registered later.
using TypeResolver = const TypeInfo* (*)();

struct FieldInfo {
    std::string name;
    std::function<FieldValue(const Object&)> get;
    std::function<bool(Object&, const FieldValue&)> set;
};

// A field or property that reflection reads and writes by name, on any instance of the
// declaring type or of a type derived from it. A value of another type is misuse: the
// setter throws std::invalid_argument.
struct MemberInfo {
    std::string name;
    bool isProperty = false;
    TypeResolver valueType = nullptr;
    std::function<Boxed(const Boxed& target)> get;
    std::function<void(const Boxed& target, const Boxed& value)> set;  // none: read-only

    const TypeInfo* ValueType() const { return valueType ? valueType() : nullptr; }
};

// A public method by name. Only static methods without parameters can be invoked.
struct MethodInfo {
    std::string name;
    bool isStatic = false;
    int parameterCount = 0;
    TypeResolver returnType = nullptr;
    std::function<Boxed()> invoke;

    const TypeInfo* ReturnType() const { return returnType ? returnType() : nullptr; }
};

enum class CollectionKind { None, Array, List };

// Element access of an array or list type. Indices outside it throw std::out_of_range.
struct CollectionInfo {
    CollectionKind kind = CollectionKind::None;
    std::function<int(const Boxed&)> count;
    std::function<Boxed(const Boxed&, int)> get;
    std::function<void(const Boxed&, int, const Boxed&)> set;
    std::function<void(const Boxed&)> clear;                 // lists
    std::function<void(const Boxed&, const Boxed&)> append;  // lists
    std::function<Boxed(int length)> newArray;               // arrays: a new one of this type
    std::function<Boxed(const Boxed&)> copy;                 // a shallow copy
};

struct TypeInfo {
    std::string name;      // short name, as resources are named
    std::string fullName;  // namespaces joined with '.'
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::function<std::unique_ptr<Object>()> factory;  // engine objects; none for abstract types
    std::vector<FieldInfo> fields;                     // this type's own fields
    std::map<std::string, std::function<void(Object&)>, std::less<>> methods;

    // Reflection: this type's own members and public methods, its array or list traits,
    // the element type of an array, the generic arguments of a generic type (a list's
    // element type among them), a new default instance, the address of the base part.
    std::vector<MemberInfo> members;
    std::vector<MethodInfo> publicMethods;
    CollectionInfo collection;
    TypeResolver elementType = nullptr;
    std::vector<TypeResolver> genericArguments;
    std::function<Boxed()> create;
    void* (*toBase)(void*) = nullptr;
    std::string (*toText)(const void*) = nullptr;  // scalars

    const TypeInfo* base() const;
    // Own fields after the base types' fields.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;
    // A callable method of this type or a base type.
    const std::function<void(Object&)>* FindMethod(std::string_view name) const;
    bool IsA(std::type_index other) const;

    bool IsArray() const { return collection.kind == CollectionKind::Array; }
    bool IsList() const { return collection.kind == CollectionKind::List; }
    const TypeInfo* ElementType() const { return elementType ? elementType() : nullptr; }
    // A field (or property) declared on this very type, not inherited.
    const MemberInfo* FindDeclaredMember(std::string_view name, bool property) const;
    // A public method of this type or a base type.
    const MethodInfo* FindPublicMethod(std::string_view name) const;
    // Whether values of `other` may be used as this type: the same type or derived from it.
    bool IsAssignableFrom(const TypeInfo* other) const;
};

namespace reflect {
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
// Scalars are copied when read; everything else is shared with its owner. A member of
// type Boxed holds any value, as an "object" member does.
template <typename M>
constexpr bool IsScalar =
    std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string>;
// The type a member of C++ type M holds: a shared pointer holds its pointee or none.
template <typename M>
struct ValueTypeOf {
    using type = M;
};
template <typename X>
struct ValueTypeOf<std::shared_ptr<X>> {
    using type = X;
};

// A member's value; `self` lies inside the owner's instance.
template <typename M>
Boxed BoxMember(const Boxed& owner, M& self) {
    if constexpr (std::is_same_v<M, Boxed>) {
        (void)owner;
        return self;
    } else if constexpr (IsSharedPtr<M>::value) {
        return Boxed::Share(self);
    } else if constexpr (IsScalar<M>) {
        return Boxed::Of(self);
    } else {
        return Boxed::Alias(owner, TypeOf<M>(), &self);
    }
}

// An element's value: shared pointers are shared, every other element is copied, since a
// list may move its elements.
template <typename E>
Boxed BoxElement(const E& element) {
    if constexpr (std::is_same_v<E, Boxed>) {
        return element;
    } else if constexpr (IsSharedPtr<E>::value) {
        return Boxed::Share(element);
    } else {
        return Boxed::Of(element);
    }
}

[[noreturn]] void ThrowNotConvertible(const Boxed& value, const TypeInfo* wanted);

// Stores a value into a member or element of C++ type M. None gives a none pointer or a
// default value; a value of another type throws std::invalid_argument.
template <typename M>
void Unbox(const Boxed& value, M& out) {
    using V = typename ValueTypeOf<M>::type;
    if constexpr (std::is_same_v<M, Boxed>) {
        out = value;
    } else {
        if (value.isNone()) {
            out = M{};
            return;
        }
        V* held = value.As<V>();
        if (!held) ThrowNotConvertible(value, TypeOf<V>());
        if constexpr (IsSharedPtr<M>::value) {
            out = M(value.holder(), held);
        } else {
            out = *held;
        }
    }
}
}  // namespace reflect

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseType = typeid(B);
        info_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }

    // A designer-set field of an engine object, for scenes and templates; reflection sees
    // it too.
    template <typename M, typename C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        static_assert(std::is_base_of_v<Object, T>, "scene fields belong to engine objects");
        info_.fields.push_back(
            FieldInfo{name,
                      [member](const Object& o) {
                          return FieldCodec<M>::Encode(static_cast<const T&>(o).*member);
                      },
                      [member](Object& o, const FieldValue& v) {
                          return FieldCodec<M>::Decode(v, static_cast<T&>(o).*member);
                      }});
        return Member(std::move(name), member);
    }

    // A field that only reflection sees.
    template <typename M, typename C>
    TypeBuilder& Member(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        MemberInfo info;
        info.name = std::move(name);
        info.valueType = &TypeOf<typename reflect::ValueTypeOf<M>::type>;
        info.get = [member](const Boxed& target) {
            return reflect::BoxMember(target, Self(target)->*member);
        };
        info.set = [member](const Boxed& target, const Boxed& value) {
            reflect::Unbox(value, Self(target)->*member);
        };
        info_.members.push_back(std::move(info));
        return *this;
    }

    // A property of value type V: a getter taking the instance, and a setter taking the
    // instance and the value (none for a read-only property).
    template <typename V, typename G, typename S = std::nullptr_t>
    TypeBuilder& Property(std::string name, G getter, S setter = nullptr) {
        MemberInfo info;
        info.name = std::move(name);
        info.isProperty = true;
        info.valueType = &TypeOf<typename reflect::ValueTypeOf<V>::type>;
        info.get = [getter](const Boxed& target) {
            V value = getter(*Self(target));
            if constexpr (reflect::IsSharedPtr<V>::value) {
                return Boxed::Share(std::move(value));
            } else {
                return Boxed::Of(std::move(value));
            }
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            info.set = [setter](const Boxed& target, const Boxed& value) {
                V converted{};
                reflect::Unbox(value, converted);
                setter(*Self(target), std::move(converted));
            };
        }
        info_.members.push_back(std::move(info));
        return *this;
    }

    template <typename C>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods[name] = [method](Object& o) { (static_cast<T&>(o).*method)(); };
        info_.publicMethods.push_back(MethodInfo{std::move(name), false, 0, &TypeOf<void>, {}});
        return *this;
    }

    // A public static method, found by name (the authoring tools' string sets).
    template <typename R, typename... A>
    TypeBuilder& StaticMethod(std::string name, R (*method)(A...)) {
        MethodInfo info{std::move(name), true, static_cast<int>(sizeof...(A)), &TypeOf<R>, {}};
        if constexpr (sizeof...(A) == 0) {
            info.invoke = [method]() -> Boxed {
                if constexpr (std::is_void_v<R>) {
                    method();
                    return Boxed();
                } else {
                    return reflect::BoxElement(method());
                }
            };
        }
        info_.publicMethods.push_back(std::move(info));
        return *this;
    }

private:
    static T* Self(const Boxed& target) {
        T* self = target.As<T>();
        if (!self) reflect::ThrowNotConvertible(target, TypeOf<T>());
        return self;
    }

    TypeInfo& info_;
};

// Every registered type: names, base, factory, fields, named methods and, for reflection,
// members and traits. Scalars, texts, std::vector (a list) and platform::Array (an array)
// describe themselves on first use.
class TypeRegistry {
public:
    template <typename T>
    static bool Define(std::string shortName, std::string fullName,
                       void (*describe)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = std::move(shortName);
        info.fullName = std::move(fullName);
        info.type = typeid(T);
        if constexpr (std::is_base_of_v<Object, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>)
            info.factory = [] { return std::unique_ptr<Object>(new T()); };
        if constexpr (!std::is_base_of_v<Object, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>)
            info.create = [] { return Boxed::Share(std::make_shared<T>()); };
        TypeInfo& stored = Add(std::move(info));
        TypeBuilder<T> builder(stored);
        if (describe) describe(builder);
        return true;
    }

    // By short or full name.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Of(std::type_index type);
    template <typename T>
    static const TypeInfo* Of() {
        return Of(typeid(T));
    }
    static const TypeInfo* OfObject(const Object& object);

    static std::string ShortNameOf(const Object& object);
    static std::string FullNameOf(const Object& object);
    // The demangled C++ name with '.' between namespaces.
    static std::string CppName(std::type_index type);

    // The type's entry, made with its traits on first use when it is not registered.
    template <typename T>
    static const TypeInfo* Ensure();

private:
    // A type described before (on first use) keeps its entry, which the registration fills.
    static TypeInfo& Add(TypeInfo info);
};

// A registration after the first use fills the same entry, so the address stays valid.
template <typename T>
const TypeInfo* TypeOf() {
    static const TypeInfo* const resolved = TypeRegistry::Ensure<T>();
    return resolved;
}

}  // namespace platform

#include "platform/core/ReflectionTraits.h"

#define VEMLAK_CONCAT_INNER(a, b) a##b
#define VEMLAK_CONCAT(a, b) VEMLAK_CONCAT_INNER(a, b)

// Registers a type with its short and full names; the braces that follow describe it:
//   VEMLAK_REGISTER_TYPE(Foo, "Foo", "Foo") { type.Base<Behaviour>().Field("_x", &Foo::_x); }
#define VEMLAK_REGISTER_TYPE(T, SHORT, FULL)                                           \
    static void VEMLAK_CONCAT(vemlakDescribe, __LINE__)(::platform::TypeBuilder<T>&);  \
    [[maybe_unused]] static const bool VEMLAK_CONCAT(vemlakRegistered, __LINE__) =     \
        ::platform::TypeRegistry::Define<T>(SHORT, FULL,                               \
                                            &VEMLAK_CONCAT(vemlakDescribe, __LINE__)); \
    static void VEMLAK_CONCAT(vemlakDescribe,                                          \
                              __LINE__)([[maybe_unused]] ::platform::TypeBuilder<T> & type)
