/*
 * Names the element's three references in a field table, which is built on the first call and
 * shared by later ones.
 */
#include "game/TileLevelLockedUIElement.h"

const platform::FieldRecord<TileLevelLockedUIElement>& TileLevelLockedUIElement::RecordFields() {
    using R = TileLevelLockedUIElement;
    static const auto fields = platform::FieldRecord<R>()
                                   .Field("_panel", &R::_panel)
                                   .Field("_levelText", &R::_levelText)
                                   .Field("_lockedImg", &R::_lockedImg);
    return fields;
}
