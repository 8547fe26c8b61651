/*
 * Gives the price panel's three references their text names, in one field record that is built on
 * the first call and reused afterwards.
 */
#include "game/TileLockedResourceElement.h"

const platform::FieldRecord<TileLockedResourceElement>& TileLockedResourceElement::RecordFields() {
    using R = TileLockedResourceElement;
    static const auto fields = platform::FieldRecord<R>()
                                   .Field("_panel", &R::_panel)
                                   .Field("_amountText", &R::_amountText)
                                   .Field("_resourceImg", &R::_resourceImg);
    return fields;
}
