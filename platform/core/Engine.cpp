#include "platform/core/Engine.h"
#include "platform/core/FrameTimings.h"

#include <fmt/format.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <system_error>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/CameraBrain.h"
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
#include "platform/gui/ImmediateGui.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolderLock.h"
#include "platform/io/HttpClient.h"
#include "platform/io/KeyValueStore.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Screen.h"
#include "platform/render/UIDrawList.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/EventSystem.h"

namespace platform {
namespace {

Engine* g_engine = nullptr;
volatile std::sig_atomic_t g_signalled = 0;

extern "C" void OnQuitSignal(int) {
    g_signalled = 1;
}

using PaceClock = std::chrono::steady_clock;

// A fixed-clock frame that ran ahead of real time waits for it; one that fell behind by
// more than this (a slow frame, a stopped process) starts the schedule again from now
// instead of racing to catch up.
constexpr auto kMostBehind = std::chrono::milliseconds(250);

// Sleeps until the time on the steady clock, cut short by a quit signal.
void SleepUntil(PaceClock::time_point until) {
    const auto since =
        std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch());
    timespec at{};
    at.tv_sec = static_cast<time_t>(since.count() / 1'000'000'000);
    at.tv_nsec = static_cast<long>(since.count() % 1'000'000'000);
    // libstdc++'s steady clock reads CLOCK_MONOTONIC.
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR &&
           !g_signalled) {
    }
}

void ResetServices() {
    RoutineScheduler::Instance().Clear();
    DelayedCalls::Instance().Clear();
    DelayedTasks::Instance().Clear();
    HttpClient::Instance().Clear();
    AudioSystem::Instance().Close();
    SceneManager::Reset();
    Resources::ResetAsync();
    Resources::UnloadUnusedAssets();
    EngineServices::Reset();
    Tweens::Reset();
    UIDrawList::Clear();
}

// Time spent in the components' hooks this frame, and in the last whole frame.
using BehaviourClock = std::chrono::steady_clock;
double g_behaviourSeconds = 0.0;
double g_lastFrameBehaviourSeconds = 0.0;
double g_ropeSolverSeconds = 0.0;
double g_lastFrameRopeSolverSeconds = 0.0;

// Adds the time of one stretch of component hooks to the frame's sum.
template <typename F>
void TimedBehaviours(F&& run) {
    const auto start = BehaviourClock::now();
    run();
    g_behaviourSeconds += std::chrono::duration<double>(BehaviourClock::now() - start).count();
}

// The UI, tween and animation steps (platform/ui, platform/tween, platform/anim), each in
// its place of the frame:
// pointer events take the frame's input before Update, so per-frame code sees this frame's
// answers about pointers over the UI;
void UiPointerStep() {
    EventSystem::ProcessCurrent();
}
// tweens, then animators and legacy clips, after the routines and delayed calls and before
// LateUpdate (a transition started here shows in the next frame's Update);
void TweenAndAnimationStep() {
    Tweens::Step();
    Animator::StepAll();
    Animation::StepAll();
}
// the canvas pass (layout, alpha, geometry) after LateUpdate, before drawing, headless too.
void CanvasStep() {
    CanvasUpdate::Run();
}

}  // namespace

double LastFrameBehaviourSeconds() {
    return g_lastFrameBehaviourSeconds;
}

double LastFrameRopeSolverSeconds() {
    return g_lastFrameRopeSolverSeconds;
}

void AddFrameBehaviourSeconds(double seconds) {
    g_behaviourSeconds += seconds;
}

void AddFrameRopeSolverSeconds(double seconds) {
    g_ropeSolverSeconds += seconds;
}

void Backend::BeginGUI() {
    ImmediateGui::BeginFrame(Time::unscaledDeltaTime(), Screen::width(), Screen::height(), true);
}

void Backend::EndGUI() {
    ImmediateGui::EndFrame();
}

Engine::Engine(EngineOptions options, std::unique_ptr<Backend> backend)
    : options_(std::move(options)),
      backend_(std::move(backend)),
      folderLock_(std::make_unique<DataFolderLock>()) {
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
    AudioSystem::Instance().Configure(options_.audio, backend_->hasWindow());
    Input::Reset();
    RenderFrame::ResetServices(options_.screenWidth, options_.screenHeight);
    // A store left by an earlier engine (tests) starts empty; Start opens the file.
    KeyValueStore::Device().OpenInMemory();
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

Engine::StartResult Engine::Start() {
    if (started_) return startResult_;
    started_ = true;
    // The store is open before any load hook, so code loaded early reads what was saved.
    if (options_.openStore) {
        startResult_ = OpenSaves();
        if (startResult_ != StartResult::Started) {
            // Nothing runs that would believe it saves; there is nothing to shut down.
            shutDown_ = true;
            folderLock_->Release();
            return startResult_;
        }
    }
    LoadHooks::Run(LoadHookPhase::AfterStartup);
    LoadHooks::Run(LoadHookPhase::BeforeFirstScene);
    if (!options_.loadFirstScene) {
        SceneManager::CreateScene("Test");
        return startResult_;
    }
    bool ok = options_.firstScene.empty() ? SceneManager::LoadScene(0)
                                          : SceneManager::LoadScene(options_.firstScene);
    if (!ok) {
        SceneManager::CreateScene("Empty");
        startResult_ = StartResult::FirstSceneFailed;
    }
    return startResult_;
}

Engine::StartResult Engine::OpenSaves() {
    namespace fs = std::filesystem;
    const fs::path dir = Application::persistentDataPath();
    if (dir.empty()) {
        Debug::LogError(
            "cannot save: neither XDG_DATA_HOME nor HOME is set, so there is no data folder");
        return StartResult::CannotSave;
    }
    auto cannotSave = [&](const std::string& reason) {
        Debug::LogError(fmt::format("cannot save to {}: {}", dir.string(), reason));
        return StartResult::CannotSave;
    };
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return cannotSave("it is not a folder");
    fs::create_directories(dir, ec);
    if (ec) return cannotSave(ec.message());

    std::string error;
    switch (folderLock_->Acquire(dir, error)) {
        case DataFolderLock::Result::Held:
            break;
        case DataFolderLock::Result::InUse:
            Debug::LogError("another vemlak is running with " + dir.string());
            return StartResult::FolderInUse;
        case DataFolderLock::Result::Unsupported:
            Debug::LogWarning(error + "; a second game on this folder would go unnoticed");
            break;
        case DataFolderLock::Result::Failed:
            return cannotSave(error);
    }
    KeyValueStore& store = KeyValueStore::Device();
    if (!store.Open(dir / "prefs.sqlite3")) return cannotSave(store.writeError());
    return StartResult::Started;
}

void Engine::FixedSteps() {
    FrameClock& clock = Time::clock();
    while (clock.NextFixedStep()) {
        clock.inFixedTimeStep = true;
        TimedBehaviours([&] { world_->RunFixedUpdates(); });
        EngineServices::FixedStep();
        clock.inFixedTimeStep = false;
        TimedBehaviours([] { RoutineScheduler::Instance().RunFixedPhase(); });
    }
}

void Engine::Frame() {
    if (!started_) Start();
    if (shutDown_) return;
    Debug::DeliverQueued();
    g_behaviourSeconds = 0.0;
    g_ropeSolverSeconds = 0.0;
    Time::clock().BeginFrame();
    SceneManager::SetInFrame(true);
    SceneManager::AdvanceAsync();
    Resources::AdvanceAsync();
    TimedBehaviours([&] { world_->RunStarts(); });
    FixedSteps();
    if (!backend_->PollEvents()) Application::Quit();
    Input::Update(Time::frameCount(), Time::unscaledDeltaTime());
    HttpClient::Instance().Poll();
    UiPointerStep();
    TimedBehaviours([&] {
        world_->RunStarts();
        world_->RunUpdates();
        RoutineScheduler::Instance().RunFramePhase();
        DelayedCalls::Instance().RunDue();
        DelayedTasks::Instance().RunDue();
    });
    EngineServices::AfterUpdate();
    TweenAndAnimationStep();
    TimedBehaviours([&] { world_->RunLateUpdates(); });
    // The virtual cameras place the real ones after everything has moved, and before
    // culling, canvases facing the camera and drawing look through them.
    CameraBrain::StepAll();
    CanvasStep();
    EngineServices::BeforeDraw();
    RenderFrame::BeforeDraw();
    if (options_.drawEvery <= 1 || Time::frameCount() % options_.drawEvery == 0 || lastFrame_ ||
        Application::isQuitRequested() || g_signalled)
        backend_->Draw(*world_);
    backend_->BeginGUI();
    world_->RunGUI();
    backend_->EndGUI();
    RenderFrame::AfterDraw();
    TimedBehaviours([] { RoutineScheduler::Instance().RunEndOfFramePhase(); });
    g_lastFrameBehaviourSeconds = g_behaviourSeconds;
    g_lastFrameRopeSolverSeconds = g_ropeSolverSeconds;
    // Audio: every playing voice takes its source's settings as the frame left them, then
    // the audio clock moves on by the frame's unscaled time (the loopback device mixes it).
    AudioSystem::Instance().Step(Time::unscaledDeltaTime());
    SceneManager::SetInFrame(false);
    SceneManager::RunPendingLoads();
    world_->ProcessDeferredDestroys();
    if (g_signalled) Application::Quit();
}

int Engine::Run(std::int64_t maxFrames, double maxSeconds) {
    if (!started_) Start();
    if (startResult_ == StartResult::CannotSave || startResult_ == StartResult::FolderInUse)
        return 1;
    const bool pace = options_.paceToRealTime && Time::clock().mode() == FrameClock::Mode::Fixed;
    const auto frameLength = std::chrono::duration_cast<PaceClock::duration>(
        std::chrono::duration<double>(Time::clock().fixedFrameSeconds()));
    PaceClock::time_point next = PaceClock::now();
    std::int64_t frames = 0;
    while (!Application::isQuitRequested() && !g_signalled) {
        if (maxFrames > 0 && frames >= maxFrames) break;
        if (maxSeconds > 0 && Time::unscaledTimeAsDouble() >= maxSeconds) break;
        lastFrame_ =
            (maxFrames > 0 && frames + 1 >= maxFrames) ||
            (maxSeconds > 0 &&
             Time::unscaledTimeAsDouble() + Time::clock().fixedFrameSeconds() >= maxSeconds);
        Frame();
        ++frames;
        if (!pace) continue;
        next += frameLength;
        const auto now = PaceClock::now();
        if (now - next > kMostBehind)
            next = now;
        else if (next > now)
            SleepUntil(next);
    }
    Shutdown();
    const int code = Application::exitCode();
    return code == 0 && saveFailed_ ? 1 : code;
}

void Engine::Pause(bool paused) {
    if (paused == paused_ || shutDown_) return;
    paused_ = paused;
    Application::SetPaused(paused);
    // Headless there is no window focus of its own: it goes and comes with the pause.
    if (paused) world_->BroadcastFocus(false);
    world_->BroadcastPause(paused);
    if (!paused) world_->BroadcastFocus(true);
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
    KeyValueStore& store = KeyValueStore::Device();
    if (!(options_.openStore ? store.Close() : store.Flush())) saveFailed_ = true;
    folderLock_->Release();
}

}  // namespace platform
