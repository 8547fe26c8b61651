#pragma once

#include <utility>
#include <vector>

#include "platform/core/Random.h"

// Shuffles through the engine's random source.
class IListExtensions {
public:
    // Fisher-Yates from the front: j in [i, count) for i = 0 to count - 2. Despite the
    // name it shuffles the whole list.
    template <typename T>
    static void PartialShuffle(std::vector<T>& ts) {
        const int count = static_cast<int>(ts.size());
        for (int i = 0; i < count - 1; ++i) {
            const int j = platform::Random::Range(i, count);
            std::swap(ts[static_cast<std::size_t>(i)], ts[static_cast<std::size_t>(j)]);
        }
    }
};
