#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/FieldValue.h"
#include "platform/core/Object.h"

namespace platform {

struct FieldInfo {
    std::string name;
    std::function<FieldValue(const Object&)> get;
    std::function<bool(Object&, const FieldValue&)> set;
};

struct TypeInfo {
    std::string name;      // short name, as resources are named
    std::string fullName;  // namespaces joined with '.'
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::function<std::unique_ptr<Object>()> factory;  // none for abstract types
    std::vector<FieldInfo> fields;                     // this type's own fields
    std::map<std::string, std::function<void(Object&)>, std::less<>> methods;

    const TypeInfo* base() const;
    // Own fields after the base types' fields.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;
    // A callable method of this type or a base type.
    const std::function<void(Object&)>* FindMethod(std::string_view name) const;
    bool IsA(std::type_index other) const;
};

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseType = typeid(B);
        return *this;
    }

    template <typename M, typename C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(
            FieldInfo{std::move(name),
                      [member](const Object& o) {
                          return FieldCodec<M>::Encode(static_cast<const T&>(o).*member);
                      },
                      [member](Object& o, const FieldValue& v) {
                          return FieldCodec<M>::Decode(v, static_cast<T&>(o).*member);
                      }});
        return *this;
    }

    template <typename C>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods[std::move(name)] = [method](Object& o) { (static_cast<T&>(o).*method)(); };
        return *this;
    }

private:
    TypeInfo& info_;
};

// Every registered engine type: names, base, factory, fields and named methods.
class TypeRegistry {
public:
    template <typename T>
    static bool Define(std::string shortName, std::string fullName,
                       void (*describe)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = std::move(shortName);
        info.fullName = std::move(fullName);
        info.type = typeid(T);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.factory = [] { return std::unique_ptr<Object>(new T()); };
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

private:
    static TypeInfo& Add(TypeInfo info);
};

}  // namespace platform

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
