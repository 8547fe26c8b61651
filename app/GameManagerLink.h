#pragma once

#include <functional>

namespace platform {
class Camera;
class Component;
}  // namespace platform

// The game manager's members that the screens read: its main camera (icon flights that start
// or end in the world), the movement input factor (the fade overlay stops the joystick with
// it) and the loading screen's logo bounce. The game hands them in as its code loads; until
// then there is no main camera, the movement input reads 1 and writes go nowhere, and a
// bounce does nothing.
class GameManagerLink {
public:
    using DMainCamera = std::function<platform::Camera*()>;
    using DGetInputMoveFrac = std::function<float()>;
    using DSetInputMoveFrac = std::function<void(float)>;
    // The bounce component (the game's ReactBounce), its animation speed, the strength and
    // whether it vibrates.
    using DBounce = std::function<void(platform::Component* bounce, float animSpeed, float animFrac,
                                       bool addHaptic)>;

    static void SetMainCameraSource(DMainCamera source);
    static void SetInputMoveFracAccess(DGetInputMoveFrac get, DSetInputMoveFrac set);
    static void SetBounceHandler(DBounce bounce);

    static platform::Camera* _mainCamera();
    static float inputMoveFrac();
    static void inputMoveFrac(float value);
    // Sets the bounce's animation speed, then starts it.
    static void Bounce(platform::Component* bounce, float animSpeed, float animFrac,
                       bool addHaptic);
};
