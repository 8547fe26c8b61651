#pragma once

namespace platform {

// Wall-clock seconds the last whole frame spent in the components' own hooks: fixed steps,
// starts, per-frame and after-frame hooks, routines, delayed calls and the listeners of the
// rope solvers' contact reports. The engine's systems (physics, ropes, navigation, tweens,
// animation, canvases, drawing, audio) are left out.
double LastFrameBehaviourSeconds();

// Wall-clock seconds the last whole frame spent simulating particle ropes in their solvers'
// steps; the listeners of the solvers' reports are not part of it.
double LastFrameRopeSolverSeconds();

// For the engine's services that run component code or ropes: adds to the current frame's
// hook time or rope time.
void AddFrameBehaviourSeconds(double seconds);
void AddFrameRopeSolverSeconds(double seconds);

}  // namespace platform
