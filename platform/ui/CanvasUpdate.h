#pragma once

namespace platform {

// The frame's canvas pass, after LateUpdate and before drawing (headless too): screen-space
// roots take the screen's size and scale, labels face their camera, layout runs, positions
// are written, and, with a drawing back-end, each canvas's geometry is built in batches
// with the canvas groups' alpha and the rect masks' clipping.
class CanvasUpdate {
public:
    static void Run();
    // Statistics of the last pass, for tests and benchmarks.
    struct Stats {
        int canvases = 0;
        int graphics = 0;  // drawn
        int culled = 0;    // outside their mask
        int batches = 0;
        int vertices = 0;
    };
    static const Stats& stats();
};

}  // namespace platform
