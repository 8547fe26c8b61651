#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/PVPTeamSpawner.h"
#include "foundation/StaticResets.h"
#include "game/GameManager.h"
#include "game/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameTimings.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"

namespace {

using platform::Vector3;

constexpr int kSoldiers = 9;
constexpr int kSetUpFrames = 360;
// No battle of the scene lasts two minutes.
constexpr int kMaxBattleFrames = 120 * 60;
constexpr int kIterations = 3;
constexpr float kFrame = 1.0f / 60.0f;

// The "BattleBench" scene on a headless engine with an in-memory store, its nine player
// soldiers restored from the record and the tent's team of nine idle before it.
struct BattleScene {
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    PVPTeamSpawner* site = nullptr;

    BattleScene() {
        StaticResets::ResetAll();
        platform::EngineOptions options;
        options.loadFirstScene = false;
        options.openStore = false;
        options.seed = 7;
        options.contentDir = std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content";
        engine = std::make_unique<platform::Engine>(options);
        engine->Start();
        GameManager::_pSaveData()->_data->_playerTeam.assign(
            kSoldiers, GlobalDefines::EInfantryType::FOOT_SOLDIER);
        platform::SceneManager::LoadScene("BattleBench");
        for (int i = 0; i < kSetUpFrames; ++i) engine->Frame();
        site = platform::World::Current().FindObjectOfType<PVPTeamSpawner>();
    }
    ~BattleScene() {
        engine.reset();
        StaticResets::ResetAll();
    }

    bool Ready() {
        return site && AISpawner::GetGroupSize() == kSoldiers &&
               site->GetPVPGroupSize() == kSoldiers;
    }
};

// A Detour crowd of its own over the scene's mesh with the soldiers' agents copied in, each
// sent wherever its engine agent was last sent.
struct BareCrowd {
    dtCrowd* crowd = dtAllocCrowd();
    // Weak: a soldier's agent goes with its body, and its copy here keeps its last target.
    std::vector<platform::Ref<platform::NavMeshAgent>> agents;
    std::vector<int> slots;
    std::vector<Vector3> targets;

    explicit BareCrowd(const std::vector<platform::Ref<platform::NavMeshAgent>>& soldiers)
        : agents(soldiers) {
        platform::NavMeshWorld& nav = platform::NavMeshWorld::Instance();
        dtCrowd* engineCrowd = nav.crowd();
        crowd->init(64, 0.5f, nav.navMesh());
        *crowd->getEditableFilter(0) = *engineCrowd->getFilter(0);
        for (const auto& agent : agents) {
            int slot = -1;
            for (int i = 0; i < engineCrowd->getAgentCount(); ++i) {
                const dtCrowdAgent* a = engineCrowd->getAgent(i);
                if (!a->active || a->params.userData != agent.get()) continue;
                dtCrowdAgentParams params = a->params;
                params.userData = nullptr;
                slot = crowd->addAgent(a->npos, &params);
            }
            slots.push_back(slot);
            targets.push_back(Vector3(1e9f, 0, 0));
        }
        Follow();
    }
    ~BareCrowd() { dtFreeCrowd(crowd); }

    // New destinations of the engine's agents, outside the timing.
    void Follow() {
        platform::NavMeshWorld& nav = platform::NavMeshWorld::Instance();
        for (std::size_t i = 0; i < agents.size(); ++i) {
            if (slots[i] < 0 || !agents[i] || !agents[i]->hasPath()) continue;
            const Vector3 goal = agents[i]->destination();
            if ((goal - targets[i]).sqrMagnitude() < 1e-6f) continue;
            targets[i] = goal;
            const float p[3] = {goal.x, goal.y, goal.z};
            const float ext[3] = {1, 2, 1};
            float nearest[3];
            dtPolyRef ref = 0;
            nav.query()->findNearestPoly(p, ext, crowd->getFilter(0), &ref, nearest);
            if (ref) crowd->requestMoveTarget(slots[i], ref, nearest);
        }
    }

    double TimedUpdate() {
        const auto start = std::chrono::steady_clock::now();
        crowd->update(kFrame, nullptr);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

double At(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(values.size() * fraction))];
}

// The battle of the "BattleBench" scene at the headless 60 Hz, from the site's
// StartGroupFormation to the outcome: nine player soldiers against the nine of
// "Team_Tamblin", forming up, then throwing rocks turn by turn until one side is gone. Only
// the components' own hooks are timed (platform::LastFrameBehaviourSeconds); the median
// and 99th percentile are over the frames of every battle run. Beside each frame, a bare
// Detour crowd of the same 18 agents, sent where the game sends them, takes one update.
void BM_BattleBenchFrame(benchmark::State& state) {
    std::vector<double> frames, bare;
    int battles = 0, wins = 0;
    long copied = 0;
    for (auto _ : state) {
        auto scene = std::make_unique<BattleScene>();
        if (!scene->Ready()) {
            state.SkipWithError("the soldiers or the tent's team were not made");
            return;
        }
        std::vector<platform::Ref<platform::NavMeshAgent>> agents;
        for (BattleAI* s : AISpawner::GetGroup()) agents.push_back(s->_navMeshAgent);
        for (BattleAI* s : scene->site->GetPVPGroup()) agents.push_back(s->_navMeshAgent);
        scene->site->StartGroupFormation();
        BareCrowd crowd(agents);
        copied =
            std::count_if(crowd.slots.begin(), crowd.slots.end(), [](int s) { return s >= 0; });
        std::vector<double> battle;
        bool ended = false;
        for (int frame = 0; frame < kMaxBattleFrames && !ended; ++frame) {
            scene->engine->Frame();
            battle.push_back(platform::LastFrameBehaviourSeconds());
            crowd.Follow();
            bare.push_back(crowd.TimedUpdate());
            ended = !AISpawner::PVP_ATTACK();
        }
        if (!ended) {
            state.SkipWithError("the battle reached no outcome");
            return;
        }
        ++battles;
        if (scene->log.Contains(" ### PVP ### : ### WIN ### ")) ++wins;
        state.SetIterationTime(At(battle, 0.5));
        frames.insert(frames.end(), battle.begin(), battle.end());
        scene.reset();
    }
    state.counters["median_ms"] = At(frames, 0.5) * 1e3;
    state.counters["p99_ms"] = At(frames, 0.99) * 1e3;
    state.counters["bare_crowd_median_ms"] = At(bare, 0.5) * 1e3;
    state.counters["bare_crowd_p99_ms"] = At(bare, 0.99) * 1e3;
    state.counters["bare_crowd_agents"] = static_cast<double>(copied);
    state.counters["frames_per_battle"] = static_cast<double>(frames.size()) / battles;
    state.counters["wins"] = wins;
    // The budgets: 1/64 and 1/8 of a 60 Hz frame.
    state.counters["median_budget_ms"] = 1e3 / 60.0 / 64.0;
    state.counters["p99_budget_ms"] = 1e3 / 60.0 / 8.0;
}
BENCHMARK(BM_BattleBenchFrame)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMillisecond);

}  // namespace
