#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "foundation/StaticResets.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"

namespace {

// The shipped game scene on a headless engine with an in-memory store; its log is kept
// out of the benchmark's output.
struct GameScene {
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;

    GameScene() {
        StaticResets::ResetAll();
        platform::EngineOptions options;
        options.loadFirstScene = false;
        options.openStore = false;
        options.contentDir = std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content";
        engine = std::make_unique<platform::Engine>(options);
        engine->Start();
        platform::SceneManager::LoadScene("Game");
    }
    ~GameScene() {
        engine.reset();
        StaticResets::ResetAll();
    }

    // Frames until the game manager's start-up is complete.
    int RunStartUp() {
        int frames = 0;
        while (!GameManager::_pIsInitialised() && frames < 10) {
            engine->Frame();
            ++frames;
        }
        return frames;
    }
};

// The game manager's start-up pass over the loaded scene: the 30 tiles set up in id order,
// the player made, and the first RESUME_LEVEL up to its camera wait.
void BM_GameSceneStartUp(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<GameScene>();
        state.ResumeTiming();
        frames = scene->RunStartUp();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_GameSceneStartUp)->Unit(benchmark::kMillisecond);

// One frame of the game scene in play with nothing happening: the manager's shake,
// joystick and field-of-view steps beside the rest of the scene.
void BM_GameSceneIdleFrame(benchmark::State& state) {
    GameScene scene;
    scene.RunStartUp();
    for (int i = 0; i < 120; ++i) scene.engine->Frame();
    for (auto _ : state) scene.engine->Frame();
}
BENCHMARK(BM_GameSceneIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
