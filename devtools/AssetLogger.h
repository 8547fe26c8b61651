#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/text/DateTime.h"

namespace platform {
class Texture;
}

// Takes stock of the loaded textures, shaders, audio clips, meshes and materials, grouped
// where several look alike, with the numbers of scene objects and of all loaded objects: a
// snapshot. Snapshots can be kept in numbered slots and compared with a later one, which
// gives a difference; either kind becomes a text report, whose numbers in a difference are
// coloured with rich-text tags (red more, white fewer, grey unchanged).
class AssetLogger {
public:
    // One group of alike assets. A group's memory is its first asset's size; in a
    // difference the count is the change in count.
    class AssetInfoBase {
    public:
        virtual ~AssetInfoBase() = default;

        std::string ToString() const { return ToString(false); }
        // Takes the name and memory size; returns the entry.
        virtual AssetInfoBase* Init(const platform::Object* asset);
        virtual bool DoesAssetBelong(const platform::Object* asset) const = 0;
        // False for an entry of another kind.
        virtual bool Matches(const AssetInfoBase& other) const = 0;
        virtual std::shared_ptr<AssetInfoBase> GetClone() const = 0;
        virtual std::string ToString(bool asDiff) const = 0;
        virtual double SizeForComparison() const { return static_cast<double>(_memSize); }

        // "name: " and the name, or "name: [no name]".
        std::string NameString() const;
        std::string GetCountString(bool asDiff) const;
        std::string GetMemSizeString() const;

        std::string _name;
        std::int64_t _memSize = 0;
        int _count = 1;

    protected:
        // Copies count, name and memory size into the clone.
        std::shared_ptr<AssetInfoBase> ProcessGetClone(std::shared_ptr<AssetInfoBase> clone) const;
    };

    class AssetInfo_Texture;
    class AssetInfo_Shader;
    class AssetInfo_AudioClip;
    class AssetInfo_Mesh;
    class AssetInfo_Material;

    using AssetInfos = std::vector<std::shared_ptr<AssetInfoBase>>;

    class Snapshot {
    public:
        // What is loaded now.
        Snapshot();
        // The difference from `saved` to `current`.
        Snapshot(const Snapshot& saved, const Snapshot& current);

        const platform::DateTime& _timeStamp() const { return _timeStamp_; }
        int _pTotalSceneObjects() const { return _totalSceneObjects; }
        int _pTotalAssets() const { return _totalAssets; }
        std::string ToString(bool asDiff = false) const;

        AssetInfos _textureInfos;
        AssetInfos _shaderInfos;
        AssetInfos _audioInfos;
        AssetInfos _meshInfos;
        AssetInfos _materialInfos;

    private:
        platform::DateTime _timeStamp_;
        int _totalSceneObjects = 0;
        int _totalAssets = 0;
    };

    using DFormatNumber = std::function<std::string(std::int64_t)>;
    using DFormatString = std::function<std::string(const std::string&)>;

    static std::shared_ptr<Snapshot> CreateSnapshot();
    // Grows the slot list with empty slots until the index exists, then stores a new
    // snapshot there; a negative index is refused with an error.
    static void SaveSnapshot(int index);
    // None for an index outside the list or an empty slot.
    static std::shared_ptr<Snapshot> GetSavedSnapshot(int index);
    // None for an empty slot; else the difference from it to a new snapshot.
    static std::shared_ptr<Snapshot> GetDiffWithSavedSnapshot(int index);
    static int _pSavedSlotCount();

    static std::string GetNumberString(std::int64_t number, const DFormatNumber& formatNumber,
                                       const DFormatString& formatString, bool asDiff);
    static std::string FormatNumberAsDiff(std::int64_t number, const DFormatNumber& formatNumber,
                                          const DFormatString& formatString);
    static std::string DontFormatNumber(std::int64_t number);
    static std::string DontFormatString(const std::string& text);
    // The pixel format's name for ordinary textures, the render format's for render textures.
    static std::string GetTextureFormat(const platform::Texture* texture);

    // Padding by UTF-16 code units, as the report's columns count them.
    static std::string PadLeft(const std::string& text, int width);
    static std::string PadRight(const std::string& text, int width);
};
