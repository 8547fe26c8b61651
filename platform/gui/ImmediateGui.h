#pragma once

#include <string>

struct ImDrawData;
struct ImFont;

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

    // The sans-serif and monospaced faces join the atlas on first need: at once outside a
    // GUI frame, else before the next one (the atlas is locked during a frame). Most runs
    // never draw styled text, so they never pay for the rasterising.
    static void EnsureExtraFonts();
    static bool extraFontsLoaded();
    // Bumped whenever the atlas changes, so a renderer uploads it again.
    static int fontAtlasVersion();
    static ImFont* sansFont();
    static ImFont* monospaceFont();
    // The file of the monospaced face: Droid Sans Mono when installed, else DejaVu Sans Mono.
    static const std::string& monospaceFontFile();
    static const std::string& monospaceFontName();
};

}  // namespace platform
