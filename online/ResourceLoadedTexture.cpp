/*
 * Picks a texture from two fields, a directly set one winning over the resource path, and exposes
 * both fields by name.
 */
#include "online/ResourceLoadedTexture.h"

#include <fmt/format.h>

#include "platform/core/Resources.h"

namespace ZarvikEngine {

platform::Ref<platform::Texture2D> ResourceLoadedTexture::_pTexture() const {
    if (_preLoadedTexture) return _preLoadedTexture;
    // Without a path no load is tried. _pIsValid tests only that a path is present, not that it
    // loads.
    if (_resourcePath.empty()) return nullptr;
    return platform::Resources::Load<platform::Texture2D>(_resourcePath);
}

std::string ResourceLoadedTexture::ToString() const {
    if (_preLoadedTexture)
        return fmt::format("{} ({})", _preLoadedTexture->name(), _preLoadedTexture->TypeName());
    return _resourcePath;
}

const platform::FieldRecord<ResourceLoadedTexture>& ResourceLoadedTexture::RecordFields() {
    static const auto fields =
        platform::FieldRecord<ResourceLoadedTexture>()
            .Field("_resourcePath", &ResourceLoadedTexture::_resourcePath)
            .Field("_preLoadedTexture", &ResourceLoadedTexture::_preLoadedTexture);
    return fields;
}

}  // namespace ZarvikEngine
