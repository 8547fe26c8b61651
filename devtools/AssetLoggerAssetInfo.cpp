/*
 * Fills, compares, copies and prints the entries of an asset report, one entry standing for a
 * group of like assets. Init reads a live asset: the base part takes its name and memory size and
 * sets the count to 1, and an override adds what its kind needs. DoesAssetBelong tests a live
 * asset against an entry, Matches tests entry against entry. Within a kind the two compare the
 * same fields, so a field added to one must be added to the other and be filled in Init.
 */
#include "devtools/AssetLoggerAssetInfo.h"

#include "foundation/Utils.h"
#include "platform/core/LoadedObjects.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/text/InvariantText.h"

using platform::Object;

namespace {

// A value outside the two named cases prints as DecompressOnLoad, which is also what the entry's
// field starts with.
const char* LoadTypeName(platform::AudioClipLoadType type) {
    switch (type) {
        case platform::AudioClipLoadType::CompressedInMemory:
            return "CompressedInMemory";
        case platform::AudioClipLoadType::Streaming:
            return "Streaming";
        default:
            return "DecompressOnLoad";
    }
}

// Begins the line of each kind, so that counts and sizes line up between kinds. Only the count
// depends on asDiff; the size is printed alike in both modes.
std::string Prefix(const AssetLogger::AssetInfoBase& info, bool asDiff) {
    return info.GetCountString(asDiff) + " " + info.GetMemSizeString();
}

// Our meshes have one part.
constexpr int kSubMeshes = 1;
// Our materials draw in one pass.
constexpr int kPasses = 1;

// The material must not be null, but its shader may be. The empty name is then compared like
// another, so two materials of one name that both lack a shader count as alike.
std::string ShaderName(const platform::Material* material) {
    return material->shader() ? material->shader()->name() : std::string();
}

}  // namespace

// ---------------------------------------------------------------- base

AssetLogger::AssetInfoBase* AssetLogger::AssetInfoBase::Init(const Object* asset) {
    // The asset is used unchecked, so it must not be null. Overrides call this first and then add
    // their own fields; the shader entry has no override and makes do with these.
    _name = asset->name();
    _memSize = platform::LoadedObjects::RuntimeMemorySize(asset);
    _count = 1;
    return this;
}

std::string AssetLogger::AssetInfoBase::NameString() const {
    return "name: " + (_name.empty() ? std::string("[no name]") : _name);
}

// The column is one character wider in a diff, 6 instead of 5.
std::string AssetLogger::AssetInfoBase::GetCountString(bool asDiff) const {
    return GetNumberString(
        _count, [](std::int64_t n) { return DontFormatNumber(n) + " x"; },
        [asDiff](const std::string& s) { return PadLeft(s, asDiff ? 6 : 5); }, asDiff);
}

std::string AssetLogger::AssetInfoBase::GetMemSizeString() const {
    return PadLeft(Utils::MemSizeToString(_memSize, "0.0", 2), 9);
}

std::shared_ptr<AssetLogger::AssetInfoBase> AssetLogger::AssetInfoBase::ProcessGetClone(
    std::shared_ptr<AssetInfoBase> clone) const {
    // Writes the shared fields into a copy the subclass has just made and returns the same object
    // as the base type. The subclass's own fields are not touched here, so its copy constructor
    // must have carried them over.
    clone->_count = _count;
    clone->_name = _name;
    clone->_memSize = _memSize;
    return clone;
}

// ---------------------------------------------------------------- texture

AssetLogger::AssetInfoBase* AssetLogger::AssetInfo_Texture::Init(const Object* asset) {
    AssetInfoBase::Init(asset);
    auto* texture = dynamic_cast<const platform::Texture*>(asset);
    // The type name is kept as well as the size, since different texture types can have the same
    // name and dimensions.
    _type = asset->TypeName();
    // An asset that is not a texture gets a size of 0 by 0 instead of a null access.
    _width = texture ? texture->width() : 0;
    _height = texture ? texture->height() : 0;
    _format = GetTextureFormat(texture);
    return this;
}

