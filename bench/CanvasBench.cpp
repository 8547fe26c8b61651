/*
 * Times the canvas pass over a built hierarchy of 500 images and, as a floor, a loop that writes
 * 500 quads straight into a vector. Objects and rectangles are made before the timed loops, so
 * only the repeated work is measured. Both benchmarks report items processed from the same element
 * count, which makes their rates directly comparable.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/UIDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr int kElements = 500;

// No first scene is loaded, so the benchmark supplies its own canvas, and no store is opened.
platform::EngineOptions BenchOptions() {
    platform::EngineOptions options;
    options.loadFirstScene = false;
    options.openStore = false;
    return options;
}

// The frame's canvas pass over a canvas of 500 images: 50 rows of a vertical layout group,
// each a horizontal group of 9 cells, laid out, placed and batched (geometry built as with
// a drawing back-end).
void BM_CanvasPass500(benchmark::State& state) {
    using namespace platform;
    Engine engine(BenchOptions());
    engine.Start();
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* list = GameObject::Create("List");
    list->transform()->SetParent(root->transform(), false);
    RectTransform* listRect = RectTransform::Ensure(list);
    // Anchors at opposite corners with a zero size delta stretch the list over its whole parent.
    listRect->anchorMin({0, 0});
    listRect->anchorMax({1, 1});
    listRect->sizeDelta({0, 0});
    list->AddComponent<VerticalLayoutGroup>()->_childControlHeight = true;
    int made = 0;
    // A row carries an image too and counts as an element: 1 row + 9 cells = 10, so 500 elements
    // fill exactly 50 rows. The inner bound would cut the last row short for a count that is not a
    // multiple of 10.
    while (made < kElements) {
        auto* row = GameObject::Create("Row");
        row->transform()->SetParent(list->transform(), false);
        RectTransform::Ensure(row);
        row->AddComponent<Image>();
        row->AddComponent<HorizontalLayoutGroup>()->_childControlWidth = true;
        ++made;
        for (int i = 0; i < 9 && made < kElements; ++i, ++made) {
            auto* cell = GameObject::Create("Cell");
            cell->transform()->SetParent(row->transform(), false);
            RectTransform::Ensure(cell)->sizeDelta({20, 20});
            cell->AddComponent<Image>();
        }
    }
    // A static switch, not a setting of this engine: it goes on before the first pass and off
    // again after the loop, so later benchmarks in the process do not inherit it.
    UIDrawList::buildsGeometry(true);
    // One untimed pass takes the first layout of the new objects out of the measurement.
    CanvasUpdate::Run();
    for (auto _ : state) {
        CanvasUpdate::Run();
        benchmark::ClobberMemory();
    }
    // These describe the latest pass only; they are not sums over the iterations.
    state.counters["graphics"] = CanvasUpdate::stats().graphics;
    state.counters["batches"] = CanvasUpdate::stats().batches;
    state.SetItemsProcessed(state.iterations() * kElements);
    UIDrawList::buildsGeometry(false);
    UIDrawList::Clear();
}
BENCHMARK(BM_CanvasPass500);

// Baseline: writing the same 500 quads (six vertices each) from known rectangles into a
// vertex list, as a hand-made UI with no layout or hierarchy would.
void BM_PlainQuads500(benchmark::State& state) {
    using namespace platform;
    std::vector<Rect> rects;
    // Ten columns by fifty rows: i = 23 is column 3, row 2, so x = 162 and y = 38.4.
    for (int i = 0; i < kElements; ++i)
        rects.emplace_back(static_cast<float>(i % 10) * 54.0f, static_cast<float>(i / 10) * 19.2f,
                           54.0f, 19.2f);
    std::vector<UIVertex> vertices;
    const Color white = Color::white();
    for (auto _ : state) {
        // Clearing keeps the capacity, so after the first iteration the vector no longer has to
        // grow.
        vertices.clear();
        for (const Rect& r : rects) {
            const UIVertex a{{r.xMin(), r.yMin(), 0}, white, {0, 0}},
                b{{r.xMin(), r.yMax(), 0}, white, {0, 1}},
                c{{r.xMax(), r.yMax(), 0}, white, {1, 1}},
                d{{r.xMax(), r.yMin(), 0}, white, {1, 0}};
            // Two triangles sharing the diagonal a to c, which makes 3,000 vertices for the 500
            // quads.
            vertices.insert(vertices.end(), {a, b, c, a, c, d});
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_PlainQuads500);

}  // namespace
