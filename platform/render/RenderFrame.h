#pragma once

namespace platform {

// The drawing work of a frame that runs with or without pixels: before drawing, culling
// groups are evaluated; after, the frame's immediate shapes and submitted meshes are
// dropped.
class RenderFrame {
public:
    static void BeforeDraw();
    static void AfterDraw();
    // Engine start: settings back to their defaults, the screen at the given size.
    static void ResetServices(int screenWidth, int screenHeight);
};

}  // namespace platform
