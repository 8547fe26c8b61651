#pragma once

#include "platform/core/FieldRecord.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The level gate's panel: the panel, the level text and the lock image.
struct TileLevelLockedUIElement {
    platform::Ref<platform::GameObject> _panel;
    platform::Ref<platform::Text> _levelText;
    platform::Ref<platform::Image> _lockedImg;

    static const platform::FieldRecord<TileLevelLockedUIElement>& RecordFields();
};
