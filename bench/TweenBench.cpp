#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// The tween layer's frame step over 1,000 running float tweens (endless, so they keep
// running), each easing a plain float through a getter and a setter.
void BM_Tweens1000(benchmark::State& state) {
    platform::Tweens::Reset();
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        platform::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 100.0f,
                             0.5f + 0.001f * static_cast<float>(i))
            ->SetEase(platform::Ease::OutQuad)
            .SetLoops(-1);
    }
    for (auto _ : state) {
        platform::Tweens::Step(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    platform::Tweens::Reset();
}
BENCHMARK(BM_Tweens1000);

// Baseline: the same time keeping, easing and interpolation on plain floats in a loop.
void BM_PlainEase1000(benchmark::State& state) {
    struct Plain {
        float time, duration, start, end;
        float* value;
    };
    std::vector<float> values(kTweens, 0.0f);
    std::vector<Plain> plains;
    for (int i = 0; i < kTweens; ++i)
        plains.push_back({0.0f, 0.5f + 0.001f * static_cast<float>(i), 0.0f, 100.0f,
                          &values[static_cast<std::size_t>(i)]});
    for (auto _ : state) {
        for (Plain& p : plains) {
            p.time += kFrame;
            if (p.time >= p.duration) p.time -= p.duration;
            const float e =
                platform::EaseProgress(platform::Ease::OutQuad, p.time, p.duration, 1.70158f);
            *p.value = p.start + (p.end - p.start) * e;
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainEase1000);

}  // namespace
