#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"

namespace {

using namespace platform;

constexpr int kAgents = 200;
constexpr float kFrame = 1.0f / 60.0f;

EngineOptions Options() {
    EngineOptions options;
    options.loadFirstScene = false;
    options.openStore = false;
    return options;
}

// A 100 x 100 ground with a row of pillars across the middle; 200 agents in a block on the
// west side, each bound for the matching place on the east side and back.
struct CrowdScene {
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> west, east;

    CrowdScene() {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->position(Vector3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size(Vector3(100, 1, 100));
        for (int i = 0; i < 12; ++i) {
            GameObject* pillar = GameObject::Create("Pillar");
            pillar->transform()->position(Vector3(0, 1, -44.0f + i * 8.0f));
            pillar->AddComponent<BoxCollider>()->size(Vector3(2, 2, 4));
        }
        GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
        NavMeshWorld::Instance().EnsureBaked();
        for (int i = 0; i < kAgents; ++i) {
            const float x = -40.0f + static_cast<float>(i % 10) * 2.0f;
            const float z = -38.0f + static_cast<float>(i / 10) * 4.0f;
            west.emplace_back(x, 0, z);
            east.emplace_back(-x, 0, z);
            GameObject* go = GameObject::Create("Agent");
            go->transform()->position(west.back());
            agents.push_back(go->AddComponent<NavMeshAgent>());
            agents.back()->SetDestination(east.back());
        }
    }
};

// The engine's per-frame navigation update: obstacles and links, the crowd's step and each
// agent's bookkeeping and transform write.
void BM_EngineCrowd200(benchmark::State& state) {
    Engine engine(Options());
    engine.Start();
    CrowdScene scene;
    NavMeshWorld& nav = NavMeshWorld::Instance();
    std::vector<bool> eastward(kAgents, true);
    for (auto _ : state) {
        nav.Update(kFrame);
        for (int i = 0; i < kAgents; ++i) {
            const Vector3& goal = eastward[i] ? scene.east[i] : scene.west[i];
            if ((scene.agents[i]->nextPosition() - goal).sqrMagnitude() < 4.0f) {
                eastward[i] = !eastward[i];
                scene.agents[i]->SetDestination(eastward[i] ? scene.east[i] : scene.west[i]);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_EngineCrowd200)->Unit(benchmark::kMicrosecond);

// Baseline: a crowd of its own over the same mesh, with the same agents and targets,
// stepped by Detour alone.
void BM_DetourCrowd200(benchmark::State& state) {
    Engine engine(Options());
    engine.Start();
    CrowdScene scene;
    NavMeshWorld& nav = NavMeshWorld::Instance();
    nav.Update(kFrame);  // the engine's agents join, so their settings can be copied
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(256, 0.5f, nav.navMesh());
    *crowd->getEditableFilter(0) = *nav.crowd()->getFilter(0);
    std::vector<int> slots;
    const dtQueryFilter* filter = crowd->getFilter(0);
    auto request = [&](int i, const Vector3& goal) {
        const float p[3] = {goal.x, goal.y, goal.z};
        const float ext[3] = {1, 2, 1};
        float nearest[3];
        dtPolyRef ref = 0;
        nav.query()->findNearestPoly(p, ext, filter, &ref, nearest);
        crowd->requestMoveTarget(slots[i], ref, nearest);
    };
    for (int i = 0; i < kAgents; ++i) {
        const dtCrowdAgent* engineAgent = nav.crowd()->getAgent(i);
        dtCrowdAgentParams params = engineAgent->params;
        params.userData = nullptr;
        slots.push_back(crowd->addAgent(engineAgent->npos, &params));
        request(i, scene.east[i]);
    }
    // The engine's agents stand still from here on.
    for (NavMeshAgent* a : scene.agents) a->enabled(false);
    std::vector<bool> eastward(kAgents, true);
    for (auto _ : state) {
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < kAgents; ++i) {
            const float* p = crowd->getAgent(slots[i])->npos;
            const Vector3& goal = eastward[i] ? scene.east[i] : scene.west[i];
            if ((Vector3(p[0], p[1], p[2]) - goal).sqrMagnitude() < 4.0f) {
                eastward[i] = !eastward[i];
                request(i, eastward[i] ? scene.east[i] : scene.west[i]);
            }
        }
    }
    dtFreeCrowd(crowd);
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_DetourCrowd200)->Unit(benchmark::kMicrosecond);

}  // namespace
