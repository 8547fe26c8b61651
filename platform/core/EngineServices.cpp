/*
 * Keeps one list of hook sets, sorted by order, and runs a single hook from each set per phase.
 * Register fills the list; the four phase calls differ only in the hook they pick for RunAll,
 * which skips empty ones.
 */
#include "platform/core/EngineServices.h"

#include <algorithm>
#include <vector>

#include "platform/core/Debug.h"

namespace platform {
namespace {

struct Entry {
    int order;
    EngineServices::Hooks hooks;
};

std::vector<Entry>& Entries() {
    // Built on first use, so a Register made during another file's static initialisation finds a
    // ready list.
    static std::vector<Entry> entries;
    return entries;
}

template <typename Pick>
void RunAll(const char* phase, Pick pick) {
    // A hook must not call Register: the insert would invalidate this loop's iterators.
    for (const Entry& e : Entries()) {
        const std::function<void()>& f = pick(e.hooks);
        if (!f) continue;
        // A failing service must not stop the frame, nor the services after it.
        try {
            f();
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("EngineServices.") + phase + ": " + ex.what());
        }
    }
}

}  // namespace

bool EngineServices::Register(int order, Hooks hooks) {
    auto& entries = Entries();
    // Equal orders keep their registration sequence: with 10, 20, 20 held, another 20 goes in at
    // index 3.
    auto at = std::upper_bound(entries.begin(), entries.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    entries.insert(at, Entry{order, std::move(hooks)});
    return true;
}

void EngineServices::Reset() {
    RunAll("Reset", [](const Hooks& h) -> const std::function<void()>& { return h.reset; });
}
void EngineServices::FixedStep() {
    RunAll("FixedStep", [](const Hooks& h) -> const std::function<void()>& { return h.fixedStep; });
}
void EngineServices::AfterUpdate() {
    RunAll("AfterUpdate",
           [](const Hooks& h) -> const std::function<void()>& { return h.afterUpdate; });
}
void EngineServices::BeforeDraw() {
    RunAll("BeforeDraw",
           [](const Hooks& h) -> const std::function<void()>& { return h.beforeDraw; });
}

}  // namespace platform
