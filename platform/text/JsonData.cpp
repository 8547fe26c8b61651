/*
 * Implements a JSON tree node whose kind is whichever alternative its variant currently holds.
 * Object and array calls reach the variant through AsObject and AsArray, whose non-const forms
 * first turn a None node into an empty container, while scalar getters accept only their exact
 * kind. A kind mismatch ends in Misuse, which throws std::logic_error. Serialization walks the
 * tree recursively through a single JsonWriter, and ToString falls back on it for containers.
 */
#include "platform/text/JsonData.h"

#include <stdexcept>

#include "platform/text/InvariantText.h"
#include "platform/text/JsonWriter.h"

namespace platform {

const char* JsonTypeName(JsonType type) {
    switch (type) {
        case JsonType::None:
            return "None";
        case JsonType::Object:
            return "Object";
        case JsonType::Array:
            return "Array";
        case JsonType::String:
            return "String";
        case JsonType::Int:
            return "Int";
        case JsonType::Long:
            return "Long";
        case JsonType::Double:
            return "Double";
        case JsonType::Boolean:
            return "Boolean";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "None";
}

JsonRef JsonData::NewObject() {
    auto node = std::make_shared<JsonData>();
    // Fixes the kind at once, so an object that never gets a key still serializes as an object; a
    // default-constructed node is None and is written as null.
    node->value_.emplace<Object>();
    return node;
}

JsonRef JsonData::NewArray() {
    auto node = std::make_shared<JsonData>();
    node->value_.emplace<Array>();
    return node;
}

// Never returns, which is why callers can end with it and have no return statement after it.
void JsonData::Misuse(const char* wanted) const {
    throw std::logic_error(std::string("JSON node of kind ") + JsonTypeName(GetJsonType()) +
                           " used as " + wanted);
}

// Even a lookup converts: Get("a") on a None node returns nullptr and leaves an empty object
// behind, so a later Add on that node throws std::logic_error.
JsonData::Object& JsonData::AsObject() {
    if (std::holds_alternative<std::monostate>(value_)) value_.emplace<Object>();
    if (auto* object = std::get_if<Object>(&value_)) return *object;
    Misuse("an object");
}

// A const node can't be converted, so None throws here like any other wrong kind.
const JsonData::Object& JsonData::AsObject() const {
    if (auto* object = std::get_if<Object>(&value_)) return *object;
    Misuse("an object");
}

JsonData::Array& JsonData::AsArray() {
    if (std::holds_alternative<std::monostate>(value_)) value_.emplace<Array>();
    if (auto* array = std::get_if<Array>(&value_)) return *array;
    Misuse("an array");
}

const JsonData::Array& JsonData::AsArray() const {
    if (auto* array = std::get_if<Array>(&value_)) return *array;
    Misuse("an array");
}

// A linear scan in which the first match wins. nullptr means either a missing key or a key stored
// with a none value; ContainsKey tells the two apart.
JsonRef JsonData::Get(std::string_view key) {
    for (const Property& p : AsObject())
        if (p.first == key) return p.second;
    return nullptr;
}

bool JsonData::ContainsKey(std::string_view key) {
    for (const Property& p : AsObject())
        if (p.first == key) return true;
    return false;
}

void JsonData::Set(std::string_view key, JsonRef value) {
    Object& object = AsObject();
    for (Property& p : object)
        if (p.first == key) {
            // Assigning in place keeps the key's position, and so the order in which properties
            // are written.
            p.second = std::move(value);
            return;
        }
    object.emplace_back(std::string(key), std::move(value));
}

// The caller must ensure the key is new. With a duplicate, Get, Set and Remove act on the first
// entry only, while Count and the JSON text include both.
void JsonData::SetNew(std::string key, JsonRef value) {
    AsObject().emplace_back(std::move(key), std::move(value));
}

bool JsonData::Remove(std::string_view key) {
    Object& object = AsObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it->first == key) {
            // Erasing invalidates the iterator, so the loop must end here. Later properties move
            // down one place and keep their order.
            object.erase(it);
            return true;
        }
    return false;
}

const std::vector<JsonData::Property>& JsonData::Properties() const {
    // A shared empty list lets a const None node be enumerated without converting it. Elements has
    // no such case and throws for None.
    static const Object kNone;
    if (std::holds_alternative<std::monostate>(value_)) return kNone;
    return AsObject();
}

void JsonData::Add(JsonRef element) {
    AsArray().push_back(std::move(element));
}

const std::vector<JsonRef>& JsonData::Elements() const {
    return AsArray();
}

// The returned reference points into the array's storage, so copy the JsonRef before adding or
// removing elements.
const JsonRef& JsonData::At(std::size_t index) const {
    const Array& array = AsArray();
    if (index >= array.size()) throw std::out_of_range("JSON array index out of range");
    return array[index];
}

std::size_t JsonData::Count() const {
    if (auto* object = std::get_if<Object>(&value_)) return object->size();
    if (auto* array = std::get_if<Array>(&value_)) return array->size();
    // None counts as no container here: it throws rather than giving 0.
    Misuse("a container");
}

void JsonData::RemoveAt(std::size_t index) {
    if (auto* object = std::get_if<Object>(&value_)) {
        if (index >= object->size()) throw std::out_of_range("JSON object index out of range");
        object->erase(object->begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    // A None node becomes an empty array at this point, so any index then throws
    // std::out_of_range, not std::logic_error.
    Array& array = AsArray();
    if (index >= array.size()) throw std::out_of_range("JSON array index out of range");
    array.erase(array.begin() + static_cast<std::ptrdiff_t>(index));
}

const std::string& JsonData::GetString() const {
    if (auto* v = std::get_if<std::string>(&value_)) return *v;
    Misuse("a string");
}
// No widening or narrowing between number kinds: a node built from std::int64_t 5 is a Long, and
// GetInt on it throws.
int JsonData::GetInt() const {
    if (auto* v = std::get_if<int>(&value_)) return *v;
    Misuse("an int");
}
std::int64_t JsonData::GetLong() const {
    if (auto* v = std::get_if<std::int64_t>(&value_)) return *v;
    Misuse("a long");
}
double JsonData::GetDouble() const {
    if (auto* v = std::get_if<double>(&value_)) return *v;
    Misuse("a double");
}
bool JsonData::GetBoolean() const {
    if (auto* v = std::get_if<bool>(&value_)) return *v;
    Misuse("a boolean");
}

std::string JsonData::ToString() const {
    switch (GetJsonType()) {
        case JsonType::None:
            // Differs from ToJson, which writes null for the same node.
            return std::string();
        case JsonType::String:
            return GetString();
        case JsonType::Int:
            return InvariantText::ToString(GetInt());
        case JsonType::Long:
            return InvariantText::ToString(GetLong());
        case JsonType::Double:
            return InvariantText::ToString(GetDouble());
        case JsonType::Boolean:
            return InvariantText::ToString(GetBoolean());
        case JsonType::Object:
        case JsonType::Array:
            return ToJson();
    }
    return std::string();
}

namespace {

// Recurses once per nesting level, so the tree must not contain a cycle. A null pointer and a None
// node both come out as null.
void WriteNode(JsonWriter& writer, const JsonData* node) {
    if (!node) return writer.WriteNull();
    switch (node->GetJsonType()) {
        case JsonType::None:
            return writer.WriteNull();
        case JsonType::Object:
            writer.WriteObjectStart();
            for (const auto& [key, value] : node->Properties()) {
                writer.WritePropertyName(key);
                WriteNode(writer, value.get());
            }
            return writer.WriteObjectEnd();
        case JsonType::Array:
            writer.WriteArrayStart();
            for (const JsonRef& element : node->Elements()) WriteNode(writer, element.get());
            return writer.WriteArrayEnd();
        case JsonType::String:
            return writer.Write(std::string_view(node->GetString()));
        case JsonType::Int:
            return writer.Write(node->GetInt());
        case JsonType::Long:
            return writer.Write(node->GetLong());
        case JsonType::Double:
            return writer.Write(node->GetDouble());
        case JsonType::Boolean:
            return writer.Write(node->GetBoolean());
    }
}

}  // namespace

std::string JsonData::ToJson(bool prettyPrint) const {
    JsonWriter writer;
    writer.PrettyPrint(prettyPrint);
    WriteNode(writer, this);
    return writer.ToString();
}

}  // namespace platform
