#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Event.h"

namespace platform {

// The app as a whole: its folders, quitting, pausing and focus.
class Application {
public:
    // Writable folder that survives app updates: the store and the game's files live here.
    // Empty when none is set and the user has no data folder.
    static std::string persistentDataPath();
    // Read-only data shipped with the app.
    static std::string streamingAssetsPath();
    static std::string temporaryCachePath();
    // Root of the shipped content (scenes, resources, streaming assets).
    static std::string dataPath();
    // The app's package, as packaged-asset addresses name it ("jar:file://PACKAGE!/assets/
    // NAME" reads NAME under streamingAssetsPath). The content root stands for the package.
    static std::string packagePath();

    static void SetPersistentDataPath(const std::filesystem::path& path);
    static void SetTemporaryCachePath(const std::filesystem::path& path);
    // Streaming assets, resources and scenes are resolved under this root.
    static void SetContentRoot(const std::filesystem::path& path);
    static std::filesystem::path contentRoot();
    // Resources the build generates (the "BuildInfo" text), searched after the content
    // root's; empty for none.
    static void SetGeneratedContentRoot(const std::filesystem::path& path);
    static std::filesystem::path generatedContentRoot();
    // The user's data folder: $XDG_DATA_HOME/vemlak, else $HOME/.local/share/vemlak; empty
    // when neither is set.
    static std::filesystem::path DefaultPersistentDataPath();
    // The content folder next to the executable or in the source tree.
    static std::filesystem::path DefaultContentRoot();

    // Ends the app at the end of the frame.
    static void Quit(int exitCode = 0);
    static bool isQuitRequested();
    static int exitCode();
    static bool isPlaying();
    static bool isPaused();
    static bool isHeadless();
    // Whether the app runs inside an editor of its content; never here, where only the built
    // app runs.
    static bool isEditor() { return false; }

    static int targetFrameRate();
    static void targetFrameRate(int value);

    // Internal: set by the engine.
    static void SetState(bool playing, bool headless);
    static void SetPaused(bool paused);
    static void ResetQuit();
};

}  // namespace platform
