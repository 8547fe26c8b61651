#pragma once

#include "app/LowFidelityMaterialLookUp.h"
#include "platform/core/FieldRecord.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

// A normal material and the one that stands in for it on low fidelity.
class LowFidelityMaterialLookUp::Row {
public:
    platform::Ref<platform::Material> _normalMaterial;
    platform::Ref<platform::Material> _loFiMaterial;

    static const platform::FieldRecord<Row>& RecordFields();
};
