/*
 * Owns the ImGui context, its font atlas and the frame cycle, all held in one static State.
 * BeginFrame creates the context if needed, loads fonts requested during the previous frame, feeds
 * input and opens the frame; EndFrame renders it, after which drawData is available until the next
 * BeginFrame. Every atlas build raises the version a renderer can compare with its uploaded copy.
 */
#include "platform/gui/ImmediateGui.h"

#include <imgui.h>

#include <filesystem>

#include "platform/core/Debug.h"
#include "platform/gui/GUIFont.h"
#include "platform/input/Input.h"

namespace platform {

void ResetGuiFrameState();  // GUI.cpp

namespace {

// The atlas holds its faces at this size; text of other sizes is scaled from it.
constexpr float kAtlasFontSize = 28.0f;

// `inFrame` and `drawn` are never both true: BeginFrame clears `drawn`, since ImGui's draw data is
// only valid from Render until the next NewFrame.
struct State {
    ImGuiContext* context = nullptr;
    bool inFrame = false;
    bool drawn = false;
    int frames = 0;
    bool extraFontsWanted = false;
    bool extraFontsLoaded = false;
    int atlasVersion = 0;
    ImFont* sans = nullptr;
    ImFont* mono = nullptr;
    std::string monoFile;
    std::string monoName;
    ~State() {
        if (context) ImGui::DestroyContext(context);
    }
};

State& S() {
    static State state;
    return state;
}

std::string FontDir() {
#ifdef VEMLAK_FONT_DIR
    return VEMLAK_FONT_DIR;
#else
    return "/usr/share/fonts/truetype/dejavu";
#endif
}

// Returns null for an empty or missing path before ImGui sees it, since its loader can assert on a
// file it cannot open.
ImFont* AddFont(const std::string& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    return ImGui::GetIO().Fonts->AddFontFromFileTTF(file.c_str(), kAtlasFontSize, &config);
}

// Needs a context and no open frame. The loaded flag is set before the attempt, so a missing face
// is warned about once and not tried again.
void LoadExtraFonts() {
    State& s = S();
    s.extraFontsLoaded = true;
    s.extraFontsWanted = false;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    s.sans = AddFont(FontDir() + "/DejaVuSans.ttf");
    s.mono = AddFont(ImmediateGui::monospaceFontFile());
    if (!s.sans || !s.mono)
        Debug::LogWarning("ImGui: a GUI font is missing; text falls back to the built-in font");
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Called for its side effect of building the atlas with the added faces; the pixels are not
    // used here.
    atlas->GetTexDataAsRGBA32(&pixels, &w, &h);
    ++s.atlasVersion;
}

}  // namespace

void ImmediateGui::EnsureContext() {
    if (S().context) return;
    IMGUI_CHECKVERSION();
    S().context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null file names stop ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The atlas is built here so frames can run without a renderer.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ++S().atlasVersion;
}

void ImmediateGui::BeginFrame(float deltaTime, int width, int height, bool feedInput) {
    EnsureContext();
    // A frame left open is finished first, because ImGui frames cannot nest and the atlas must be
    // unlocked for the font loading that follows.
    if (S().inFrame) EndFrame();
    if (S().extraFontsWanted && !S().extraFontsLoaded) LoadExtraFonts();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width > 0 ? width : 1),
                            static_cast<float>(height > 0 ? height : 1));
    // ImGui expects a positive time step, so a zero or negative one becomes 1/60 second.
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    if (feedInput) {
        Vector3 mouse = Input::mousePosition();
        // Flips y from a bottom-left to a top-left origin: at height 600, a mouse y of 550 becomes
        // 50.
        io.MousePos = ImVec2(mouse.x, static_cast<float>(height) - mouse.y);
        for (int b = 0; b < 3; ++b) io.MouseDown[b] = Input::GetMouseButton(b);
        io.MouseWheel = Input::mouseScrollDelta().y;
    }
    ImGui::NewFrame();
    S().inFrame = true;
    S().drawn = false;
    ++S().frames;
    ResetGuiFrameState();
}

// Does nothing without an open frame, so a repeated call is harmless. Render also ends the ImGui
// frame.
void ImmediateGui::EndFrame() {
    if (!S().inFrame) return;
    ImGui::Render();
    S().inFrame = false;
    S().drawn = true;
}

bool ImmediateGui::inFrame() {
    return S().inFrame;
}

ImDrawData* ImmediateGui::drawData() {
    return S().drawn ? ImGui::GetDrawData() : nullptr;
}

int ImmediateGui::framesBegun() {
    return S().frames;
}

void ImmediateGui::EnsureExtraFonts() {
    if (S().extraFontsLoaded) return;
    EnsureContext();
    if (S().inFrame)
        S().extraFontsWanted = true;
    else
        LoadExtraFonts();
}

bool ImmediateGui::extraFontsLoaded() {
    return S().extraFontsLoaded;
}

int ImmediateGui::fontAtlasVersion() {
    return S().atlasVersion;
}

ImFont* ImmediateGui::sansFont() {
    return S().sans;
}

ImFont* ImmediateGui::monospaceFont() {
    return S().mono;
}

namespace {
// The choice is made once, and a non-empty `monoFile` marks it as done. The DejaVu path is not
// checked here; AddFont does that when loading.
void ResolveMonospaceFont() {
    State& s = S();
    if (!s.monoFile.empty()) return;
    std::string droid = GUIFont::FindOSFontFile("Droid Sans Mono");
    if (!droid.empty()) {
        s.monoFile = droid;
        s.monoName = "Droid Sans Mono";
    } else {
        s.monoFile = FontDir() + "/DejaVuSansMono.ttf";
        s.monoName = "DejaVu Sans Mono";
    }
}
}  // namespace

const std::string& ImmediateGui::monospaceFontFile() {
    ResolveMonospaceFont();
    return S().monoFile;
}

const std::string& ImmediateGui::monospaceFontName() {
    ResolveMonospaceFont();
    return S().monoName;
}

}  // namespace platform
