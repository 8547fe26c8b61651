#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// The kinds of a JSON document node, numbered as the system numbers them.
enum class JsonType {
    None = 0,
    Object = 1,
    Array = 2,
    String = 3,
    Int = 4,
    Long = 5,
    Double = 6,
    Boolean = 7
};

// "None", "Object", "Array", "String", "Int", "Long", "Double", "Boolean".
const char* JsonTypeName(JsonType type);

class JsonData;
// Nodes are shared: a node may sit in several containers, and removal compares identity.
using JsonRef = std::shared_ptr<JsonData>;

// One node of a JSON document tree. Objects keep their properties in insertion order; a
// property value or an array element may be none. A None node turns into an empty object
// when a key is looked up or set in it, and into an empty array when an element is added.
// Using a node as a kind it is not (a key in an array, the int of a string) is misuse and
// throws std::logic_error; a position outside a container throws std::out_of_range.
class JsonData {
public:
    using Property = std::pair<std::string, JsonRef>;

    JsonData() = default;
    explicit JsonData(std::string value) : value_(std::move(value)) {}
    explicit JsonData(const char* value) : value_(std::string(value)) {}
    explicit JsonData(int value) : value_(value) {}
    explicit JsonData(std::int64_t value) : value_(value) {}
    explicit JsonData(double value) : value_(value) {}
    explicit JsonData(bool value) : value_(value) {}

    template <typename... A>
    static JsonRef New(A&&... args) {
        return std::make_shared<JsonData>(std::forward<A>(args)...);
    }
    static JsonRef NewObject();
    static JsonRef NewArray();

    JsonType GetJsonType() const { return static_cast<JsonType>(value_.index()); }
    bool IsObject() const { return GetJsonType() == JsonType::Object; }
    bool IsArray() const { return GetJsonType() == JsonType::Array; }
    bool IsString() const { return GetJsonType() == JsonType::String; }
    bool IsInt() const { return GetJsonType() == JsonType::Int; }
    bool IsLong() const { return GetJsonType() == JsonType::Long; }
    bool IsDouble() const { return GetJsonType() == JsonType::Double; }
    bool IsBoolean() const { return GetJsonType() == JsonType::Boolean; }

    // ---- Objects ----
    // The value under the key; none when the key is missing.
    JsonRef Get(std::string_view key);
    bool ContainsKey(std::string_view key);
    // Replaces the value in its place, or adds the key at the end.
    void Set(std::string_view key, JsonRef value);
    // Appends without looking for the key: for builders that know it is new.
    void SetNew(std::string key, JsonRef value);
    bool Remove(std::string_view key);
    // In order. A None node has none.
    const std::vector<Property>& Properties() const;

    // ---- Arrays ----
    void Add(JsonRef element);
    const std::vector<JsonRef>& Elements() const;
    const JsonRef& At(std::size_t index) const;

    // ---- Both ----
    std::size_t Count() const;
    // Removes the position (an object's property with its key).
    void RemoveAt(std::size_t index);

    // ---- Scalars, of exactly their kind ----
    const std::string& GetString() const;
    int GetInt() const;
    std::int64_t GetLong() const;
    double GetDouble() const;
    bool GetBoolean() const;

    // A scalar's invariant text ("True"/"False" for a boolean, the round-trip text of a
    // double); a container as its JSON text; empty for None.
    std::string ToString() const;
    // The node as JSON text.
    std::string ToJson(bool prettyPrint = false) const;

private:
    using Object = std::vector<Property>;
    using Array = std::vector<JsonRef>;

    Object& AsObject();
    const Object& AsObject() const;
    Array& AsArray();
    const Array& AsArray() const;
    [[noreturn]] void Misuse(const char* wanted) const;

    // The alternative's index is the kind.
    std::variant<std::monostate, Object, Array, std::string, int, std::int64_t, double, bool>
        value_;
};

}  // namespace platform