bool AssetLogger::AssetInfo_Texture::DoesAssetBelong(const Object* asset) const {
    auto* texture = dynamic_cast<const platform::Texture*>(asset);
    // A null asset or one of another kind fails the cast, and the && chain then stops before the
    // asset is used. The sizes come first because they are cheaper to compare than strings.
    return texture && texture->width() == _width && texture->height() == _height &&
           asset->TypeName() == _type && GetTextureFormat(texture) == _format &&
           asset->name() == _name;
}

bool AssetLogger::AssetInfo_Texture::Matches(const AssetInfoBase& other) const {
    auto* o = dynamic_cast<const AssetInfo_Texture*>(&other);
    // Count and memory size are left out, so two entries for the same texture still match when one
    // counts 3 copies and the other 5.
    return o && o->_width == _width && o->_height == _height && o->_type == _type &&
           o->_format == _format && o->_name == _name;
}

std::shared_ptr<AssetLogger::AssetInfoBase> AssetLogger::AssetInfo_Texture::GetClone() const {
    auto clone = std::make_shared<AssetInfo_Texture>(*this);
    return ProcessGetClone(clone);
}

std::string AssetLogger::AssetInfo_Texture::ToString(bool asDiff) const {
    // The name comes last because its length varies; the fields before it are padded to keep their
    // columns.
    return Prefix(*this, asDiff) + " " + PadRight(_type, 14) + " " +
           PadLeft(std::to_string(_width), 4) + "*" + PadRight(std::to_string(_height), 4) +
           " format: " + PadRight(_format, 14) + " " + NameString();
}

// ---------------------------------------------------------------- shader

bool AssetLogger::AssetInfo_Shader::DoesAssetBelong(const Object* asset) const {
    // The name alone would not do, as an asset of another kind can bear the same one.
    return dynamic_cast<const platform::Shader*>(asset) && asset->name() == _name;
}

bool AssetLogger::AssetInfo_Shader::Matches(const AssetInfoBase& other) const {
    auto* o = dynamic_cast<const AssetInfo_Shader*>(&other);
    return o && o->_name == _name;
}

std::shared_ptr<AssetLogger::AssetInfoBase> AssetLogger::AssetInfo_Shader::GetClone() const {
    return ProcessGetClone(std::make_shared<AssetInfo_Shader>(*this));
}

std::string AssetLogger::AssetInfo_Shader::ToString(bool asDiff) const {
    return Prefix(*this, asDiff) + " " + NameString();
}

// ---------------------------------------------------------------- audio clip

AssetLogger::AssetInfoBase* AssetLogger::AssetInfo_AudioClip::Init(const Object* asset) {
    AssetInfoBase::Init(asset);
    // For an asset that is no audio clip the fields keep their initial values.
    if (auto* clip = dynamic_cast<const platform::AudioClip*>(asset)) {
        _length = clip->length();
        _channels = clip->channels();
        _loadType = clip->loadType();
    }
    return this;
}

bool AssetLogger::AssetInfo_AudioClip::DoesAssetBelong(const Object* asset) const {
    auto* clip = dynamic_cast<const platform::AudioClip*>(asset);
    // Lengths are compared exactly, without a tolerance. The load type takes no part here or in
    // Matches, so clips that differ only in it share an entry, which shows the load type of the
    // clip given to Init.
    return clip && clip->length() == _length && clip->channels() == _channels &&
           asset->name() == _name;
}

bool AssetLogger::AssetInfo_AudioClip::Matches(const AssetInfoBase& other) const {
    auto* o = dynamic_cast<const AssetInfo_AudioClip*>(&other);
    return o && o->_length == _length && o->_channels == _channels && o->_name == _name;
}

std::shared_ptr<AssetLogger::AssetInfoBase> AssetLogger::AssetInfo_AudioClip::GetClone() const {
    return ProcessGetClone(std::make_shared<AssetInfo_AudioClip>(*this));
}

