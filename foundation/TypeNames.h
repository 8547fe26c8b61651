#pragma once

#include <string>
#include <typeinfo>

#include "platform/core/TypeRegistry.h"

// The names a type goes by as text: the short name (no namespace) that resources are named
// after, and the full name, namespaces joined with '.', for new objects and messages.
// Registered types use their registered names; others their demangled C++ name. A type
// may give its own TypeNames<T> to name itself.
template <typename T>
struct TypeNames {
    static std::string Short() {
        if (const platform::TypeInfo* info = platform::TypeRegistry::Of<T>()) return info->name;
        std::string full = platform::TypeRegistry::CppName(typeid(T));
        // Template arguments may hold dots of their own.
        std::size_t templateStart = full.find('<');
        std::size_t dot = full.rfind('.', templateStart);
        return dot == std::string::npos ? full : full.substr(dot + 1);
    }
    static std::string Full() {
        if (const platform::TypeInfo* info = platform::TypeRegistry::Of<T>()) return info->fullName;
        return platform::TypeRegistry::CppName(typeid(T));
    }
};
