#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "capture/WrappableGroup.h"
#include "capture/WrappableObj.h"
#include "foundation/StaticResets.h"
#include "game/Autopilot.h"
#include "game/AutopilotRoute.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameTimings.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/physics/ParticleRope.h"
#include "platform/physics/RopeSolver.h"

namespace {

constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 1000;
constexpr int kIterations = 3;

// From the player's start past the home tent's west side, then round the tutorial trees,
// 2.6 units out and inside the home tent's circle, until the rope has wrapped them and
// starts again; then ten small laps south of the tent, where the trees are out of reach and
// grow back; and so on.
std::string LoopTheTrees() {
    std::string route = R"([{"goal": "walk", "to": [-2.2, -1.8]})";
    for (int i = 0; i < 20; ++i)
        route += R"(,
            {"goal": "circle", "around": [-4.5, 5], "radius": 2.6, "timeout": 0,
             "until": {"condition": "logLine", "contains": "ResetRope at tent:Tent_0"}},
            {"goal": "circle", "around": [0, -2], "radius": 2, "laps": 10, "timeout": 0})";
    return route + "]";
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The shipped level's frame while the home tent's rope wraps a group, at the headless 60 Hz:
// the rope (its particles and contacts are counted) round the trees, the five wrap groups of
// four, the tents, the player and the rest of the level. The frame is the components' own hooks
// (with the wrap groups' contact listeners) plus the rope solver's simulation; the reported time is
// the median frame of 1,000, beside the median of each part.
void BM_RopeWrapFrameMedian(benchmark::State& state) {
    platform::LogCapture log;
    StaticResets::ResetAll();
    platform::EngineOptions options;
    options.loadFirstScene = false;
    options.openStore = false;
    options.contentDir = std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content";
    auto engine = std::make_unique<platform::Engine>(options);
    engine->Start();
    // Booted as the game starts, so that the joystick the autopilot drives is there.
    platform::SceneManager::LoadScene("FrontEnd");
    for (int i = 0; i < 120 && platform::SceneManager::GetActiveScene().name() != "Game"; ++i)
        engine->Frame();
    if (platform::SceneManager::GetActiveScene().name() != "Game") {
        state.SkipWithError("the game scene did not load");
        return;
    }
    std::string error;
    auto route = AutopilotRoute::Parse(LoopTheTrees(), error);
    if (!route) {
        state.SkipWithError(error.c_str());
        return;
    }
    Autopilot::Install(std::move(*route));
    for (int i = 0; i < kWarmUpFrames; ++i) engine->Frame();
    if (!GameManager::_pIsInitialised()) state.SkipWithError("the game did not start");

    std::vector<double> frames(kMeasuredFrames), hooks(kMeasuredFrames), solver(kMeasuredFrames);
    double median = 0.0, p90 = 0.0;
    double hookSum = 0.0, solverSum = 0.0;
    long particles = 0, contacts = 0, wrapped = 0, frameCount = 0;
    const auto groups = platform::World::Current().FindObjectsOfType<WrappableGroup>();
    std::size_t wrappables = 0;
    for (const WrappableGroup* g : groups) wrappables += g->_pWrappables().size();
    for (auto _ : state) {
        for (int i = 0; i < kMeasuredFrames; ++i) {
            engine->Frame();
            hooks[i] = platform::LastFrameBehaviourSeconds();
            solver[i] = platform::LastFrameRopeSolverSeconds();
            frames[i] = hooks[i] + solver[i];
            hookSum += hooks[i];
            solverSum += solver[i];
            for (platform::RopeSolver* s : platform::RopeSolver::All()) {
                contacts += static_cast<long>(s->contacts().size());
                for (auto* rope :
                     s->gameObject()->GetComponentsInChildren<platform::ParticleRope>())
                    particles += rope->particleCount();
            }
            for (const WrappableGroup* g : groups) wrapped += g->WrappedCount();
            ++frameCount;
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        median = sorted[sorted.size() / 2];
        p90 = sorted[sorted.size() * 9 / 10];
        state.SetIterationTime(median);
    }
    state.counters["median_ms"] = median * 1e3;
    state.counters["p90_ms"] = p90 * 1e3;
    state.counters["game_code_median_ms"] = Median(hooks) * 1e3;
    state.counters["rope_solver_median_ms"] = Median(solver) * 1e3;
    state.counters["rope_solver_share"] = solverSum / std::max(hookSum + solverSum, 1e-12);
    state.counters["particles_per_frame"] = static_cast<double>(particles) / frameCount;
    state.counters["contacts_per_frame"] = static_cast<double>(contacts) / frameCount;
    state.counters["wrapped_per_frame"] = static_cast<double>(wrapped) / frameCount;
    state.counters["groups"] = static_cast<double>(groups.size());
    state.counters["wrappables"] = static_cast<double>(wrappables);
    // Each wrap of the trees sends the player on his laps south of the tent.
    state.counters["wraps_completed"] = static_cast<double>(log.Count("circle (0, -2)"));
    // The budget: 1/64 of a 60 Hz frame.
    state.counters["budget_ms"] = 1e3 / 60.0 / 64.0;
    engine.reset();
    StaticResets::ResetAll();
}
BENCHMARK(BM_RopeWrapFrameMedian)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMillisecond);

}  // namespace
