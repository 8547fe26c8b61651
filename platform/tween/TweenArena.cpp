/*
 * Hands out slots cut from blocks of 256, with separate blocks and a separate list of freed slots
 * for each size class. Allocate and Free both work out the class from the size, so memory must be
 * freed with the size it was allocated with. Sizes above the largest class go to operator new and
 * delete.
 */
#include "platform/tween/TweenArena.h"

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kAlign = 64;
constexpr std::size_t kSlotsPerBlock = 256;
constexpr std::size_t kSizes[] = {128, 192, 256};

struct SizeClass {
    std::size_t size;
    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::byte* next = nullptr;  // the current block's first unused slot
    std::byte* end = nullptr;
    std::vector<void*> free;
};

std::vector<SizeClass>& Classes() {
    static std::vector<SizeClass> classes = [] {
        std::vector<SizeClass> out;
        for (std::size_t s : kSizes) out.push_back(SizeClass{s, {}, nullptr, nullptr, {}});
        return out;
    }();
    return classes;
}

SizeClass* ClassFor(std::size_t size) {
    // The sizes ascend, so the first fit is the smallest: 130 bytes take a 192-byte slot.
    for (SizeClass& c : Classes())
        if (size <= c.size) return &c;
    return nullptr;
}

}  // namespace

void* TweenArena::Allocate(std::size_t size) {
    SizeClass* c = ClassFor(size);
    if (!c) return ::operator new(size);
    if (!c->free.empty()) {
        void* p = c->free.back();
        c->free.pop_back();
        return p;
    }
    if (c->next == c->end) {
        // One block of slots, aligned by hand inside an over-sized allocation.
        auto block = std::make_unique<std::byte[]>(c->size * kSlotsPerBlock + kAlign);
        std::byte* start = block.get();
        const auto address = reinterpret_cast<std::uintptr_t>(start);
        // An address 16 past a multiple of 64 moves up by 48, an aligned one by 0. Slot sizes are
        // multiples of 64, so later slots stay aligned.
        start += (kAlign - address % kAlign) % kAlign;
        c->next = start;
        c->end = start + c->size * kSlotsPerBlock;
        c->blocks.push_back(std::move(block));
    }
    void* p = c->next;
    c->next += c->size;
    return p;
}

void TweenArena::Free(void* memory, std::size_t size) {
    if (!memory) return;
    SizeClass* c = ClassFor(size);
    if (!c) {
        ::operator delete(memory);
        return;
    }
    c->free.push_back(memory);
}

}  // namespace platform
