/*
 * Settles the scroll axis as horizontal by answering the base's axis query; scrolling and pooling
 * come from ScrollingPooledListBase.
 */
#pragma once

#include "app/ScrollingPooledListBase.h"

// A pooled list that scrolls horizontally.
class HorizontalScrollingPooledList : public ScrollingPooledListBase {
public:
    static constexpr const char* LOG_TAG = "[HorizontalScrollingPooledList] ";

    HorizontalScrollingPooledList() = default;

    Axis _pScrollAxis() const override { return Axis::Horizontal; }
};
