#pragma once

struct ImDrawData;

namespace platform {

// The Dear ImGui frame that OnGUI hooks draw into. Every back-end runs it, so GUI logic
// works headless too; only a drawing back-end renders what it collected.
class ImmediateGui {
public:
    // Makes the ImGui context (once per process), without an ini file.
    static void EnsureContext();
    // `feedInput`: mouse buttons and position come from Input (headless, offscreen, a
    // scripted run); otherwise a device back-end has fed ImGui itself.
    static void BeginFrame(float deltaTime, int width, int height, bool feedInput);
    static void EndFrame();
    static bool inFrame();
    // What the last finished frame drew, or none.
    static ImDrawData* drawData();
    static int framesBegun();
};

}  // namespace platform
