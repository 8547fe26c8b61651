#pragma once

#include <string>

#include "platform/core/FieldRecord.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace ZarvikEngine {

// A texture set directly, or loaded by resource name on every read (not kept).
struct ResourceLoadedTexture {
    static constexpr const char* LOG_TAG = "[ResourceLoadedTexture] ";

    // Designer-set.
    std::string _resourcePath;
    platform::Ref<platform::Texture2D> _preLoadedTexture;

    platform::Ref<platform::Texture2D> _pTexture() const;
    bool _pIsValid() const {
        return static_cast<bool>(_preLoadedTexture) || !_resourcePath.empty();
    }
    // The texture's name and type when set, else the path.
    std::string ToString() const;

    static const platform::FieldRecord<ResourceLoadedTexture>& RecordFields();
};

}  // namespace ZarvikEngine
