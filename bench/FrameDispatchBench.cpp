#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

// These types sit outside an anonymous namespace on purpose: the compiler must not prove
// that nothing else overrides Update, or it inlines the empty hook and a baseline measures
// nothing.
class IdleBehaviour : public platform::Behaviour {
public:
    void Update() override {}
};

struct PlainUpdatable {
    virtual ~PlainUpdatable() = default;
    virtual void Update() {}
};

namespace {

constexpr int kCount = 10000;

platform::EngineOptions BenchOptions() {
    platform::EngineOptions options;
    options.loadFirstScene = false;
    options.openStore = false;
    return options;
}

// The engine's own pass over 10,000 live behaviours.
void BM_PerFrameDispatch10000(benchmark::State& state) {
    platform::Engine engine(BenchOptions());
    engine.Start();
    for (int i = 0; i < kCount; ++i)
        platform::GameObject::Create("idle")->AddComponent<IdleBehaviour>();
    engine.Frame();  // runs the starts
    for (auto _ : state) engine.world().RunUpdates();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PerFrameDispatch10000);

// Baseline: a plain loop making 10,000 virtual calls on small objects.
void BM_PlainVirtualLoop10000(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainUpdatable>> owned;
    std::vector<PlainUpdatable*> list;
    for (int i = 0; i < kCount; ++i) {
        owned.push_back(std::make_unique<PlainUpdatable>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (PlainUpdatable* p : list) p->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop10000);

// Baseline: the same hook called on the same behaviours by a plain loop, so the difference
// is the engine's dispatch alone.
void BM_PlainLoopOverBehaviours10000(benchmark::State& state) {
    platform::Engine engine(BenchOptions());
    engine.Start();
    std::vector<IdleBehaviour*> list;
    for (int i = 0; i < kCount; ++i)
        list.push_back(platform::GameObject::Create("idle")->AddComponent<IdleBehaviour>());
    for (auto _ : state) {
        for (IdleBehaviour* p : list) p->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainLoopOverBehaviours10000);

}  // namespace
