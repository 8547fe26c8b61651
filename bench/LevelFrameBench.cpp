#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/StaticResets.h"
#include "game/CharacterBase.h"
#include "game/GameManager.h"
#include "game/Tile.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameTimings.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace {

constexpr int kFirstTouchFrame = 130;
constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 1000;
constexpr int kIterations = 3;

// The player walks east and west along z -4 for half a second each way, on open land,
// from well before the measured frames until well after them.
std::string WalkBackAndForth() {
    std::string script = std::to_string(kFirstTouchFrame) + " touch down 0 270 300\n";
    for (int frame = kFirstTouchFrame + 1, i = 0;
         frame < kWarmUpFrames + (kIterations + 1) * kMeasuredFrames; frame += 30, ++i)
        script +=
            std::to_string(frame) + (i % 2 ? " touch move 0 20 300\n" : " touch move 0 520 300\n");
    return script;
}

// One frame of the shipped level in play at the headless 60 Hz: 30 tiles tilting and
// checking their signs, the player walking, two guests, four fish, the pickups, the HUD and
// the effect pools. Only the components' own hooks are timed (platform::
// LastFrameBehaviourSeconds); the reported time is the median frame of 1,000.
void BM_LevelFrameMedian(benchmark::State& state) {
    platform::LogCapture log;
    StaticResets::ResetAll();
    platform::EngineOptions options;
    options.loadFirstScene = false;
    options.openStore = false;
    options.contentDir = std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content";
    auto engine = std::make_unique<platform::Engine>(options);
    engine->Start();
    std::string error;
    platform::Input::SetScript(platform::InputScript::Parse(WalkBackAndForth(), error));
    platform::SceneManager::LoadScene("Game");
    for (int i = 0; i < 10; ++i) engine->Frame();
    if (!GameManager::_pIsInitialised()) state.SkipWithError("the game did not start");
    // The pond plot bought, so its fish swim.
    if (Tile* pond = GameManager::GetTileAtPos({14.0f, 0.0f, -7.0f})) pond->Unlock(true);
    for (int i = 10; i < kWarmUpFrames; ++i) engine->Frame();
    const CharacterBase* player = GameManager::_pPlayer();
    if (!player) state.SkipWithError("no player");

    std::vector<double> frames(kMeasuredFrames);
    double median = 0.0;
    double p90 = 0.0;
    float walked = 0.0f;
    for (auto _ : state) {
        for (double& seconds : frames) {
            const platform::Vector3 before =
                player ? player->transform()->position() : platform::Vector3{};
            engine->Frame();
            seconds = platform::LastFrameBehaviourSeconds();
            if (player) walked += (player->transform()->position() - before).magnitude();
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        median = sorted[sorted.size() / 2];
        p90 = sorted[sorted.size() * 9 / 10];
        state.SetIterationTime(median);
    }
    state.counters["walked_per_frame"] = walked / static_cast<float>(kIterations * kMeasuredFrames);
    state.counters["median_ms"] = median * 1e3;
    state.counters["p90_ms"] = p90 * 1e3;
    // The budget: 1/64 of a 60 Hz frame.
    state.counters["budget_ms"] = 1e3 / 60.0 / 64.0;
    engine.reset();
    StaticResets::ResetAll();
}
BENCHMARK(BM_LevelFrameMedian)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMillisecond);

}  // namespace
