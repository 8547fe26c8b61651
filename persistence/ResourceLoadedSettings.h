#pragma once

#include <string_view>

#include "persistence/SerializableWrapper.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace ZarvikEngine {

// A settings asset loaded by resource name once per asset type: the first asset found is
// kept for the type whatever name later calls give, and a missing one is looked for again
// on every call.
template <typename SettingsT, typename AssetT>
class ResourceLoadedSettings : public SerializableWrapper<SettingsT> {
public:
    static AssetT* GetInstance(std::string_view resourceName) {
        platform::Ref<AssetT>& instance = Instance();
        if (!instance) instance = platform::Resources::Load<AssetT>(resourceName);
        return instance.get();
    }
    // None when there is no instance.
    static const SettingsT* GetSettings(std::string_view resourceName) {
        const AssetT* instance = GetInstance(resourceName);
        return instance ? &instance->_pData() : nullptr;
    }
    static bool Exists(std::string_view resourceName) {
        return GetInstance(resourceName) != nullptr;
    }

protected:
    ResourceLoadedSettings() = default;

private:
    // A reference reads as none once the asset is gone, so a new world loads it again.
    static platform::Ref<AssetT>& Instance() {
        static platform::Ref<AssetT> instance;
        return instance;
    }
};

}  // namespace ZarvikEngine
