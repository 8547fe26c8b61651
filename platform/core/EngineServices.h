#pragma once

#include <functional>

namespace platform {

// Engine-layer services outside core (physics, navigation, rope) that take part in the
// frame. They register from their own files, so core depends on none of them.
class EngineServices {
public:
    struct Hooks {
        // A new engine starts, and after an engine has shut down: drop every world state.
        std::function<void()> reset;
        // Each fixed step, after FixedUpdate and before the physics-step routines.
        std::function<void()> fixedStep;
        // After Update, routines and delayed calls; before LateUpdate.
        std::function<void()> afterUpdate;
        // After LateUpdate, before drawing.
        std::function<void()> beforeDraw;
    };

    // Lower orders run first in every phase. Returns true, for static registration.
    static bool Register(int order, Hooks hooks);

    static void Reset();
    static void FixedStep();
    static void AfterUpdate();
    static void BeforeDraw();
};

}  // namespace platform
