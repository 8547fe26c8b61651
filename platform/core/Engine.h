#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Time.h"

namespace platform {

class World;
class DataFolderLock;

// What draws and reads input. The headless back-end does neither, but still runs the
// immediate GUI frame (undrawn) so OnGUI logic works.
class Backend {
public:
    virtual ~Backend() = default;
    // Reads input and window events; false when the user closed the app.
    virtual bool PollEvents() { return true; }
    // Whether it makes pixels (window or offscreen).
    virtual bool drawsGUI() const { return false; }
    // Whether a player sits in front of it (a window), so sound goes to the device.
    virtual bool hasWindow() const { return false; }
    virtual void Draw(World&) {}
    // Around the OnGUI hooks.
    virtual void BeginGUI();
    virtual void EndGUI();
};

struct EngineOptions {
    FrameClock::Mode clockMode = FrameClock::Mode::Fixed;
    float frameSeconds = 1.0f / 60.0f;  // one frame of the fixed clock
    float fixedDeltaTime = 0.02f;       // one physics step
    std::uint32_t seed = 0;
    // The screen's size in pixels; a window back-end reports its own.
    int screenWidth = 540;
    int screenHeight = 960;
    std::filesystem::path dataDir;     // empty: the user's data folder
    std::filesystem::path contentDir;  // empty: the shipped content
    std::filesystem::path cacheDir;    // empty: under the system's temporary folder
    // The scene to load at start: a name, or empty for the build's first scene.
    std::string firstScene;
    // Tests start with an empty scene instead of the build's first one.
    bool loadFirstScene = true;
    // False: the store lives in memory only and nothing is written (tests, a run that
    // saves nothing); the data folder is neither made nor locked.
    bool openStore = true;
    // The fixed clock sleeps so that each frame lasts its length in real time (an
    // open-ended headless run); otherwise it steps as fast as it can (bounded runs, tests).
    bool paceToRealTime = false;
    bool installSignalHandlers = false;
    // A drawing back-end draws one frame in this many, and always a frame that ends the run;
    // the frames between run the same, unseen (long recorded runs).
    int drawEvery = 1;
    // Auto: the device with a window, the loopback device headless.
    AudioOutput audio = AudioOutput::Auto;
};

// The engine: owns the world, runs the load hooks, the frame loop and the app's life
// cycle. One runs at a time; the static services (time, routines, delayed calls, scenes,
// resources) belong to it and are reset when it starts.
class Engine {
public:
    explicit Engine(EngineOptions options = {}, std::unique_ptr<Backend> backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    enum class StartResult {
        Started,
        // The data folder cannot keep what the run would save: nothing runs.
        CannotSave,
        // Another process holds the data folder: nothing runs.
        FolderInUse,
        // The run goes on in an empty scene.
        FirstSceneFailed,
    };

    // The store (in its locked data folder), load hooks, the first scene. A failure of the
    // data folder is logged in one line and leaves the engine stopped.
    StartResult Start();
    // One whole frame.
    void Frame();
    // Frames until quit, the frame limit or the time limit (0: none); returns the exit code,
    // which is 1 when the data folder failed or the last flush did not reach the file.
    int Run(std::int64_t maxFrames = 0, double maxSeconds = 0.0);
    void Pause(bool paused);
    // Pause, quit hooks, every object destroyed, the store flushed. Runs once.
    void Shutdown();

    World& world() { return *world_; }
    const EngineOptions& options() const { return options_; }
    bool started() const { return started_; }
    bool shutDown() const { return shutDown_; }

private:
    StartResult OpenSaves();
    void FixedSteps();

    EngineOptions options_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<World> world_;
    std::unique_ptr<DataFolderLock> folderLock_;
    StartResult startResult_ = StartResult::Started;
    bool saveFailed_ = false;
    bool started_ = false;
    // Run's frame that its frame or time limit makes the last: it is drawn.
    bool lastFrame_ = false;
    bool shutDown_ = false;
    bool paused_ = false;
};

}  // namespace platform
