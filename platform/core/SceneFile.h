#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldValue.h"
#include "platform/core/Scene.h"

namespace platform {

class GameObject;
struct TypeInfo;

// Scene and template files (JSON; the format is described in docs/SCENES.md).
// Building runs no hooks: the caller activates the result once it is complete.
// The files arrive in downloaded bundles, so they are read as untrusted input: nothing in
// them may crash the engine, and every fault ends in one line naming the file.
class SceneFile {
public:
    using Json = nlohmann::ordered_json;
    using Ids = std::unordered_map<std::int64_t, Object*>;

    // Nesting limits, far above what real content needs; deeper files are refused before
    // the recursion that reads them can run out of stack.
    static constexpr int kMaxObjectDepth = 100;  // levels of objects (a root and its "children")
    static constexpr int kMaxValueDepth = 100;   // levels of lists inside one field value

    // Builds the "objects" of a scene document into the scene. source names the file in
    // the error ("source: what is wrong") and in the warnings about fields.
    static bool Build(const Json& doc, std::string_view source, SceneData* scene,
                      std::vector<GameObject*>& roots, std::string& error);
    // Builds a template's single "object" into the given (asset) scene.
    static GameObject* BuildTemplate(const Json& doc, std::string_view source, SceneData* scene,
                                     std::string& error);

    // Writes a hierarchy back out; references inside it become local ids.
    static Json Write(const std::vector<GameObject*>& roots);

    // A field's value as a FieldValue; false, with the reason, for one that cannot be read
    // (lists nested too deep, a reference id that is not a whole number, a resource name
    // that is not a text).
    static bool ToFieldValue(const Json& value, const Ids& ids, FieldValue& out,
                             std::string& error);
    // Sets the object's fields from a "fields" object. A field that is unknown or cannot
    // take its value keeps the value it has, with a warning naming the source.
    static void ApplyFields(Object& target, const TypeInfo& type, const Json& fields,
                            const Ids& ids, std::string_view source);
    // A whole number in the range of a 64-bit integer: a JSON integer, or a JSON number
    // with no fraction.
    static bool ReadInteger(const Json& value, std::int64_t& out);
};

}  // namespace platform
