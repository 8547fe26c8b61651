/*
 * Registers the list's type under its own name, with ScrollingPooledListBase as its base.
 */
#include "app/HorizontalScrollingPooledList.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(HorizontalScrollingPooledList, "HorizontalScrollingPooledList",
                     "HorizontalScrollingPooledList") {
    type.Base<ScrollingPooledListBase>();
}
