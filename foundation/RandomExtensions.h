#pragma once

#include <concepts>
#include <stdexcept>
#include <utility>
#include <vector>

// Shuffles that draw from the caller's generator instead of the engine's: anything whose
// Next(n) gives an integer in [0, n). Lists and arrays are both std::vector here.
class RandomExtensions {
public:
    template <typename Rng, typename T>
    requires requires(Rng& rng, int n) {
        { rng.Next(n) } -> std::convertible_to<int>;
    }
    static void Shuffle(Rng& rng, std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = static_cast<int>(rng.Next(n));
            // A generator outside its contract must not reach past the list.
            if (k < 0 || k >= n) throw std::out_of_range("Next(n) returned a value outside [0, n)");
            --n;
            std::swap(list[static_cast<std::size_t>(n)], list[static_cast<std::size_t>(k)]);
        }
    }
};
