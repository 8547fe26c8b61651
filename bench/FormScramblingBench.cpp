/*
 * Compares the throughput of the form scrambler with that of a bare hex loop over one shared text.
 * Both build a new output string per iteration, and both count one byte per character, so their
 * rates can be set side by side.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "online/BasicEncryption.h"
#include "online/OnlineSettings.h"
#include "platform/core/Engine.h"
#include "platform/text/Utf16.h"

// EncryptImmediateFast of 64 KiB of UTF-16 (32,768 ASCII characters, the most that keeps
// every position within four hex digits) against its floor: a plain loop writing the same
// UTF-16 units as four hex digits each.

namespace {

// Built on the first call, which both benchmarks make before their loops, and shared afterwards.
// The letters run a to z and start over at index 26.
const std::string& Text() {
    static const std::string text = [] {
        std::string out;
        for (std::size_t i = 0; i < 32768; ++i) out.push_back(static_cast<char>('a' + i % 26));
        return out;
    }();
    return text;
}

void BM_EncryptImmediateFast(benchmark::State& state) {
    platform::EngineOptions options;
    options.openStore = false;
    options.loadFirstScene = false;
    platform::Engine engine(options);
    engine.Start();
    // The key is set before the loop, so its cost is not timed.
    OnlineSettings::Set(OnlineSettings::FORM_SCRAMBLE_KEY, std::string("qdxkvmrbnhwtzjcf:4099"));
    const std::string& text = Text();
    for (auto _ : state) {
        auto scrambled = BasicEncryption::EncryptImmediateFast(text);
        benchmark::DoNotOptimize(scrambled);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EncryptImmediateFast)->Unit(benchmark::kMicrosecond);

void BM_HexOfUtf16Units(benchmark::State& state) {
    // Converted once, outside the timing, which leaves only the digit writing to measure.
    const std::u16string units = platform::Utf16::ToUtf16(Text());
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (auto _ : state) {
        // Sized in full up front, so the string never regrows.
        std::string out(4 * units.size(), '\0');
        for (std::size_t i = 0; i < units.size(); ++i) {
            const unsigned value = units[i];
            // Highest digit first: 'a' is 0x61 and comes out as 0061.
            out[4 * i] = kHex[(value >> 12) & 0xF];
            out[4 * i + 1] = kHex[(value >> 8) & 0xF];
            out[4 * i + 2] = kHex[(value >> 4) & 0xF];
            out[4 * i + 3] = kHex[value & 0xF];
        }
        benchmark::DoNotOptimize(out);
    }
    // For ASCII text the unit count equals the byte count used by the other benchmark.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * units.size()));
}
BENCHMARK(BM_HexOfUtf16Units)->Unit(benchmark::kMicrosecond);

}  // namespace
