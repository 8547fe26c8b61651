/*
 * Answers material lookups in two ways that must agree: a scan of the rows until Initialise has
 * run, and a hash map keyed by instance id afterwards. Both pass over null rows and let the first
 * match win. The map is a snapshot, so rows changed after Initialise have no effect on lookups
 * until it runs again.
 */
#include "app/LowFidelityMaterialLookUp.h"

#include "app/LowFidelityMaterialLookUpRow.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"

platform::Material* LowFidelityMaterialLookUp::GetLowFidelityMaterial(
    const platform::Material* normalMaterial) const {
    if (!normalMaterial) return nullptr;
    // Tests whether the map was built, not whether it holds anything: an initialised table without
    // rows answers null with no scan.
    if (_dict) {
        const auto found = _dict->find(normalMaterial->GetInstanceID());
        return found != _dict->end() ? found->second.get() : nullptr;
    }
    for (const auto& row : _rows)
        if (row && row->_normalMaterial.get() == normalMaterial) return row->_loFiMaterial.get();
    return nullptr;
}

void LowFidelityMaterialLookUp::Initialise() {
    ZarvikDataAssetSingleton::Initialise();
    // Discards the map of an earlier call, so a repeated call rebuilds from the current rows.
    _dict.emplace();
    _dict->reserve(_rows.size());
    for (const auto& row : _rows) {
        if (!row || !row->_normalMaterial) continue;
        // A second row of the same material does not replace the first, as the search
        // before initialisation finds the first too.
        _dict->try_emplace(row->_normalMaterial->GetInstanceID(), row->_loFiMaterial);
    }
}

const platform::FieldRecord<LowFidelityMaterialLookUp::Row>&
LowFidelityMaterialLookUp::Row::RecordFields() {
    static const platform::FieldRecord<Row> fields =
        platform::FieldRecord<Row>()
            .Field("_normalMaterial", &Row::_normalMaterial)
            .Field("_loFiMaterial", &Row::_loFiMaterial);
    return fields;
}

VEMLAK_REGISTER_TYPE(LowFidelityMaterialLookUp, "LowFidelityMaterialLookUp",
                     "LowFidelityMaterialLookUp") {
    type.Base<platform::DataAsset>().Field("_rows", &LowFidelityMaterialLookUp::_rows);
}
