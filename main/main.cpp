#include <cstdio>
#include <cstdlib>

#include "main/BackendChoice.h"
#include "main/CommandLine.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/render/GLBackend.h"

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!CommandLine::Parse(argc, argv, cl, error)) {
        std::fprintf(stderr, "vemlak: %s\n\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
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
    BackendChoice drawing = BackendChoice::Make(cl);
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
    if (cl.fixedDt) options.frameSeconds = static_cast<float>(*cl.fixedDt);
    if (cl.seed) options.seed = *cl.seed;
    options.dataDir = cl.dataDir;
    options.firstScene = cl.scene;
    options.installSignalHandlers = true;

    platform::Engine engine(options, std::move(drawing.backend));
    if (script) platform::Input::SetScript(script);
    if (!engine.Start()) {
        std::fprintf(stderr, "vemlak: the first scene could not be loaded\n");
        engine.Shutdown();
        return 1;
    }
    platform::Debug::Log("vemlak: saves in " + platform::Application::persistentDataPath());
    int code = engine.Run(cl.frames, cl.seconds);
    if (!cl.screenshot.empty()) {
        if (!drawing.drawing->WriteScreenshot(cl.screenshot, error)) {
            std::fprintf(stderr, "vemlak: --screenshot: %s\n", error.c_str());
            return code == 0 ? 1 : code;
        }
    }
    return code;
}
