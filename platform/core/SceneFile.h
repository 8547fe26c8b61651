#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldValue.h"
#include "platform/core/Scene.h"

namespace platform {

class GameObject;

// Scene and template files (JSON; the format is described in docs/SCENES.md).
// Building runs no hooks: the caller activates the result once it is complete.
class SceneFile {
public:
    using Json = nlohmann::ordered_json;

    // Builds the "objects" of a scene document into the scene.
    static bool Build(const Json& doc, SceneData* scene, std::vector<GameObject*>& roots,
                      std::string& error);
    // Builds a template's single "object" into the given (asset) scene.
    static GameObject* BuildTemplate(const Json& doc, SceneData* scene, std::string& error);

    // Writes a hierarchy back out; references inside it become local ids.
    static Json Write(const std::vector<GameObject*>& roots);

    static FieldValue ToFieldValue(const Json& value,
                                   const std::unordered_map<std::int64_t, Object*>& ids);
};

}  // namespace platform
