/*
 * Fixes the scroll axis of the shared pooled list to vertical; the other behaviour is inherited
 * from the base class.
 */
#pragma once

#include "app/ScrollingPooledListBase.h"

// A pooled list that scrolls vertically.
class VerticalScrollingPooledList : public ScrollingPooledListBase {
public:
    static constexpr const char* LOG_TAG = "[VerticalScrollingPooledList] ";

    VerticalScrollingPooledList() = default;

    Axis _pScrollAxis() const override { return Axis::Vertical; }
};
