/*
 * Declares the report entries for textures, shaders, audio clips, meshes and materials on top of a
 * common base that holds name, count and memory size. Init copies plain values out of an asset,
 * and the other methods work from those values, so an entry keeps no pointer to its asset. The
 * classes are nested in AssetLogger, which must be defined first.
 */
#pragma once

#include <memory>
#include <string>

#include "devtools/AssetLogger.h"
#include "platform/audio/AudioClip.h"

// The five kinds of asset entries, each with what makes two assets of it alike.
class AssetLogger::AssetInfo_Texture final : public AssetLogger::AssetInfoBase {
public:
    AssetInfoBase* Init(const platform::Object* asset) override;
    bool DoesAssetBelong(const platform::Object* asset) const override;
    bool Matches(const AssetInfoBase& other) const override;
    std::shared_ptr<AssetInfoBase> GetClone() const override;
    std::string ToString(bool asDiff) const override;

    // Type name as the asset reports it; part of the texture's identity.
    std::string _type;
    int _width = 0;
    int _height = 0;
    std::string _format;
};

// Adds no fields and no Init: the name read by the base is all that tells shaders apart.
class AssetLogger::AssetInfo_Shader final : public AssetLogger::AssetInfoBase {
public:
    bool DoesAssetBelong(const platform::Object* asset) const override;
    bool Matches(const AssetInfoBase& other) const override;
    std::shared_ptr<AssetInfoBase> GetClone() const override;
    std::string ToString(bool asDiff) const override;
};

class AssetLogger::AssetInfo_AudioClip final : public AssetLogger::AssetInfoBase {
public:
    AssetInfoBase* Init(const platform::Object* asset) override;
    bool DoesAssetBelong(const platform::Object* asset) const override;
    bool Matches(const AssetInfoBase& other) const override;
    std::shared_ptr<AssetInfoBase> GetClone() const override;
    std::string ToString(bool asDiff) const override;
    // Audio sorts by its length.
    double SizeForComparison() const override { return _length; }

    float _length = 0.0f;
    int _channels = 0;
    // Shown in the report but not compared.
    platform::AudioClipLoadType _loadType = platform::AudioClipLoadType::DecompressOnLoad;
};

class AssetLogger::AssetInfo_Mesh final : public AssetLogger::AssetInfoBase {
public:
    AssetInfoBase* Init(const platform::Object* asset) override;
    bool DoesAssetBelong(const platform::Object* asset) const override;
    bool Matches(const AssetInfoBase& other) const override;
    std::shared_ptr<AssetInfoBase> GetClone() const override;
    std::string ToString(bool asDiff) const override;

    int _vertexCount = 0;
    // Stays 0 until Init has been given a mesh.
    int _subMeshCount = 0;
};

class AssetLogger::AssetInfo_Material final : public AssetLogger::AssetInfoBase {
public:
    AssetInfoBase* Init(const platform::Object* asset) override;
    bool DoesAssetBelong(const platform::Object* asset) const override;
    bool Matches(const AssetInfoBase& other) const override;
    std::shared_ptr<AssetInfoBase> GetClone() const override;
    std::string ToString(bool asDiff) const override;

    // Name of the shader, empty when the material has none.
    std::string _shader;
    int _passCount = 0;
};
