#pragma once

#include <vector>

// One row of a benchmark table: the score of a device with these measures.
class DeviceAnalyserBenchmark {
public:
    DeviceAnalyserBenchmark(int benchmarkScore, int numProcessors, int systemMemory,
                            int graphicsMemory)
        : _benchmarkScore(benchmarkScore),
          _numProcessors(numProcessors),
          _systemMemory(systemMemory),
          _graphicsMemory(graphicsMemory) {}

    int _benchmarkScore;
    int _numProcessors;
    int _systemMemory;    // MB
    int _graphicsMemory;  // MB
};

// Scores the device's processor count, system memory and graphics memory against a table
// of three rows: in proportion up to the first row, linearly between rows, in proportion
// to the last row beyond it. The overall score is the mean of the three.
class DeviceAnalyser {
public:
    using Benchmark = DeviceAnalyserBenchmark;

    static const std::vector<Benchmark>& ANDROID_BENCHMARKS();
    static const std::vector<Benchmark>& IOS_BENCHMARKS();

    DeviceAnalyser() = default;

    // From the platform's device facts, against the Android table.
    void CalculateScores();
    // Against any table in ascending order of every measure; an empty one leaves the scores.
    void CalculateScores(int processors, int systemMemoryMB, int graphicsMemoryMB,
                         const std::vector<Benchmark>& table);

    float _pOverallScore() const { return _overallScore; }
    float _pProcessorScore() const { return _processorScore; }
    float _pRAMScore() const { return _ramScore; }
    float _pGraphicsRAMScore() const { return _graphicsRamScore; }

private:
    float _overallScore = 0.0f;
    float _processorScore = 0.0f;
    float _ramScore = 0.0f;
    float _graphicsRamScore = 0.0f;
};
