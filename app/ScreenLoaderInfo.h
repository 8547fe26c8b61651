#pragma once

#include "platform/core/FieldRecord.h"
#include "platform/core/Ref.h"

class ScreenBase;

// One entry of a screen loader's list: a screen template, and whether to show it once the
// list is loaded.
struct ScreenLoaderInfo {
    ScreenLoaderInfo() = default;
    explicit ScreenLoaderInfo(ScreenBase* screen);

    platform::Ref<ScreenBase> screenBase;
    bool immediatelyShowOnLoad = false;

    static const platform::FieldRecord<ScreenLoaderInfo>& RecordFields();
};
