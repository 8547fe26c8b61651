#pragma once

namespace platform {

// Wall-clock seconds the last whole frame spent in the components' own hooks: fixed steps,
// starts, per-frame and after-frame hooks, routines and delayed calls. The engine's systems
// (physics, navigation, tweens, animation, canvases, drawing, audio) are left out.
double LastFrameBehaviourSeconds();

}  // namespace platform
