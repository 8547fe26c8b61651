#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/ZarvikDataAssetSingleton.h"
#include "platform/core/Ref.h"

namespace platform {
class Material;
}

// The low-fidelity stand-in of each normal material, a data-asset table. Each normal
// material is meant to appear once; where one appears twice, its first row answers.
class LowFidelityMaterialLookUp : public ZarvikDataAssetSingleton<LowFidelityMaterialLookUp> {
public:
    static constexpr const char* LOG_TAG = "[LowFidelityMaterialLookUp] ";
    class Row;

    LowFidelityMaterialLookUp() = default;

    // Designer-set.
    std::vector<std::shared_ptr<Row>> _rows;

    // None for none or a material without a row: from the table built at initialisation,
    // or before it by a search of the rows.
    platform::Material* GetLowFidelityMaterial(const platform::Material* normalMaterial) const;

    // Builds the table from the rows that have a normal material, in row order.
    void Initialise() override;

private:
    // By the normal material's instance id; none until initialised.
    std::optional<std::unordered_map<int, platform::Ref<platform::Material>>> _dict;
};
