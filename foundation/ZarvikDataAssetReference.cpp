/*
 * Moves the asset list out of the scene instance into a static cache, which GetDataAsset fills on
 * first use and which OnDestroy or a static reset empties.
 */
#include "foundation/ZarvikDataAssetReference.h"

#include "foundation/StaticResets.h"
#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(ZarvikDataAssetReference, "ZarvikDataAssetReference",
                     "ZarvikDataAssetReference") {
    type.Base<platform::Behaviour>();
    DescribeSceneSingletonFields<ZarvikDataAssetReference>(type);
    type.Field("_dataAssets", &ZarvikDataAssetReference::_dataAssets);
}

std::optional<ZarvikDataAssetReference::DataAssetList>& ZarvikDataAssetReference::DataAssetCache() {
    static std::optional<DataAssetList> cache;
    // A static initialiser runs once, so the reset hook is registered a single time however often
    // the cache is fetched.
    static const bool registered = [] {
        StaticResets::Register([] { cache.reset(); });
        return true;
    }();
    (void)registered;
    return cache;
}

ZarvikDataAssetReference::DataAssetList ZarvikDataAssetReference::GetAllDataAssets() {
    DataAssetList result;
    if (ZarvikDataAssetReference* instance = _pInstance()) {
        result = std::move(instance->_dataAssets);
        // A moved-from vector has unspecified contents; clearing makes it surely empty.
        instance->_dataAssets.clear();
    }
    return result;
}

void ZarvikDataAssetReference::OnDestroy() {
    ZarvikSceneSingleton::OnDestroy();
    DataAssetCache().reset();
}
