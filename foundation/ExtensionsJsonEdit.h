#pragma once

#include <string_view>

#include "platform/core/Delegate.h"
#include "platform/text/JsonData.h"

// The JSON members of Extensions that copy, merge, edit and search document trees.
namespace Extensions {

using DJsonMatch = platform::Delegate<bool(const platform::JsonRef& node)>;
using DJsonPropertyAction =
    platform::Delegate<void(const std::string& key, const platform::JsonRef& node)>;

// A new tree of new nodes with the same content; none for none.
platform::JsonRef DeepCopyJson(const platform::JsonRef& src);
// A new object: a copy of objA with objB merged in (objects key by key, anything else
// replaced whole by a copy, B winning, new keys at the end); a copy of objB when objA is
// no object; else a new empty object. The inputs stay as they are.
platform::JsonRef MergeJsonObjects(const platform::JsonRef& objA, const platform::JsonRef& objB);
// Merges objB into objA in place; false when either is no object.
bool MergeJsonObjectChildren(const platform::JsonRef& objA, const platform::JsonRef& objB);
// Sets each property of the object root on data, sharing the nodes.
void AddChildren(const platform::JsonRef& data, const platform::JsonRef& root);
void Enumerate(const platform::JsonRef& data, const DJsonPropertyAction& action);
// Removes the property when data is an object holding it.
void TryRemove(const platform::JsonRef& thisData, std::string_view key);
// Removes the first position holding that very node (not an equal one).
void TryRemove(const platform::JsonRef& thisData, const platform::JsonRef& childData);

// The first element of the array that the predicate accepts; none when there is none.
platform::JsonRef FindArrayElement(const platform::JsonRef& arrayData,
                                   const DJsonMatch& matchElement);
// The first object element whose property elementIdKey the predicate accepts.
platform::JsonRef FindObjectArrayElement(const platform::JsonRef& arrayData,
                                         std::string_view elementIdKey,
                                         const DJsonMatch& matchElementId);
// ... whose property is a String equal to elementId.
platform::JsonRef FindObjectArrayElement(const platform::JsonRef& arrayData,
                                         std::string_view elementIdKey, std::string_view elementId);
inline platform::JsonRef FindObjectArrayElement(const platform::JsonRef& arrayData,
                                                std::string_view elementIdKey,
                                                const char* elementId) {
    return FindObjectArrayElement(arrayData, elementIdKey, std::string_view(elementId));
}
// ... whose property reads as that int, doubles and texts allowed, booleans not.
platform::JsonRef FindObjectArrayElement(const platform::JsonRef& arrayData,
                                         std::string_view elementIdKey, int elementId);

}  // namespace Extensions