std::string AssetLogger::AssetInfo_AudioClip::ToString(bool asDiff) const {
    // The length is rounded for display only, so two entries can show the same length and still be
    // different groups.
    return Prefix(*this, asDiff) +
           " length: " + PadRight(platform::InvariantText::ToString(_length, "0.##"), 6) +
           " channels: " + std::to_string(_channels) +
           " loadType: " + PadRight(LoadTypeName(_loadType), 18) + " " + NameString();
}

// ---------------------------------------------------------------- mesh

AssetLogger::AssetInfoBase* AssetLogger::AssetInfo_Mesh::Init(const Object* asset) {
    AssetInfoBase::Init(asset);
    if (auto* mesh = dynamic_cast<const platform::Mesh*>(asset)) {
        _vertexCount = mesh->vertexCount();
        // Set only for a real mesh. An entry made from something else keeps 0, which the
        // comparison with kSubMeshes in DoesAssetBelong then turns down.
        _subMeshCount = kSubMeshes;
    }
    return this;
}

bool AssetLogger::AssetInfo_Mesh::DoesAssetBelong(const Object* asset) const {
    auto* mesh = dynamic_cast<const platform::Mesh*>(asset);
    return mesh && asset->name() == _name && mesh->vertexCount() == _vertexCount &&
           kSubMeshes == _subMeshCount;
}

bool AssetLogger::AssetInfo_Mesh::Matches(const AssetInfoBase& other) const {
    auto* o = dynamic_cast<const AssetInfo_Mesh*>(&other);
    // Both sides are stored values here, so no mesh has to be loaded any more when two entries are
    // compared.
    return o && o->_name == _name && o->_vertexCount == _vertexCount &&
           o->_subMeshCount == _subMeshCount;
}

std::shared_ptr<AssetLogger::AssetInfoBase> AssetLogger::AssetInfo_Mesh::GetClone() const {
    return ProcessGetClone(std::make_shared<AssetInfo_Mesh>(*this));
}

std::string AssetLogger::AssetInfo_Mesh::ToString(bool asDiff) const {
    return Prefix(*this, asDiff) + " vertexCount: " + PadRight(std::to_string(_vertexCount), 5) +
           " subMeshCount: " + PadRight(std::to_string(_subMeshCount), 4) + " " + NameString();
}

// ---------------------------------------------------------------- material

AssetLogger::AssetInfoBase* AssetLogger::AssetInfo_Material::Init(const Object* asset) {
    AssetInfoBase::Init(asset);
    if (auto* material = dynamic_cast<const platform::Material*>(asset)) {
        // Stored as text, so the entry holds no pointer to the shader and can outlive it.
        _shader = ShaderName(material);
        _passCount = kPasses;
    }
    return this;
}

bool AssetLogger::AssetInfo_Material::DoesAssetBelong(const Object* asset) const {
    auto* material = dynamic_cast<const platform::Material*>(asset);
    // The shader name comes last, as it is looked up through the material and is needed only when
    // the name and pass count agree.
    return material && asset->name() == _name && kPasses == _passCount &&
           ShaderName(material) == _shader;
}

bool AssetLogger::AssetInfo_Material::Matches(const AssetInfoBase& other) const {
    auto* o = dynamic_cast<const AssetInfo_Material*>(&other);
    return o && o->_name == _name && o->_passCount == _passCount && o->_shader == _shader;
}

std::shared_ptr<AssetLogger::AssetInfoBase> AssetLogger::AssetInfo_Material::GetClone() const {
    return ProcessGetClone(std::make_shared<AssetInfo_Material>(*this));
}

std::string AssetLogger::AssetInfo_Material::ToString(bool asDiff) const {
    // The name is padded to 50 here, unlike in the other kinds, because the shader name follows
    // it.
    return Prefix(*this, asDiff) + " passCount: " + PadRight(std::to_string(_passCount), 2) + " " +
           PadRight(NameString(), 50) + " shader: " + _shader;
}
