/*
 * Builds the table that ties each field name to its member, once on the first call; later calls
 * return the same table.
 */
#include "game/TileBlueprintAttributes.h"

const platform::FieldRecord<TileBlueprintAttributes>& TileBlueprintAttributes::RecordFields() {
    using R = TileBlueprintAttributes;
    static const auto fields = platform::FieldRecord<R>()
                                   .Field("_workbenchName", &R::_workbenchName)
                                   .Field("_workbenchCost", &R::_workbenchCost)
                                   .Field("_workbenchIcon", &R::_workbenchIcon);
    return fields;
}
