/*
 * Works out whether the app ran before from a stored flag, or failing that from another key, and
 * keeps the answer for the run. The answer and the live checker sit in shared resettable statics,
 * so the static reader, Awake and the start-up job all end in the same CheckIsFirstLaunch.
 * Whichever comes first decides; the others find the answer there.
 */
#include "app/FirstLaunchChecker.h"

#include <optional>

#include "foundation/StaticResets.h"
#include "persistence/LocalStoreUtils.h"
#include "persistence/LocalStoreValue.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/io/KeyValueStore.h"

namespace {

using ZarvikEngine::LocalStoreUtils;
using ZarvikEngine::LocalStoreValue;

struct Statics {
    platform::Ref<FirstLaunchChecker> instance;
    // Empty means undecided, which is different from a decided false.
    std::optional<bool> isFirstLaunch;
    // Not flushed on set: the next save, or the checker's destruction, takes it to disk.
    LocalStoreValue<bool> hasDoneFirstLaunch{FirstLaunchChecker::HAS_DONE_FIRST_LAUNCH_KEY,
                                             &LocalStoreUtils::GetBool, &LocalStoreUtils::SetBool,
                                             false, false};
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

bool FirstLaunchChecker::_pIsFirstLaunch() {
    if (!S().instance) {
        platform::Debug::LogError(
            std::string(LOG_TAG) +
            "Missing singleton instance.  Please ensure placement in Main scene.");
    }
    CheckIsFirstLaunch();
    return *S().isFirstLaunch;
}

void FirstLaunchChecker::CheckIsFirstLaunch() {
    Statics& s = S();
    if (s.isFirstLaunch) return;
    bool ranBefore = s.hasDoneFirstLaunch._pValue();
    if (!ranBefore) {
        FirstLaunchChecker* instance = s.instance.get();
        // The other key is known only through a live checker, and is looked up only when the app's
        // own flag is not set.
        ranBefore = instance && !instance->_altCheckLocalStoreKey.empty() &&
                    platform::KeyValueStore::Device().HasKey(instance->_altCheckLocalStoreKey);
    }
    s.isFirstLaunch = !ranBefore;
    // The stored flag now says the app has run, while isFirstLaunch stays true until the statics
    // reset.
    if (!ranBefore) s.hasDoneFirstLaunch._pValue(true);
}

void FirstLaunchChecker::OnStartInitialising() {
    _initState = InitialisationState::INITIALISING;
    CheckIsFirstLaunch();
    _initState = InitialisationState::FINISHED;
}

void FirstLaunchChecker::Awake() {
    Statics& s = S();
    if (s.instance && s.instance.get() != this) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Instance already exists", this);
        platform::Object::Destroy(this);
        return;
    }
    // Set before the check below, which reads the other key's name through it.
    s.instance = platform::Ref(this);
    platform::Object::DontDestroyOnLoad(gameObject());
    CheckIsFirstLaunch();
}

void FirstLaunchChecker::OnDestroy() {
    Statics& s = S();
    // A duplicate destroyed by Awake stops here, so it neither clears the live checker nor flushes
    // the store.
    if (s.instance.get() != this) return;
    s.instance.reset();
    platform::KeyValueStore::Device().Flush();
}

VEMLAK_REGISTER_TYPE(FirstLaunchChecker, "FirstLaunchChecker", "FirstLaunchChecker") {
    type.Base<platform::Behaviour>().Field("_altCheckLocalStoreKey",
                                           &FirstLaunchChecker::_altCheckLocalStoreKey);
}
