/*
 * Ensure returns the entry already known for a type, or fills a TypeInfo along one of three
 * branches (vector, Array, everything else) and hands it to Add. The two container branches share
 * DescribeElements, whose lambdas recover the container from a Boxed and reach its elements
 * through the range check in ElementAt. Other types are named by ScalarName and, where IsScalar
 * holds, get their text from ScalarTextOf, which funnels the many number types into a few
 * ScalarText overloads.
 */
#pragma once

// Included by TypeRegistry.h: how scalars, texts, lists and arrays describe themselves to
// the type registry on first use.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Array.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

namespace reflect {

template <typename T>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using element = E;
};
template <typename T>
struct IsArray : std::false_type {};
template <typename E>
struct IsArray<platform::Array<E>> : std::true_type {
    using element = E;
};

// The system's names of the scalar types.
template <typename T>
std::string ScalarName() {
    // Matches are exact: of long and long long, only the one std::int64_t stands for is named
    // "long". The other falls through to CppName, as enums and classes do.
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, char>)
        return "char";
    else if constexpr (std::is_same_v<T, std::int8_t>)
        return "sbyte";
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return "byte";
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return "short";
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return "ushort";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return "uint";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "long";
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return "ulong";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_void_v<T>)
        return "void";
    else if constexpr (std::is_same_v<T, Boxed>)
        return "object";
    else
        return TypeRegistry::CppName(typeid(T));
}

std::string ScalarText(const bool* v);
std::string ScalarText(const char* v);
std::string ScalarText(const std::string* v);
std::string ScalarText(const std::int64_t* v);
std::string ScalarText(const std::uint64_t* v);
std::string ScalarText(const float* v);
std::string ScalarText(const double* v);

template <typename T>
std::string ScalarTextOf(const void* p) {
    // The type is erased here, so p must point to a live T; nothing checks it.
    const T& v = *static_cast<const T*>(p);
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double>) {
        return ScalarText(&v);
    } else if constexpr (std::is_enum_v<T>) {
        // An enum is passed on as its number, not as an enumerator's name.
        const auto number = static_cast<std::int64_t>(v);
        return ScalarText(&number);
    } else if constexpr (std::is_signed_v<T>) {
        // Widening keeps the value, and std::int8_t counts as a number here: 65 goes on as 65, not
        // as the character 'A'.
        const auto number = static_cast<std::int64_t>(v);
        return ScalarText(&number);
    } else {
        const auto number = static_cast<std::uint64_t>(v);
        return ScalarText(&number);
    }
}

[[noreturn]] void ThrowIndexOutOfRange(int index, int count);

// decltype(auto) passes on just what operator[] returns: a reference for most vectors, the proxy
// object for std::vector<bool>. Either way, assigning to the result changes the list. With 3
// items, indexes 0 to 2 pass, while -1 and 3 throw.
template <typename L>
decltype(auto) ElementAt(const Boxed& list, int index) {
    L& items = *list.As<L>();
    const int count = static_cast<int>(items.size());
    if (index < 0 || index >= count) ThrowIndexOutOfRange(index, count);
    return items[static_cast<std::size_t>(index)];
}

template <typename L, typename E>
void DescribeElements(TypeInfo& info) {
    info.collection.count = [](const Boxed& list) {
        return static_cast<int>(list.As<L>()->size());
    };
    info.collection.get = [](const Boxed& list, int index) -> Boxed {
        return BoxElement<E>(ElementAt<L>(list, index));
    };
    info.collection.set = [](const Boxed& list, int index, const Boxed& value) {
        // std::vector<bool> has no bool& for Unbox to fill, so the value goes through a local and
        // is then assigned through the proxy.
        if constexpr (std::is_same_v<E, bool>) {
            bool converted = false;
            Unbox(value, converted);
            ElementAt<L>(list, index) = converted;
        } else {
            Unbox(value, ElementAt<L>(list, index));
        }
    };
    info.collection.copy = [](const Boxed& list) { return Boxed::Of(L(*list.As<L>())); };
}

}  // namespace reflect

template <typename T>
const TypeInfo* TypeRegistry::Ensure() {
    if (const TypeInfo* known = Of(typeid(T))) return known;
    TypeInfo info;
    info.type = typeid(T);
    if constexpr (reflect::IsVector<T>::value) {
        using E = typename reflect::IsVector<T>::element;
        // The element's entry is needed first because its name becomes part of this one: an
        // element named "int" gives "List<int>".
        const TypeInfo* element = TypeOf<typename reflect::ValueTypeOf<E>::type>();
        info.name = "List<" + element->name + ">";
        info.fullName = "List<" + element->fullName + ">";
        // Stores the address of TypeOf rather than its result, so the argument's entry is looked
        // up when a reader calls it.
        info.genericArguments.push_back(&TypeOf<typename reflect::ValueTypeOf<E>::type>);
        info.collection.kind = CollectionKind::List;
        reflect::DescribeElements<T, E>(info);
        info.collection.clear = [](const Boxed& list) { list.As<T>()->clear(); };
        info.collection.append = [](const Boxed& list, const Boxed& value) {
            // Unbox fills a local first, so if it throws, the list has not grown.
            E converted{};
            reflect::Unbox(value, converted);
            list.As<T>()->push_back(std::move(converted));
        };
        info.create = [] { return Boxed::Of(T()); };
    } else if constexpr (reflect::IsArray<T>::value) {
        using E = typename reflect::IsArray<T>::element;
        const TypeInfo* element = TypeOf<typename reflect::ValueTypeOf<E>::type>();
        info.name = element->name + "[]";
        info.fullName = element->fullName + "[]";
        info.elementType = &TypeOf<typename reflect::ValueTypeOf<E>::type>;
        info.collection.kind = CollectionKind::Array;
        reflect::DescribeElements<T, E>(info);
        // Arrays get newArray where lists get clear and append. A negative length is taken as 0,
        // so -3 makes an empty array.
        info.collection.newArray = [](int length) {
            return Boxed::Of(T(static_cast<std::size_t>(length < 0 ? 0 : length)));
        };
        info.create = [] { return Boxed::Of(T()); };
    } else {
        info.name = reflect::ScalarName<T>();
        info.fullName = info.name;
        if constexpr (reflect::IsScalar<T>) info.toText = &reflect::ScalarTextOf<T>;
        // Types that fail this test, such as void, abstract classes and anything derived from
        // Object, get no create function here.
        if constexpr (!std::is_void_v<T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T> && !std::is_base_of_v<Object, T>)
            info.create = [] { return Boxed::Share(std::make_shared<T>()); };
    }
    // The pointer must come from Add's result, since info is a local that ends with this call.
    return &Add(std::move(info));
}

}  // namespace platform
