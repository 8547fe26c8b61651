/*
 * Runs the program from command line to exit code. The options, the input script and the autopilot
 * route are all loaded before a back-end is made, so a bad file ends the run without opening a
 * window. The chosen back-end then moves into the engine, which is started, run to its limit and
 * asked for a last screenshot.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#ifdef VEMLAK_DEVELOPER_BUILD
#include "devtools/DeveloperBuild.h"
#endif
#include "game/Autopilot.h"
#include "game/AutopilotRoute.h"
#include "main/BackendChoice.h"
#include "main/CommandLine.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/render/GLBackend.h"

// Exit codes: 0 a run that ended normally, 1 a run that could not start or save, 2 a bad
// command line.
int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!CommandLine::Parse(argc, argv, cl, error)) {
        std::fprintf(stderr, "vemlak: %s\n\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    // Help that was asked for goes to standard output with code 0; the same text after an error
    // goes to standard error with code 2.
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    std::shared_ptr<platform::InputScript> script;
    if (!cl.inputScript.empty()) {
        script = platform::InputScript::Load(cl.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "vemlak: --input-script: %s\n", error.c_str());
            return 2;
        }
    }
    std::optional<AutopilotRoute> route;
    // The option's presence decides whether a route is loaded, and its path decides which one.
    if (cl.autopilot) {
        const std::filesystem::path file =
            cl.autopilot->empty()
                ? platform::Application::contentRoot() / AutopilotRoute::SHIPPED_ROUTE
                : *cl.autopilot;
        route = AutopilotRoute::Load(file, error);
        if (!route) {
            std::fprintf(stderr, "vemlak: --autopilot: %s\n", error.c_str());
            return 2;
        }
    }
    BackendChoice drawing = BackendChoice::Make(cl);
    // Parse has already refused --headless with a screenshot, so this catches a run that fell back
    // to headless.
    if (!cl.screenshot.empty() && !drawing.drawing) {
        std::fprintf(stderr, "vemlak: --screenshot needs drawing, and none is to be had here\n");
        return 2;
    }

    platform::EngineOptions options;
    // A window runs on real time unless a fixed frame length is asked for.
    options.clockMode = drawing.window && !cl.fixedDt ? platform::FrameClock::Mode::Real
                                                      : platform::FrameClock::Mode::Fixed;
    options.screenWidth = cl.width;
    options.screenHeight = cl.height;
    options.drawEvery = cl.drawEvery;
    // Unset options leave the engine's own defaults in place.
    if (cl.fixedDt) options.frameSeconds = static_cast<float>(*cl.fixedDt);
    if (cl.seed) options.seed = *cl.seed;
    options.dataDir = cl.dataDir;
    options.openStore = !cl.noSave;
    options.firstScene = cl.scene;
    // A run without an end keeps to real time instead of burning a core.
    options.paceToRealTime = cl.frames == 0 && cl.seconds == 0;
    options.audio = cl.audio;
    options.installSignalHandlers = true;

    using StartResult = platform::Engine::StartResult;
    // Only the owning pointer moves, so drawing.drawing still points at the same back-end, now
    // held by the engine.
    platform::Engine engine(options, std::move(drawing.backend));
    if (script) platform::Input::SetScript(script);
    switch (engine.Start()) {
        case StartResult::Started:
            break;
        case StartResult::CannotSave:
        case StartResult::FolderInUse:
            // The engine said why in one line.
            return 1;
        case StartResult::FirstSceneFailed:
            std::fprintf(stderr, "vemlak: the first scene could not be loaded\n");
            engine.Shutdown();
            return 1;
    }
#ifdef VEMLAK_DEVELOPER_BUILD
    // The developer tools: F12 held opens the debug menu.
    DeveloperBuild::Install();
#endif
    // Installed after a successful start and before Run. The route is moved out here and must not
    // be read afterwards.
    if (route) {
        Autopilot* pilot = Autopilot::Install(std::move(*route));
        if (!cl.quitAfterLog.empty())
            pilot->QuitAfterLog(cl.quitAfterLog, static_cast<float>(cl.quitDelay));
    }
    platform::Debug::Log(cl.noSave
                             ? std::string("vemlak: saves nothing in this run (--no-save)")
                             : "vemlak: saves in " + platform::Application::persistentDataPath());
    int code = engine.Run(cl.frames, cl.seconds);
    if (!cl.screenshot.empty()) {
        // The pointer was checked before the engine was built, and the engine is still in scope to
        // keep the back-end alive.
        if (!drawing.drawing->WriteScreenshot(cl.screenshot, error)) {
            std::fprintf(stderr, "vemlak: --screenshot: %s\n", error.c_str());
            // A failed run keeps its own code; a failed screenshot turns only a 0 into 1.
            return code == 0 ? 1 : code;
        }
    }
    return code;
}
