// Hands the game manager's members to the app-shell parts that read them, as the game's
// code loads: the main camera and the movement input factor to the screens, the camera
// shake to the destructibles.

#include "app/Destructable.h"
#include "app/GameManagerLink.h"
#include "game/GameManager.h"

namespace {

const bool kLinked = [] {
    GameManagerLink::SetMainCameraSource([] { return GameManager::_pMainCamera(); });
    GameManagerLink::SetInputMoveFracAccess(
        [] { return GameManager::inputMoveFrac(); },
        [](float value) { GameManager::inputMoveFrac() = value; });
    ZarvikEngine::Destruction::Destructable::SetShakeCamera(
        [](float intensity, float duration, float frequency) {
            GameManager::ShakeCamera(intensity, duration, frequency);
        });
    return true;
}();

}  // namespace
