#pragma once

#include "platform/core/FieldRecord.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One price panel of a lock canvas: the panel, its amount and its resource icon.
struct TileLockedResourceElement {
    platform::Ref<platform::GameObject> _panel;
    platform::Ref<platform::Text> _amountText;
    platform::Ref<platform::Image> _resourceImg;

    static const platform::FieldRecord<TileLockedResourceElement>& RecordFields();
};
