/*
 * Registers the vertical list under the shared scrolling base, adding no fields.
 */
#include "app/VerticalScrollingPooledList.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(VerticalScrollingPooledList, "VerticalScrollingPooledList",
                     "VerticalScrollingPooledList") {
    type.Base<ScrollingPooledListBase>();
}
