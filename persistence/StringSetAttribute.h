#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace ZarvikEngine {

// Names the provider of the allowed strings of a text field, for the authoring tools: a
// public static method of a registered type that takes nothing and returns an array of
// texts (platform::Array<std::string>).
class StringSetAttribute {
public:
    static constexpr std::string_view LOG_TAG = "[StringSetAttribute] ";

    // Throws std::invalid_argument("[StringSetAttribute] Invalid getStringSetMethod '" + name
    // + "' in type '" + type + "'") when the method is missing or of another shape.
    StringSetAttribute(const platform::TypeInfo* getStringSetMethodClass,
                       std::string_view getStringSetMethodName);

    // The method's texts, or none when it gives none.
    std::optional<std::vector<std::string>> _pStringSet() const;

    static bool IsValidGetStringSetMethod(const platform::MethodInfo* methodInfo);

private:
    const platform::MethodInfo* _getStringSetMethodInfo = nullptr;
};

}  // namespace ZarvikEngine
