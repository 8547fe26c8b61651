#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/IDataPathReadOnly.h"
#include "platform/text/JsonData.h"

// The JSON members of Extensions over the document tree: parsing, printing, lookups and
// typed reads. Writing lives in ExtensionsJsonWrite.h, copying, merging and searching in
// ExtensionsJsonEdit.h. Texts come from outside (network answers, resources): a lookup in
// a node of the wrong shape gives none with an error line instead of failing.
namespace Extensions {

inline constexpr std::string_view JSON_LOG_TAG = "[JsonExtensions] ";

// ---- Parsing and printing ----

// None for the empty text. Text that does not parse (nesting over 512 containers
// included) logs "[JsonExtensions] LoadJson: Exception:" + LF + the parser's words.
platform::JsonRef LoadJson(std::string_view json);
// Pretty printed and validated.
std::string PrettyPrint(const platform::JsonRef& data);
// A first line of title + ":" (none: no such line), then DebugJson.
std::string ToDebug(const platform::JsonRef& data, const std::optional<std::string>& title = "");
// One line per node, parents before children: the kind's name right-aligned in 14
// characters. The indent is passed down but not shown.
void DebugJson(const platform::JsonRef& node, std::string& writer, int indent);

// ---- Lookups; a missing node gives none ----

// A None node becomes an empty object first. Any other kind that is not an object gives
// none and the error "[JsonExtensions] TryGet: Current data is not object: " + kind.
platform::JsonRef TryGet(const platform::JsonRef& data, std::string_view key);
// The value only when it is of that kind.
platform::JsonRef TryGet(const platform::JsonRef& data, std::string_view key,
                         platform::JsonType type);
// '.' counts as '/'; the parts are looked up one after the other (an empty part looks up
// the empty key).
platform::JsonRef JsonAtPath(const platform::JsonRef& root, std::string_view path);
platform::JsonRef JsonAtPath(const platform::JsonRef& root, const std::vector<std::string>& nodes,
                             int startIndex);
// Along a data path: an index needs an array and a position inside it, a name an object;
// otherwise the error "...Current data is not array: ", "...Current data is not object: "
// or "...Index out of range: " + index, and none.
platform::JsonRef TryGet(const platform::JsonRef& data,
                         const ZarvikEngine::IDataPathReadOnly& path);
platform::JsonRef TryGet(const platform::JsonRef& data, const ZarvikEngine::IDataPathReadOnly& path,
                         platform::JsonType type);

// ---- Reads with a default: the property must exist and be exactly of the kind ----

std::string TryGetString(const platform::JsonRef& data, std::string_view key,
                         std::string defaultValue = "");
int TryGetInt(const platform::JsonRef& data, std::string_view key, int defaultValue = 0);
double TryGetDouble(const platform::JsonRef& data, std::string_view key, double defaultValue = 0);
bool TryGetBool(const platform::JsonRef& data, std::string_view key, bool defaultValue = false);

// ---- Typed reads of a node that exists (none is misuse: std::invalid_argument) ----
// True with the value, or false with the result 0, false or none. Number texts are read in
// the invariant culture. Conversions at the edges are clamped, never undefined: a double of
// 2^63 gives the largest long, one of 2^64 the largest ulong.

bool TryGetStringValue(const platform::JsonRef& data, std::optional<std::string>& result,
                       bool allowNonString = false);
bool TryGetBoolValue(const platform::JsonRef& data, bool& result, bool allowString = false,
                     bool allowInt = false);
bool TryGetIntValue(const platform::JsonRef& data, int& result, bool allowDouble = true,
                    bool allowString = false, bool allowBool = false);
bool TryGetLongValue(const platform::JsonRef& data, std::int64_t& result, bool allowDouble = true,
                     bool allowString = false, bool allowBool = false);
bool TryGetULongValue(const platform::JsonRef& data, std::uint64_t& result, bool allowDouble = true,
                      bool allowString = false, bool allowBool = false);
bool TryGetFloatValue(const platform::JsonRef& data, float& result, bool allowString = false);
bool TryGetDoubleValue(const platform::JsonRef& data, double& result, bool allowString = false);

// The same for the property childKey of an object node; false with the result cleared
// when the parent is no object or lacks the property.
bool TryGetStringChildValue(const platform::JsonRef& parentData, std::string_view childKey,
                            std::optional<std::string>& result, bool allowNonString = false);
bool TryGetBoolChildValue(const platform::JsonRef& parentData, std::string_view childKey,
                          bool& result, bool allowString = false, bool allowInt = false);
bool TryGetIntChildValue(const platform::JsonRef& parentData, std::string_view childKey,
                         int& result, bool allowDouble = true, bool allowString = false,
                         bool allowBool = false);
bool TryGetLongChildValue(const platform::JsonRef& parentData, std::string_view childKey,
                          std::int64_t& result, bool allowDouble = true, bool allowString = false,
                          bool allowBool = false);
bool TryGetULongChildValue(const platform::JsonRef& parentData, std::string_view childKey,
                           std::uint64_t& result, bool allowDouble = true, bool allowString = false,
                           bool allowBool = false);
bool TryGetFloatChildValue(const platform::JsonRef& parentData, std::string_view childKey,
                           float& result, bool allowString = false);
bool TryGetDoubleChildValue(const platform::JsonRef& parentData, std::string_view childKey,
                            double& result, bool allowString = false);

}  // namespace Extensions
