/*
 * Holds one flag for the whole run, which Awake raises and the query reads; a query that finds it
 * down logs a warning.
 */
#include "app/RunFromMain.h"

#include <string>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"

namespace {

bool& DidRunFromMain() {
    static bool didRun = false;
    // Runs with the first call, so the flag's reset is registered before a caller can raise it.
    static const bool registered = [] {
        StaticResets::Register([] { didRun = false; });
        return true;
    }();
    (void)registered;
    return didRun;
}

}  // namespace

bool RunFromMain::_pDidRunFromMain() {
    bool didRun = DidRunFromMain();
    if (!didRun) platform::Debug::LogWarning(std::string(LOG_TAG) + "Did not run from Main");
    return didRun;
}

void RunFromMain::Awake() {
    DidRunFromMain() = true;
}

VEMLAK_REGISTER_TYPE(RunFromMain, "RunFromMain", "RunFromMain") {
    type.Base<platform::Behaviour>();
}
