#pragma once

#include <memory>
#include <vector>

#include "app/InitialisationObject.h"
#include "app/ScreenLoaderInfo.h"

// A start-up job that instantiates its screen templates through the screen facade, one per
// frame, as one registration batch, then shows the first entry marked to show on load on the
// main flow. Three templates take three frames; the screen shows, and the job finishes, at
// the fourth. Until a facade registers, loading waits at its first step.
class ScreenLoader : public InitialisationObject {
public:
    static constexpr const char* LOG_TAG = "[ScreenLoader] ";

    ScreenLoader() = default;

    // Designer-set.
    bool initialiseGameSceneAfterScreenLoad = true;  // not read
    bool keepAcrossScenes = true;
    bool emulateLowMemInEditor = false;  // not read
    std::vector<std::shared_ptr<ScreenLoaderInfo>> screensToLoad;
    bool showScreens = false;  // not read

    void LoadScreens();

    bool _pIsLoading() const { return _isLoading; }

protected:
    void OnCreated() override;
    void startInitialising() override;
    void Update() override;

private:
    int _currentScreenLoad = 0;
    int _numScreensToLoad = 0;
    bool _isLoading = false;
    bool _loggedNoFacade = false;
};
