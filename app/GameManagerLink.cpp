/*
 * Holds the callbacks handed in by the game and forwards the screens' calls to them. Each setter
 * replaces what was stored before, and passing an empty function brings the default behaviour
 * back. Every forwarder tests its callback first, because calling an empty std::function throws.
 */
#include "app/GameManagerLink.h"

#include <utility>

namespace {

// Outside the statics that reset: handed in once, as the game's code loads.
struct Links {
    GameManagerLink::DMainCamera mainCamera;
    GameManagerLink::DGetInputMoveFrac getInputMoveFrac;
    GameManagerLink::DSetInputMoveFrac setInputMoveFrac;
    GameManagerLink::DBounce bounce;
};

Links& L() {
    // Built on the first call, so a setter may run while other static objects are still being
    // constructed.
    static Links links;
    return links;
}

}  // namespace

void GameManagerLink::SetMainCameraSource(DMainCamera source) {
    L().mainCamera = std::move(source);
}

void GameManagerLink::SetInputMoveFracAccess(DGetInputMoveFrac get, DSetInputMoveFrac set) {
    L().getInputMoveFrac = std::move(get);
    L().setInputMoveFrac = std::move(set);
}

void GameManagerLink::SetBounceHandler(DBounce bounce) {
    L().bounce = std::move(bounce);
}

platform::Camera* GameManagerLink::_mainCamera() {
    return L().mainCamera ? L().mainCamera() : nullptr;
}

float GameManagerLink::inputMoveFrac() {
    // A factor of 1 leaves movement unscaled.
    return L().getInputMoveFrac ? L().getInputMoveFrac() : 1.0f;
}

void GameManagerLink::inputMoveFrac(float value) {
    if (L().setInputMoveFrac) L().setInputMoveFrac(value);
}

void GameManagerLink::Bounce(platform::Component* bounce, float animSpeed, float animFrac,
                             bool addHaptic) {
    if (L().bounce) L().bounce(bounce, animSpeed, animFrac, addHaptic);
}
