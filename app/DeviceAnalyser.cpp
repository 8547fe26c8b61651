/*
 * Rates hardware by piecewise-linear interpolation in a benchmark table. CalculateScores runs
 * Score once per measure, naming the column by a pointer to member, and averages the three
 * results; the version without arguments feeds it the current device's facts.
 */
#include "app/DeviceAnalyser.h"

#include "platform/core/SystemInfo.h"

namespace {

using Benchmark = DeviceAnalyser::Benchmark;

// Scores have no upper limit. With the Android processor column, 3 lies halfway between 2 and 4
// and gives 375, while 16 is twice the last row's 8 and gives 2000. The table must not be empty,
// and the first and last measures serve as divisors, so they must not be 0.
float Score(int value, const std::vector<Benchmark>& table, int Benchmark::*measure) {
    const float v = static_cast<float>(value);
    const Benchmark& first = table.front();
    if (v <= static_cast<float>(first.*measure))
        return v / static_cast<float>(first.*measure) * static_cast<float>(first._benchmarkScore);
    for (std::size_t i = 1; i < table.size(); ++i) {
        const Benchmark& low = table[i - 1];
        const Benchmark& high = table[i];
        // Earlier tests have already returned for values up to low, so v is above it here and two
        // rows with an equal measure never lead to a division by zero.
        if (v <= static_cast<float>(high.*measure)) {
            const float fraction = (v - static_cast<float>(low.*measure)) /
                                   static_cast<float>(high.*measure - low.*measure);
            return fraction * static_cast<float>(high._benchmarkScore - low._benchmarkScore) +
                   static_cast<float>(low._benchmarkScore);
        }
    }
    const Benchmark& last = table.back();
    return v / static_cast<float>(last.*measure) * static_cast<float>(last._benchmarkScore);
}

}  // namespace

const std::vector<Benchmark>& DeviceAnalyser::ANDROID_BENCHMARKS() {
    static const std::vector<Benchmark> table{
        {250, 2, 500, 128}, {500, 4, 2000, 512}, {1000, 8, 3000, 1024}};
    return table;
}

const std::vector<Benchmark>& DeviceAnalyser::IOS_BENCHMARKS() {
    static const std::vector<Benchmark> table{
        {250, 1, 500, 128}, {500, 2, 1000, 512}, {1000, 4, 2785, 1024}};
    return table;
}

void DeviceAnalyser::CalculateScores() {
    const platform::DeviceFacts facts = platform::SystemInfo::Current();
    CalculateScores(facts.processorCount, facts.systemMemoryMB, facts.graphicsMemoryMB,
                    ANDROID_BENCHMARKS());
}

void DeviceAnalyser::CalculateScores(int processors, int systemMemoryMB, int graphicsMemoryMB,
                                     const std::vector<Benchmark>& table) {
    if (table.empty()) return;
    _processorScore = Score(processors, table, &Benchmark::_numProcessors);
    _ramScore = Score(systemMemoryMB, table, &Benchmark::_systemMemory);
    _graphicsRamScore = Score(graphicsMemoryMB, table, &Benchmark::_graphicsMemory);
    _overallScore = (_processorScore + _ramScore + _graphicsRamScore) / 3.0f;
}
