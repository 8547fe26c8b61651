#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"

// Scripts the engine's random source: finds a seed whose next integer draws are exactly
// the wanted ones, seeds the source with it, and remembers the state after those draws, so
// a test can check both what a helper drew and that it drew nothing more.
class ScriptedRandom {
public:
    struct Draw {
        int minInclusive;
        int maxExclusive;
        int value;
    };

    explicit ScriptedRandom(std::vector<Draw> draws) : draws_(std::move(draws)) {
        for (int seed = 1; seed < 2000000; ++seed) {
            platform::Random::InitState(seed);
            if (!Replays()) continue;
            after_ = platform::Random::state();
            platform::Random::InitState(seed);
            found_ = true;
            return;
        }
        ADD_FAILURE() << "no seed gives the scripted draws";
    }

    bool found() const { return found_; }
    // True when the source stands exactly after the scripted draws.
    bool AllDrawnAndNoMore() const { return platform::Random::state() == after_; }

private:
    bool Replays() const {
        for (const Draw& d : draws_)
            if (platform::Random::Range(d.minInclusive, d.maxExclusive) != d.value) return false;
        return true;
    }

    std::vector<Draw> draws_;
    platform::Random::State after_{};
    bool found_ = false;
};
