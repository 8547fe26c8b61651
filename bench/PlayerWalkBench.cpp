#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/Player.h"
#include "game/Tile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

// Counts every allocation of the bench program, so a benchmark can report the allocations
// of its measured loop.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC 12 takes the replaced operator new for the library's and warns that free() does not
// match it; both ends of the pair are the ones above, so they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// The player's three walking steps and its per-frame hook over a row of tiles with their
// trigger boxes, with no battle on; the movement input is idle.
void BM_PlayerWalkingFrame(benchmark::State& state) {
    platform::EngineOptions options;
    options.loadFirstScene = false;
    options.openStore = false;
    platform::Engine engine(options);
    engine.Start();
    for (int i = 0; i < 5; ++i) {
        auto* go = platform::GameObject::Create("Tile");
        go->transform()->position({7.0f * i, 0, 0});
        go->layer(6);
        auto* box = go->AddComponent<platform::BoxCollider>();
        box->size({6.65f, 3.0f, 6.65f});
        box->isTrigger(true);
        go->AddComponent<Tile>()->_id = fmt::format("T{}", i);
    }
    auto* go = platform::GameObject::Create("Player");
    go->transform()->SetPositionAndRotation({3.3f, 0, 0}, platform::Quaternion::Euler({0, 90, 0}));
    Player* player = go->AddComponent<Player>();
    engine.Frame();
    const float dt = platform::Time::deltaTime();
    for (int i = 0; i < 10; ++i) {  // warm-up: caches and first-use tables
        player->UpdateLocomotion(dt);
        player->UpdateTileUnderFoot();
        player->UpdateTilePurchasing();
        engine.world().RunUpdates();
    }
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        for (int i = 0; i < 1000; ++i) {
            player->UpdateLocomotion(dt);
            player->UpdateTileUnderFoot();
            player->UpdateTilePurchasing();
            engine.world().RunUpdates();
        }
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        frames += 1000;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayerWalkingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
