#include "platform/core/Engine.h"

#include <csignal>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/DelayedTasks.h"
#include "platform/core/EngineServices.h"
#include "platform/core/LoadHooks.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/io/HttpClient.h"
#include "platform/io/KeyValueStore.h"

namespace platform {
namespace {

Engine* g_engine = nullptr;
volatile std::sig_atomic_t g_signalled = 0;

extern "C" void OnQuitSignal(int) {
    g_signalled = 1;
}

void ResetServices() {
    RoutineScheduler::Instance().Clear();
    DelayedCalls::Instance().Clear();
    DelayedTasks::Instance().Clear();
    HttpClient::Instance().Clear();
    SceneManager::Reset();
    Resources::UnloadUnusedAssets();
    EngineServices::Reset();
}

}  // namespace

Engine::Engine(EngineOptions options, std::unique_ptr<Backend> backend)
    : options_(std::move(options)), backend_(std::move(backend)) {
    if (g_engine) throw std::logic_error("Only one engine runs at a time");
    if (!backend_) backend_ = std::make_unique<Backend>();
    g_engine = this;
    Debug::SetMainThreadHere();
    Application::ResetQuit();
    Application::SetState(true, !backend_->drawsGUI());
    Application::SetPaused(false);
    if (!options_.dataDir.empty()) Application::SetPersistentDataPath(options_.dataDir);
    if (!options_.contentDir.empty()) Application::SetContentRoot(options_.contentDir);
#ifdef VEMLAK_GENERATED_CONTENT
    // The build's generated resources go with the shipped content; a test's own content
    // folder stands alone.
    Application::SetGeneratedContentRoot(options_.contentDir.empty()
                                             ? std::filesystem::path(VEMLAK_GENERATED_CONTENT)
                                             : std::filesystem::path());
#endif
    if (!options_.cacheDir.empty()) Application::SetTemporaryCachePath(options_.cacheDir);
    Time::clock().Reset(options_.clockMode, options_.frameSeconds);
    Time::clock().fixedDeltaTime = options_.fixedDeltaTime;
    Random::InitState(static_cast<int>(options_.seed));
    ResetServices();
    // A store left in memory by an earlier engine (tests) starts empty.
    KeyValueStore::Device().Close();
    KeyValueStore::Device().DeleteAll();
    KeyValueStore::Device().Flush();
    world_ = std::make_unique<World>();
    World::SetCurrent(world_.get());
    g_signalled = 0;
    if (options_.installSignalHandlers) {
        std::signal(SIGINT, OnQuitSignal);
        std::signal(SIGTERM, OnQuitSignal);
    }
}

Engine::~Engine() {
    Shutdown();
    ResetServices();
    world_.reset();
    World::SetCurrent(nullptr);
    Application::SetState(false, true);
    if (options_.installSignalHandlers) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    g_engine = nullptr;
}

Engine* Engine::Current() {
    return g_engine;
}

bool Engine::Start() {
    if (started_) return true;
    started_ = true;
    // The store is open before any load hook, so code loaded early reads what was saved.
    if (options_.openStore) {
        std::error_code ec;
        std::filesystem::path dir = Application::persistentDataPath();
        std::filesystem::create_directories(dir, ec);
        if (ec)
            Debug::LogError("Cannot make the data folder " + dir.string() + ": " + ec.message());
        KeyValueStore::Device().Open(dir / "prefs.sqlite3");
    }
    LoadHooks::Run(LoadHookPhase::AfterStartup);
    LoadHooks::Run(LoadHookPhase::BeforeFirstScene);
    if (!options_.loadFirstScene) {
        SceneManager::CreateScene("Test");
        return true;
    }
    bool ok = options_.firstScene.empty() ? SceneManager::LoadScene(0)
                                          : SceneManager::LoadScene(options_.firstScene);
    if (!ok) SceneManager::CreateScene("Empty");
    return ok;
}

void Engine::FixedSteps() {
    FrameClock& clock = Time::clock();
    while (clock.NextFixedStep()) {
        clock.inFixedTimeStep = true;
        world_->RunFixedUpdates();
        EngineServices::FixedStep();
        clock.inFixedTimeStep = false;
        RoutineScheduler::Instance().RunFixedPhase();
    }
}

void Engine::Frame() {
    if (!started_) Start();
    if (shutDown_) return;
    Debug::DeliverQueued();
    Time::clock().BeginFrame();
    SceneManager::SetInFrame(true);
    SceneManager::AdvanceAsync();
    world_->RunStarts();
    FixedSteps();
    if (!backend_->PollEvents()) Application::Quit();
    HttpClient::Instance().Poll();
    world_->RunStarts();
    world_->RunUpdates();
    RoutineScheduler::Instance().RunFramePhase();
    DelayedCalls::Instance().RunDue();
    DelayedTasks::Instance().RunDue();
    EngineServices::AfterUpdate();
    world_->RunLateUpdates();
    EngineServices::BeforeDraw();
    if (backend_->drawsGUI()) {
        backend_->Draw(*world_);
        world_->RunGUI();
    }
    RoutineScheduler::Instance().RunEndOfFramePhase();
    SceneManager::SetInFrame(false);
    SceneManager::RunPendingLoads();
    world_->ProcessDeferredDestroys();
    if (g_signalled) Application::Quit();
}

int Engine::Run(std::int64_t maxFrames, double maxSeconds) {
    if (!started_) Start();
    std::int64_t frames = 0;
    while (!Application::isQuitRequested() && !g_signalled) {
        if (maxFrames > 0 && frames >= maxFrames) break;
        if (maxSeconds > 0 && Time::unscaledTimeAsDouble() >= maxSeconds) break;
        Frame();
        ++frames;
    }
    Shutdown();
    return Application::exitCode();
}

void Engine::Pause(bool paused) {
    if (paused == paused_ || shutDown_) return;
    paused_ = paused;
    Application::SetPaused(paused);
    world_->BroadcastPause(paused);
}

void Engine::Shutdown() {
    if (shutDown_ || !started_) {
        shutDown_ = true;
        return;
    }
    Pause(true);
    world_->BroadcastQuit();
    shutDown_ = true;
    world_->DestroyEverything();
    RoutineScheduler::Instance().Clear();
    DelayedTasks::Instance().Clear();
    KeyValueStore::Device().Flush();
    if (options_.openStore) KeyValueStore::Device().Close();
}

}  // namespace platform
