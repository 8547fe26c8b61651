#include "foundation/StaticResets.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void StaticResets::Register(std::function<void()> reset) {
    if (reset) Resets().push_back(std::move(reset));
}

void StaticResets::ResetAll() {
    // By index: a reset may touch a type whose first use registers another reset.
    auto& resets = Resets();
    for (std::size_t i = 0; i < resets.size(); ++i) resets[i]();
}
