/*
 * Runs the loading as a small state machine driven by Update: startInitialising arms it through
 * LoadScreens, and from then on a frame either loads one entry or closes the batch. The
 * registration job opened at index zero is closed after the last entry, and only then are screens
 * looked up and shown. The state becomes FINISHED even when no screen was found to show.
 */
#include "app/ScreenLoader.h"

#include <string>

#include "app/ScreenBase.h"
#include "app/ScreenFacade.h"
#include "foundation/Facades.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

void ScreenLoader::OnCreated() {
    if (keepAcrossScenes) platform::Object::DontDestroyOnLoad(gameObject());
    InitialisationObject::OnCreated();
}

void ScreenLoader::startInitialising() {
    _currentState = InitialisationState::INITIALISING;
    LoadScreens();
}

void ScreenLoader::LoadScreens() {
    _currentScreenLoad = 0;
    // The count is fixed here, so entries added to the list while loading runs are not loaded.
    _numScreensToLoad = static_cast<int>(screensToLoad.size());
    _isLoading = true;
}

void ScreenLoader::Update() {
    if (!_isLoading) return;
    ScreenFacade* facade = Facades<ScreenFacade>::Instance().get();
    if (!facade) {
        if (!_loggedNoFacade)
            platform::Debug::LogError(std::string(LOG_TAG) + "Screen Facade not found!");
        _loggedNoFacade = true;
        return;
    }
    // An empty list opens and closes the job in the same frame, as 0 < 0 fails and control falls
    // through to the end.
    if (_currentScreenLoad == 0) facade->BeginScreenRegistrationJob();
    if (_currentScreenLoad < _numScreensToLoad) {
        const auto index = static_cast<std::size_t>(_currentScreenLoad);
        if (index < screensToLoad.size()) {
            const auto& entry = screensToLoad[index];
            if (entry && entry->screenBase) facade->LoadScreenTemplate(entry->screenBase.get());
        }
        // Counted up even for a skipped entry, so a null one costs a frame but cannot stall the
        // loading.
        ++_currentScreenLoad;
        return;
    }
    facade->EndScreenRegistrationJob();
    ScreenBase* toShow = nullptr;
    for (const auto& entry : screensToLoad) {
        // An entry without a template has no name to look for.
        if (!entry || !entry->screenBase || !entry->immediatelyShowOnLoad) continue;
        toShow = facade->FindScreen(entry->screenBase->_pScreenName());
        if (toShow) break;
    }
    if (toShow) facade->ShowScreen(toShow, false, true, nullptr);
    _isLoading = false;
    _currentState = InitialisationState::FINISHED;
}

VEMLAK_REGISTER_TYPE(ScreenLoader, "ScreenLoader", "ScreenLoader") {
    type.Base<InitialisationObject>()
        .Field("initialiseGameSceneAfterScreenLoad",
               &ScreenLoader::initialiseGameSceneAfterScreenLoad)
        .Field("keepAcrossScenes", &ScreenLoader::keepAcrossScenes)
        .Field("emulateLowMemInEditor", &ScreenLoader::emulateLowMemInEditor)
        .Field("screensToLoad", &ScreenLoader::screensToLoad)
        .Field("showScreens", &ScreenLoader::showScreens);
}
