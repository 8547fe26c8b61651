/*
 * Collects hooks, usually during static initialisation through the header's macro, and runs those
 * of one phase on request.
 */
#include "platform/core/LoadHooks.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/core/Debug.h"

namespace platform {
namespace {

struct Hook {
    LoadHookPhase phase;
    int order;
    std::string name;
    std::function<void()> fn;
};

std::vector<Hook>& Hooks() {
    // A function-local static is built on first use, so registration works whichever source file
    // initialises first.
    static std::vector<Hook> hooks;
    return hooks;
}

}  // namespace

bool LoadHooks::Register(LoadHookPhase phase, int order, std::string name,
                         std::function<void()> hook) {
    Hooks().push_back({phase, order, std::move(name), std::move(hook)});
    return true;
}

void LoadHooks::Run(LoadHookPhase phase) {
    std::vector<const Hook*> selected;
    for (const auto& h : Hooks())
        if (h.phase == phase) selected.push_back(&h);
    // Hooks (0, b), (0, a) and (-1, z) run as z, a, b; full ties keep registration order.
    std::stable_sort(selected.begin(), selected.end(), [](const Hook* a, const Hook* b) {
        return std::tie(a->order, a->name) < std::tie(b->order, b->name);
    });
    for (const Hook* h : selected) {
        // A std::exception from one hook is logged and the next hooks still run.
        try {
            h->fn();
        } catch (const std::exception& e) {
            Debug::Write(LogType::Exception, "Load hook " + h->name + ": " + e.what());
        }
    }
}

}  // namespace platform
