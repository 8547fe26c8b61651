#pragma once

#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// The engine's shared random source (main thread only). The generator (xoshiro128**) and
// every mapping onto ranges use integer arithmetic or exactly rounded float operations, so a
// seed gives the same sequence with every compiler and standard library.
class Random {
public:
    // The whole generator state, for saving and restoring a sequence.
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    // The seed in effect from start-up until the engine seeds from its options.
    static constexpr int kDefaultSeed = 0;

    static void InitState(int seed);
    static State state();
    static void state(const State& value);

    // In [0, 1], both ends included.
    static float value();
    // [minInclusive, maxExclusive); min when they are equal; (max, min] when max < min.
    static int Range(int minInclusive, int maxExclusive);
    // Between the two, both included, in either order.
    static float Range(float minInclusive, float maxInclusive);
    // A float argument with an int one picks the float range, as implicit widening would.
    template <typename A, typename B>
    requires detail::kFloatPromotable<A, B>
    static float Range(A minInclusive, B maxInclusive) {
        return Range(static_cast<float>(minInclusive), static_cast<float>(maxInclusive));
    }

    // Uniform over the disc and ball of radius 1, and over the sphere's surface.
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // Uniformly distributed rotation.
    static Quaternion rotation();
    static Quaternion rotationUniform() { return rotation(); }

    // Opaque by default; each pair is a range to pick from, drawn in the order h, s, v, a.
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f);

    // Next raw 32 bits of the sequence.
    static std::uint32_t NextUInt();
};

}  // namespace platform
