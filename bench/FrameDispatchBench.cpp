#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace {

class Idle : public platform::Behaviour {
protected:
    void Update() override {}
};

// The baseline: the same number of virtual calls in a plain loop.
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() {}
};

constexpr int kCount = 10000;

void BM_PerFrameDispatch10000(benchmark::State& state) {
    platform::EngineOptions options;
    options.loadFirstScene = false;
    options.openStore = false;
    platform::Engine engine(options);
    engine.Start();
    for (int i = 0; i < kCount; ++i) platform::GameObject::Create("idle")->AddComponent<Idle>();
    engine.Frame();  // runs the starts
    for (auto _ : state) engine.world().RunUpdates();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PerFrameDispatch10000);

void BM_PlainVirtualLoop10000(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> owned;
    std::vector<Plain*> list;
    for (int i = 0; i < kCount; ++i) {
        owned.push_back(std::make_unique<Plain>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (Plain* p : list) p->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop10000);

}  // namespace
