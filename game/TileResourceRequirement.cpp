/*
 * Names the price entry's two fields in a record built on the first call and shared by later ones.
 */
#include "game/TileResourceRequirement.h"

const platform::FieldRecord<TileResourceRequirement>& TileResourceRequirement::RecordFields() {
    using R = TileResourceRequirement;
    static const auto fields = platform::FieldRecord<R>()
                                   .Field("_resourceType", &R::_resourceType)
                                   .Field("_amount", &R::_amount);
    return fields;
}
