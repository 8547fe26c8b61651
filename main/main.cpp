#include <cstdio>
#include <cstdlib>

#include "main/CommandLine.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

// Exit codes: 0 a run that ended normally, 1 a run that could not start or save, 2 a bad
// command line.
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
    if (!cl.headless) {
        // The window back-end is not part of this build yet.
        std::fprintf(stderr, "vemlak: no window back-end in this build; running headless\n");
    }

    platform::EngineOptions options;
    options.clockMode = platform::FrameClock::Mode::Fixed;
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
    platform::Engine engine(options);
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
    platform::Debug::Log(cl.noSave
                             ? std::string("vemlak: saves nothing in this run (--no-save)")
                             : "vemlak: saves in " + platform::Application::persistentDataPath());
    return engine.Run(cl.frames, cl.seconds);
}
