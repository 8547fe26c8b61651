/*
 * Hands out reusable canvas entries: Next resets and returns the following slot, and Clear only
 * sets the count to zero. Entries beyond count() are therefore leftovers and mustn't be drawn.
 */
#include "platform/render/UIDrawList.h"

namespace platform {
namespace {

struct State {
    bool builds = false;
    std::vector<UIDrawCanvas> entries;
    std::size_t count = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

bool UIDrawList::buildsGeometry() {
    return S().builds;
}

void UIDrawList::buildsGeometry(bool value) {
    S().builds = value;
}

std::vector<UIDrawCanvas>& UIDrawList::entries() {
    return S().entries;
}

std::size_t UIDrawList::count() {
    return S().count;
}

UIDrawCanvas& UIDrawList::Next() {
    State& s = S();
    // Growing the vector can move its entries, so a reference from an earlier Next may no longer
    // be valid.
    if (s.count == s.entries.size()) s.entries.emplace_back();
    UIDrawCanvas& c = s.entries[s.count++];
    c.vertices.clear();
    c.batches.clear();
    c.camera = nullptr;
    c.model = Matrix4x4::identity();
    return c;
}

void UIDrawList::Clear() {
    S().count = 0;
}

}  // namespace platform
