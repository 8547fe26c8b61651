/*
 * Times how fast a TemplatePool hands out and takes back 10,000 instances, once with a return per
 * instance and once with a single return of all. Both benchmarks build an engine, a template and a
 * filled pool in PoolSetup before their timed loop, so that work stays out of the result. Each
 * round gives back what it took, so the next one starts from the same state.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/TemplatePool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace {

// A pooled component of the usual kind: it hears of every allocation and return.
class BenchPooled : public platform::Behaviour, public TemplatePool::IPoolCallbacks {
public:
    int allocations = 0;
    void OnInstantiated(TemplatePool*) override {}
    void OnAllocatedFromPool() override { ++allocations; }
    void OnReturnToPool() override {}
};

VEMLAK_REGISTER_TYPE(BenchPooled, "BenchPooled", "Bench.BenchPooled") {
    type.Base<platform::Behaviour>();
}

constexpr int kCount = 10000;

struct PoolSetup {
    platform::Engine engine{Options()};
    TemplatePool* pool = nullptr;

    // Static because it runs in the initializer of engine, before the constructor body. The engine
    // starts with no scene and no store.
    static platform::EngineOptions Options() {
        platform::EngineOptions options;
        options.loadFirstScene = false;
        options.openStore = false;
        return options;
    }

    PoolSetup() {
        engine.Start();
        auto* tmpl = platform::GameObject::Create("Pooled");
        tmpl->SetActive(false);
        tmpl->AddComponent<BenchPooled>();
        pool = platform::GameObject::Create("Pool")->AddComponent<TemplatePool>();
        // The template list is filled by hand here, so it has to be in place before Initialize
        // runs.
        pool->_templates = {{platform::Ref(tmpl), kCount}};
        pool->Initialize();
    }
};

// Every instance allocated, then each returned by itself.
void BM_TemplatePoolAllocateAndReturn10000(benchmark::State& state) {
    PoolSetup setup;
    std::vector<platform::GameObject*> out(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) out[i] = setup.pool->AllocateFromPool();
        for (int i = 0; i < kCount; ++i) setup.pool->ReturnToPool(platform::Ref(out[i]));
        benchmark::DoNotOptimize(out.data());
    }
    // One item is an allocation and its return together, so 20 rounds count as 200,000 items.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TemplatePoolAllocateAndReturn10000)->Unit(benchmark::kMillisecond);

// Every instance allocated, then all returned at once.
void BM_TemplatePoolAllocateAndReturnAll10000(benchmark::State& state) {
    PoolSetup setup;
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(setup.pool->AllocateFromPool());
        setup.pool->ReturnAllToPool();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TemplatePoolAllocateAndReturnAll10000)->Unit(benchmark::kMillisecond);

}  // namespace
