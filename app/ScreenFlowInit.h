#pragma once

#include <string>

#include "app/InitialisationObject.h"
#include "foundation/BooleanStateRequests.h"
#include "platform/core/Ref.h"

class ScreenBase;

// A one-step start-up job that shows one screen, by name, on the main flow, unless a
// requester holds all such jobs: then it finishes without showing anything (the scene loader
// holds them while it loads a level that should keep its screens). Requesters are told apart
// by their identity, so one requester's release never lifts another's hold. Until a screen
// facade registers, the job waits to start and says so once.
class ScreenFlowInit : public InitialisationObject {
public:
    static constexpr const char* LOG_TAG = "[ScreenFlowInit] ";

    ScreenFlowInit() = default;

    // Designer-set.
    std::string _screenName;
    platform::Ref<ScreenBase> _screenTemplateEditorOnly;  // not read
    bool _doClearHistory = false;

    static void DisableAll(const BooleanStateRequests::Source& requester);
    static void ReenableAll(const BooleanStateRequests::Source& requester);
    // At least one requester holds it.
    static bool _pIsDisableAll();

protected:
    void startInitialising() override;

private:
    bool _loggedNoFacade = false;
};
