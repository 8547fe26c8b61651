#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Array.h"
#include "platform/core/Boxed.h"
#include "platform/core/Delegate.h"
#include "platform/core/EnumTable.h"
#include "platform/text/JsonData.h"
#include "platform/text/JsonWriter.h"

// The JSON writing members of Extensions: one static writer for building a text property
// by property, value writers, and the tree writer that reports bad nodes to a handler.
namespace Extensions {

// (node, message): whether writing may go on.
using DJsonWriteErrorHandler =
    platform::Delegate<bool(const platform::JsonRef& node, const std::string& message)>;
using DJsonMessage = platform::Delegate<void(const std::string& message)>;

// ---- The static writer: idle, or building one text ----

// The writer, or none with the error "BeginJson: need to EndJson() first!" while a text is
// being built (which stays untouched). Writes an object start when isBeginObject.
platform::JsonWriter* BeginJson(bool isBeginObject = true, bool isWantValidate = true);
// The text, closing the object BeginJson opened; none with the error
// "EndJson: need to BeginJson() first!" when idle.
std::optional<std::string> EndJson();

// ---- Values: the property name, then the value ----

void WriteValue(platform::JsonWriter& writer, std::string_view propertyName, bool value);
void WriteValue(platform::JsonWriter& writer, std::string_view propertyName, double value);
void WriteValue(platform::JsonWriter& writer, std::string_view propertyName, int value);
void WriteValue(platform::JsonWriter& writer, std::string_view propertyName, std::int64_t value);
void WriteValue(platform::JsonWriter& writer, std::string_view propertyName, std::uint64_t value);
void WriteValue(platform::JsonWriter& writer, std::string_view propertyName,
                std::string_view value);
inline void WriteValue(platform::JsonWriter& writer, std::string_view propertyName,
                       const char* value) {
    WriteValue(writer, propertyName, std::string_view(value));
}
inline void WriteValue(platform::JsonWriter& writer, std::string_view propertyName,
                       const std::string& value) {
    WriteValue(writer, propertyName, std::string_view(value));
}
// An enumeration value as its member name, in a string.
template <platform::NamedEnum E>
void WriteValue(platform::JsonWriter& writer, std::string_view propertyName, E value) {
    WriteValue(writer, propertyName, std::string_view(platform::EnumToString(value)));
}
// Any value: a bool, double, int, long or ulong as that kind; anything else, a float
// included, as its text form in a string. No value is misuse (std::invalid_argument).
void WriteValue(platform::JsonWriter& writer, std::string_view propertyName,
                const platform::Boxed& value);

void WriteArray(platform::JsonWriter& writer, std::string_view propertyName,
                const platform::Array<int>& values);
void WriteArray(platform::JsonWriter& writer, std::string_view propertyName,
                const platform::Array<std::string>& values);
void WriteArray(platform::JsonWriter& writer, std::string_view propertyName,
                const platform::Array<bool>& values);
void WriteList(platform::JsonWriter& writer, std::string_view propertyName,
               const std::vector<int>& values);
void WriteList(platform::JsonWriter& writer, std::string_view propertyName,
               const std::vector<bool>& values);

// ---- Trees ----

// Writes the node and everything under it. A bad node is reported to the handler with
// "Null JsonData", "Null or invalid object value", "Null array element" or "Invalid
// JsonData"; the report stops the container it is in, which stays unclosed, and the
// handler's answer (false without one) says whether the containers around it go on.
bool WriteJsonData(platform::JsonWriter& writer, const platform::JsonRef& jd,
                   const DJsonWriteErrorHandler& errorHandler = {});
// The node's compact text through the static writer, or the empty text on failure, with
// "Cannot write json" or "Failed to write json" after the node's own messages. The
// static writer is idle again afterwards.
std::string SafeToJson(const platform::JsonRef& jd, const DJsonMessage& errorHandler = {});

}  // namespace Extensions
