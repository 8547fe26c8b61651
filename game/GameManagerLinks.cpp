// Hands the game manager's members to the app-shell parts that read them: the main camera
// and the movement input factor to the screens, the camera shake to the destructibles.

#include "app/Destructable.h"
#include "app/GameManagerLink.h"
#include "game/GameManager.h"

void GameManager::LinkAppShell() {
    GameManagerLink::SetMainCameraSource([] { return GameManager::_pMainCamera(); });
    GameManagerLink::SetInputMoveFracAccess(
        [] { return GameManager::inputMoveFrac(); },
        [](float value) { GameManager::inputMoveFrac() = value; });
    ZarvikEngine::Destruction::Destructable::SetShakeCamera(
        [](float intensity, float duration, float frequency) {
            GameManager::ShakeCamera(intensity, duration, frequency);
        });
}

namespace {

// As the game's code loads.
const bool kLinked = [] {
    GameManager::LinkAppShell();
    return true;
}();

}  // namespace
