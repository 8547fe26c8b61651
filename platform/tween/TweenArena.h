#pragma once

#include <cstddef>

namespace platform {

// Memory for tweens in slots of a few fixed sizes, 64-byte aligned and side by side, so
// the frame step walks running tweens in memory order, a cache line or two each. Larger
// tweens come from the heap. Main thread only; slots are kept for reuse, never returned.
class TweenArena {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* memory, std::size_t size);
};

}  // namespace platform
