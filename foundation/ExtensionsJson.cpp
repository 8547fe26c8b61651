#include "foundation/ExtensionsJson.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/ExtensionsJsonWrite.h"
#include "platform/core/Debug.h"
#include "platform/text/InvariantText.h"
#include "platform/text/JsonTextMapper.h"
#include "platform/text/JsonWriter.h"

namespace Extensions {

using platform::InvariantText;
using platform::JsonData;
using platform::JsonRef;
using platform::JsonType;

namespace {

constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

void LogError(const std::string& text) {
    platform::Debug::LogError(std::string(JSON_LOG_TAG) + text);
}

const JsonData& Existing(const JsonRef& data) {
    if (!data) throw std::invalid_argument("data is null");
    return *data;
}

bool ParseBoolWord(std::string_view text, bool& value) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (InvariantText::EqualsIgnoreCase(text, "true")) return value = true, true;
    if (InvariantText::EqualsIgnoreCase(text, "false")) return value = false, true;
    value = false;
    return false;
}

// The child's value for a typed read, or none when the parent is no object or lacks it.
JsonRef ChildOf(const JsonRef& parentData, std::string_view childKey) {
    const JsonData& parent = Existing(parentData);
    if (!parent.IsObject()) return nullptr;
    for (const auto& [key, value] : parent.Properties())
        if (key == childKey) return value;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- parsing and printing

JsonRef LoadJson(std::string_view json) {
    if (json.empty()) return nullptr;
    try {
        return platform::JsonTextMapper::ToObject(json);
    } catch (const std::exception& e) {
        LogError(std::string("LoadJson: Exception:\n") + e.what());
        return nullptr;
    }
}

std::string PrettyPrint(const JsonRef& data) {
    platform::JsonWriter writer;
    writer.PrettyPrint(true);
    writer.Validate(true);
    WriteJsonData(writer, data);
    return writer.ToString();
}

std::string ToDebug(const JsonRef& data, const std::optional<std::string>& title) {
    std::string text;
    if (title) text += *title + ":\n";
    DebugJson(data, text, 0);
    return text;
}

void DebugJson(const JsonRef& node, std::string& writer, int indent) {
    const JsonType kind = node ? node->GetJsonType() : JsonType::None;
    writer += InvariantText::Format("{0,14}", platform::JsonTypeName(kind));
    writer += '\n';
    if (!node) return;
    if (node->IsArray()) {
        for (const JsonRef& element : node->Elements()) DebugJson(element, writer, indent + 1);
    } else if (node->IsObject()) {
        for (const auto& property : node->Properties())
            DebugJson(property.second, writer, indent + 1);
    }
}

// ---------------------------------------------------------------- lookups

JsonRef TryGet(const JsonRef& data, std::string_view key) {
    if (!data) return nullptr;
    if (data->GetJsonType() != JsonType::None && !data->IsObject()) {
        LogError(std::string("TryGet: Current data is not object: ") +
                 platform::JsonTypeName(data->GetJsonType()));
        return nullptr;
    }
    return data->Get(key);
}

JsonRef TryGet(const JsonRef& data, std::string_view key, JsonType type) {
    JsonRef value = TryGet(data, key);
    return value && value->GetJsonType() == type ? value : nullptr;
}

JsonRef JsonAtPath(const JsonRef& root, std::string_view path) {
    std::vector<std::string> nodes(1);
    for (char c : path) {
        if (c == '.' || c == '/')
            nodes.emplace_back();
        else
            nodes.back().push_back(c);
    }
    return JsonAtPath(root, nodes, 0);
}

JsonRef JsonAtPath(const JsonRef& root, const std::vector<std::string>& nodes, int startIndex) {
    JsonRef current = root;
    for (std::size_t i = static_cast<std::size_t>(std::max(startIndex, 0));
         i < nodes.size() && current; ++i)
        current = TryGet(current, nodes[i]);
    return current;
}

JsonRef TryGet(const JsonRef& data, const ZarvikEngine::IDataPathReadOnly& path) {
    JsonRef current = data;
    const auto& elements = path._pElements();
    const auto& indices = path._pIndices();
    for (std::size_t i = 0; i < elements.size() && current; ++i) {
        if (indices[i]) {
            if (!current->IsArray()) {
                LogError(std::string("TryGet: Current data is not array: ") +
                         platform::JsonTypeName(current->GetJsonType()));
                return nullptr;
            }
            const int index = *indices[i];
            if (index < 0 || static_cast<std::size_t>(index) >= current->Count()) {
                LogError("TryGet: Index out of range: " + InvariantText::ToString(index));
                return nullptr;
            }
            current = current->At(static_cast<std::size_t>(index));
        } else {
            current = TryGet(current, elements[i]);
        }
    }
    return current;
}

JsonRef TryGet(const JsonRef& data, const ZarvikEngine::IDataPathReadOnly& path, JsonType type) {
    JsonRef value = TryGet(data, path);
    return value && value->GetJsonType() == type ? value : nullptr;
}

// ---------------------------------------------------------------- reads with a default

std::string TryGetString(const JsonRef& data, std::string_view key, std::string defaultValue) {
    const JsonRef value = TryGet(data, key, JsonType::String);
    return value ? value->GetString() : defaultValue;
}

int TryGetInt(const JsonRef& data, std::string_view key, int defaultValue) {
    const JsonRef value = TryGet(data, key, JsonType::Int);
    return value ? value->GetInt() : defaultValue;
}

double TryGetDouble(const JsonRef& data, std::string_view key, double defaultValue) {
    const JsonRef value = TryGet(data, key, JsonType::Double);
    return value ? value->GetDouble() : defaultValue;
}

bool TryGetBool(const JsonRef& data, std::string_view key, bool defaultValue) {
    const JsonRef value = TryGet(data, key, JsonType::Boolean);
    return value ? value->GetBoolean() : defaultValue;
}

// ---------------------------------------------------------------- typed reads

bool TryGetStringValue(const JsonRef& data, std::optional<std::string>& result,
                       bool allowNonString) {
    const JsonData& node = Existing(data);
    if (node.IsString()) {
        result = node.GetString();
        return true;
    }
    if (allowNonString) {
        result = node.ToString();
        return true;
    }
    result.reset();
    return false;
}

bool TryGetBoolValue(const JsonRef& data, bool& result, bool allowString, bool allowInt) {
    const JsonData& node = Existing(data);
    result = false;
    switch (node.GetJsonType()) {
        case JsonType::Boolean:
            result = node.GetBoolean();
            return true;
        case JsonType::Int:
            if (!allowInt) return false;
            result = node.GetInt() != 0;
            return true;
        case JsonType::Long:
            if (!allowInt) return false;
            result = node.GetLong() != 0;
            return true;
        case JsonType::String: {
            if (!allowString) return false;
            if (ParseBoolWord(node.GetString(), result)) return true;
            if (!allowInt) return false;
            int i = 0;
            if (InvariantText::TryParseInt(node.GetString(), i)) return result = i != 0, true;
            std::int64_t l = 0;
            if (InvariantText::TryParseInt64(node.GetString(), l)) return result = l != 0, true;
            return false;
        }
        default:
            return false;
    }
}

bool TryGetIntValue(const JsonRef& data, int& result, bool allowDouble, bool allowString,
                    bool allowBool) {
    const JsonData& node = Existing(data);
    result = 0;
    switch (node.GetJsonType()) {
        case JsonType::Int:
            result = node.GetInt();
            return true;
        case JsonType::Long: {
            const std::int64_t v = node.GetLong();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return false;
            result = static_cast<int>(v);
            return true;
        }
        case JsonType::Double: {
            const double d = node.GetDouble();
            if (!allowDouble || !(d >= -2147483648.0 && d <= 2147483647.0)) return false;
            result = static_cast<int>(d);
            return true;
        }
        case JsonType::String:
            return allowString && InvariantText::TryParseInt(node.GetString(), result);
        case JsonType::Boolean:
            if (!allowBool) return false;
            result = node.GetBoolean() ? 1 : 0;
            return true;
        default:
            return false;
    }
}

bool TryGetLongValue(const JsonRef& data, std::int64_t& result, bool allowDouble, bool allowString,
                     bool allowBool) {
    const JsonData& node = Existing(data);
    result = 0;
    switch (node.GetJsonType()) {
        case JsonType::Int:
            result = node.GetInt();
            return true;
        case JsonType::Long:
            result = node.GetLong();
            return true;
        case JsonType::Double: {
            const double d = node.GetDouble();
            if (!allowDouble || !(d >= -kTwoPow63 && d <= kTwoPow63)) return false;
            // 2^63 itself does not fit: it stands for the largest long.
            result = d >= kTwoPow63 ? std::numeric_limits<std::int64_t>::max()
                                    : static_cast<std::int64_t>(d);
            return true;
        }
        case JsonType::String:
            return allowString && InvariantText::TryParseInt64(node.GetString(), result);
        case JsonType::Boolean:
            if (!allowBool) return false;
            result = node.GetBoolean() ? 1 : 0;
            return true;
        default:
            return false;
    }
}

bool TryGetULongValue(const JsonRef& data, std::uint64_t& result, bool allowDouble,
                      bool allowString, bool allowBool) {
    const JsonData& node = Existing(data);
    result = 0;
    switch (node.GetJsonType()) {
        case JsonType::Int:
            // A negative value wraps around modulo 2^64.
            result = static_cast<std::uint64_t>(static_cast<std::int64_t>(node.GetInt()));
            return true;
        case JsonType::Long:
            result = static_cast<std::uint64_t>(node.GetLong());
            return true;
        case JsonType::Double: {
            const double d = node.GetDouble();
            if (!allowDouble || !(d >= 0.0 && d <= kTwoPow64)) return false;
            result = d >= kTwoPow64 ? std::numeric_limits<std::uint64_t>::max()
                                    : static_cast<std::uint64_t>(d);
            return true;
        }
        case JsonType::String:
            return allowString && InvariantText::TryParseUInt64(node.GetString(), result);
        case JsonType::Boolean:
            if (!allowBool) return false;
            result = node.GetBoolean() ? 1 : 0;
            return true;
        default:
            return false;
    }
}

bool TryGetFloatValue(const JsonRef& data, float& result, bool allowString) {
    const JsonData& node = Existing(data);
    result = 0.0f;
    switch (node.GetJsonType()) {
        case JsonType::Int:
            result = static_cast<float>(node.GetInt());
            return true;
        case JsonType::Long:
            result = static_cast<float>(node.GetLong());
            return true;
        case JsonType::Double: {
            const double d = node.GetDouble();
            if (!(std::fabs(d) <= FLT_MAX)) return false;
            result = static_cast<float>(d);
            return true;
        }
        case JsonType::String:
            return allowString && InvariantText::TryParseFloat(node.GetString(), result);
        default:
            return false;
    }
}

bool TryGetDoubleValue(const JsonRef& data, double& result, bool allowString) {
    const JsonData& node = Existing(data);
    result = 0.0;
    switch (node.GetJsonType()) {
        case JsonType::Int:
            result = node.GetInt();
            return true;
        case JsonType::Long:
            result = static_cast<double>(node.GetLong());
            return true;
        case JsonType::Double:
            result = node.GetDouble();
            return true;
        case JsonType::String:
            return allowString && InvariantText::TryParseDouble(node.GetString(), result);
        default:
            return false;
    }
}

bool TryGetStringChildValue(const JsonRef& parentData, std::string_view childKey,
                            std::optional<std::string>& result, bool allowNonString) {
    const JsonRef child = ChildOf(parentData, childKey);
    if (!child) return result.reset(), false;
    return TryGetStringValue(child, result, allowNonString);
}

bool TryGetBoolChildValue(const JsonRef& parentData, std::string_view childKey, bool& result,
                          bool allowString, bool allowInt) {
    const JsonRef child = ChildOf(parentData, childKey);
    if (!child) return result = false, false;
    return TryGetBoolValue(child, result, allowString, allowInt);
}

bool TryGetIntChildValue(const JsonRef& parentData, std::string_view childKey, int& result,
                         bool allowDouble, bool allowString, bool allowBool) {
    const JsonRef child = ChildOf(parentData, childKey);
    if (!child) return result = 0, false;
    return TryGetIntValue(child, result, allowDouble, allowString, allowBool);
}

bool TryGetLongChildValue(const JsonRef& parentData, std::string_view childKey,
                          std::int64_t& result, bool allowDouble, bool allowString,
                          bool allowBool) {
    const JsonRef child = ChildOf(parentData, childKey);
    if (!child) return result = 0, false;
    return TryGetLongValue(child, result, allowDouble, allowString, allowBool);
}

bool TryGetULongChildValue(const JsonRef& parentData, std::string_view childKey,
                           std::uint64_t& result, bool allowDouble, bool allowString,
                           bool allowBool) {
    const JsonRef child = ChildOf(parentData, childKey);
    if (!child) return result = 0, false;
    return TryGetULongValue(child, result, allowDouble, allowString, allowBool);
}

bool TryGetFloatChildValue(const JsonRef& parentData, std::string_view childKey, float& result,
                           bool allowString) {
    const JsonRef child = ChildOf(parentData, childKey);
    if (!child) return result = 0.0f, false;
    return TryGetFloatValue(child, result, allowString);
}

bool TryGetDoubleChildValue(const JsonRef& parentData, std::string_view childKey, double& result,
                            bool allowString) {
    const JsonRef child = ChildOf(parentData, childKey);
    if (!child) return result = 0.0, false;
    return TryGetDoubleValue(child, result, allowString);
}

}  // namespace Extensions
