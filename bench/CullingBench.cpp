#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/CullingGroup.h"

namespace {

// One evaluation of 10,000 spheres scattered over a 200 x 200 field against a camera in
// its middle that turns a degree between evaluations, so some spheres change state each
// time and their events are raised.
void BM_CullingGroupEvaluate10000(benchmark::State& state) {
    platform::EngineOptions options;
    options.loadFirstScene = false;
    options.openStore = false;
    platform::Engine engine(options);
    engine.Start();
    auto* camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
    camera->farClipPlane(150);
    camera->transform()->position({0, 10, 0});
    std::vector<platform::BoundingSphere> spheres;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 10000; ++i)
        spheres.push_back({{next() * 200 - 100, 0, next() * 200 - 100}, 1 + next() * 9});
    platform::CullingGroup group;
    group.targetCamera(camera);
    group.SetBoundingSpheres(spheres);
    group.SetBoundingSphereCount(10000);
    std::int64_t events = 0;
    group.onStateChanged = [&events](platform::CullingGroupEvent) { ++events; };
    float yaw = 0;
    for (auto _ : state) {
        yaw += 1;
        camera->transform()->rotation(platform::Quaternion::Euler(20, yaw, 0));
        group.Evaluate();
    }
    state.counters["events"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CullingGroupEvaluate10000)->Unit(benchmark::kMicrosecond);

}  // namespace
