/*
 * Builds the entry's field table once, on the first call of RecordFields, and hands out that same
 * table by reference from then on.
 */
#include "app/ScreenLoaderInfo.h"

#include "app/ScreenBase.h"

ScreenLoaderInfo::ScreenLoaderInfo(ScreenBase* screen) : screenBase(platform::Ref(screen)) {}

const platform::FieldRecord<ScreenLoaderInfo>& ScreenLoaderInfo::RecordFields() {
    static const auto fields =
        platform::FieldRecord<ScreenLoaderInfo>()
            .Field("screenBase", &ScreenLoaderInfo::screenBase)
            .Field("immediatelyShowOnLoad", &ScreenLoaderInfo::immediatelyShowOnLoad);
    return fields;
}
