#pragma once

#include <vector>

#include "platform/core/FieldValue.h"

namespace platform {

// How a curve or clip carries on past its ends.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving it
};

// A float over time through keys with tangents: cubic Hermite segments between keys, a step
// where a tangent is infinite. Outside the keys the wrap modes apply (Once, Default and
// ClampForever hold the end values; Loop repeats; PingPong goes back and forth).
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    // No keys: 0; one key: its value.
    float Evaluate(float time) const;

    // Keeps the keys sorted; returns the new key's index, or -1 when a key has that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    void keys(std::vector<Keyframe> value);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const {
        return keys_.at(static_cast<std::size_t>(index));
    }

    // Keys as [time, value] or [time, value, inTangent, outTangent]; the short ones get
    // straight tangents to their neighbours. False for any other shape.
    static bool FromNumbers(const std::vector<std::vector<float>>& keys, AnimationCurve& out);

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

private:
    std::vector<Keyframe> keys_;
};

// Curves travel as [[time, value, inTangent, outTangent], ...]; a key of two numbers gets
// straight tangents to its neighbours.
template <>
struct FieldCodec<AnimationCurve> {
    static FieldValue Encode(const AnimationCurve& v);
    static bool Decode(const FieldValue& f, AnimationCurve& out);
};

}  // namespace platform
