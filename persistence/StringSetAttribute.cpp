/*
 * Looks up a registered static method once, at construction, and calls it anew for each request
 * for the texts, so a wrong name or shape fails when the attribute is built and not when the texts
 * are read.
 */
#include "persistence/StringSetAttribute.h"

#include <stdexcept>

#include "platform/core/Array.h"

namespace ZarvikEngine {

StringSetAttribute::StringSetAttribute(const platform::TypeInfo* getStringSetMethodClass,
                                       std::string_view getStringSetMethodName) {
    // A null class leaves the method null, which the check below rejects, with an empty type name
    // in the message.
    if (getStringSetMethodClass)
        _getStringSetMethodInfo = getStringSetMethodClass->FindPublicMethod(getStringSetMethodName);
    if (!IsValidGetStringSetMethod(_getStringSetMethodInfo))
        throw std::invalid_argument(
            std::string(LOG_TAG) + "Invalid getStringSetMethod '" +
            std::string(getStringSetMethodName) + "' in type '" +
            (getStringSetMethodClass ? getStringSetMethodClass->name : std::string()) + "'");
}

bool StringSetAttribute::IsValidGetStringSetMethod(const platform::MethodInfo* methodInfo) {
    if (!methodInfo || !methodInfo->isStatic || methodInfo->parameterCount != 0) return false;
    const platform::TypeInfo* returned = methodInfo->ReturnType();
    return returned && returned->IsArray() &&
           returned->ElementType() == platform::TypeOf<std::string>();
}

std::optional<std::vector<std::string>> StringSetAttribute::_pStringSet() const {
    // The check at construction does not look at invoke, so a method of the right shape without
    // one ends here as none.
    if (!_getStringSetMethodInfo || !_getStringSetMethodInfo->invoke) return std::nullopt;
    const platform::Boxed result = _getStringSetMethodInfo->invoke();
    const auto* texts = result.As<platform::Array<std::string>>();
    if (!texts) return std::nullopt;
    return std::vector<std::string>(texts->begin(), texts->end());
}

}  // namespace ZarvikEngine
