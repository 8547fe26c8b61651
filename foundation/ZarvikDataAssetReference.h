#pragma once

#include <optional>
#include <vector>

#include "foundation/ZarvikSceneSingleton.h"
#include "platform/core/Assets.h"
#include "platform/core/Ref.h"

// A scene singleton that carries a designer-set list of data assets, for data-asset
// singletons that are not resources. The list is handed over once and then looked up from
// a cache.
class ZarvikDataAssetReference : public ZarvikSceneSingleton<ZarvikDataAssetReference> {
public:
    using DataAssetList = std::vector<platform::Ref<platform::DataAsset>>;

    // The reference's list, taken from it: a second call gives an empty list.
    static DataAssetList GetAllDataAssets();
    // The first listed asset of type T, or none.
    template <typename T>
    static T* GetDataAsset();

    DataAssetList _dataAssets;

protected:
    void OnDestroy() override;

private:
    static std::optional<DataAssetList>& DataAssetCache();
};

template <typename T>
T* ZarvikDataAssetReference::GetDataAsset() {
    std::optional<DataAssetList>& cache = DataAssetCache();
    if (!cache) cache = GetAllDataAssets();
    for (const auto& asset : *cache)
        if (auto* t = dynamic_cast<T*>(asset.get())) return t;
    return nullptr;
}
