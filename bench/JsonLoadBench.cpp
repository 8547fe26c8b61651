#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "foundation/ExtensionsJson.h"

// LoadJson of a generated 1 MiB document against the floor it stands on: the JSON
// library's own ordered document parse of the same text.

namespace {

// Records of mixed kinds, as an answer from a web service looks: ints, longs, doubles,
// texts, booleans, nulls, nested objects and arrays.
const std::string& Document() {
    static const std::string text = [] {
        std::string out = "{\"items\":[";
        for (int i = 0; out.size() < (1u << 20) - 200; ++i) {
            if (i > 0) out += ',';
            out += "{\"id\":" + std::to_string(i) + ",\"big\":" + std::to_string(5000000000LL + i) +
                   ",\"score\":" + std::to_string(i) + ".25,\"name\":\"item number " +
                   std::to_string(i) + "\",\"active\":" + (i % 2 ? "true" : "false") +
                   ",\"note\":null,\"tags\":[\"a\",\"b\"," + std::to_string(i % 7) +
                   "],\"pos\":{\"x\":" + std::to_string(i % 100) + ",\"y\":-" +
                   std::to_string(i % 13) + ".5}}";
        }
        out += "],\"count\":1}";
        return out;
    }();
    return text;
}

void BM_LoadJson(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        platform::JsonRef root = Extensions::LoadJson(text);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadJson)->Unit(benchmark::kMillisecond);

void BM_OrderedJsonParse(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        nlohmann::ordered_json root = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OrderedJsonParse)->Unit(benchmark::kMillisecond);

}  // namespace
