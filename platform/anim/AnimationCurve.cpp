/*
 * Stores keyframes in time order and evaluates them as a cubic Hermite curve. The code here that
 * fills the keys either sorts them or inserts at the sorted place, and Evaluate's binary search
 * depends on that order. Numeric input from JSON or field values goes through FromNumbers, which
 * works out tangents for keys given without them. Times outside the keyed range are first brought
 * back into it by the wrap mode of that side.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {
namespace {

// Compares time alone, so keys at one time count as equal: the stable sorts keep their given
// order.
bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// With keys from 1 to 3, time 4.5 becomes 2.5 with Loop, 1.5 with PingPong and 3 otherwise. A
// range of no length gives `first`, so the wrapping never works with a zero length.
float Wrap(float t, float first, float last, WrapMode mode) {
    const float length = last - first;
    if (!(length > 0.0f)) return first;
    switch (mode) {
        case WrapMode::Loop:
            return first + Mathf::Repeat(t - first, length);
        case WrapMode::PingPong:
            return first + Mathf::PingPong(t - first, length);
        default:
            return Mathf::Clamp(t, first, last);
    }
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    this->keys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so one key holding v0 stands for the whole curve.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}});
}

// Flat tangents at both ends give a slow start and finish: from 0 to 10, a quarter of the way in
// the value is 1.5625, and halfway it is 5.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

// Unlike AddKey, this accepts several keys at the same time, which makes a jump in the curve.
void AnimationCurve::keys(std::vector<Keyframe> value) {
    keys_ = std::move(value);
    std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

// Returns the new key's index, or -1 with the curve unchanged if a key already has exactly that
// time. Indices from the insertion point on move up by one.
int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0, 0});
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

// A key of two numbers is joined to its neighbours by straight slopes, while one of four keeps its
// own tangents. `out` is assigned only on success.
bool AnimationCurve::FromNumbers(const std::vector<std::vector<float>>& keys, AnimationCurve& out) {
    std::vector<Keyframe> frames;
    std::vector<bool> straight;
    for (const auto& k : keys) {
        // This check also makes the indexing of k below valid.
        if (k.size() != 2 && k.size() != 4) return false;
        Keyframe key{k[0], k[1], 0.0f, 0.0f};
        if (k.size() == 4) {
            key.inTangent = k[2];
            key.outTangent = k[3];
        }
        frames.push_back(key);
        straight.push_back(k.size() == 2);
    }
    // Sort first, keeping each key's flag with it.
    std::vector<std::size_t> order(frames.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Indices are sorted instead of keys so that the flags can be put in the same order
    // afterwards.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return frames[a].time < frames[b].time; });
    std::vector<Keyframe> sorted;
    std::vector<bool> flags;
    for (std::size_t i : order) {
        sorted.push_back(frames[i]);
        flags.push_back(straight[i]);
    }
    // Slopes need the neighbours in time, hence after sorting. For [0, 0], [1, 2], [3, 2] the
    // middle key gets an inTangent of 2 and an outTangent of 0. The outer sides of the end keys
    // stay 0.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (!flags[i]) continue;
        Keyframe& k = sorted[i];
        if (i > 0) {
            const Keyframe& p = sorted[i - 1];
            // Keys at the same time get slope 0 instead of a division by zero.
            k.inTangent = k.time > p.time ? (k.value - p.value) / (k.time - p.time) : 0.0f;
        }
        if (i + 1 < sorted.size()) {
            const Keyframe& n = sorted[i + 1];
            k.outTangent = n.time > k.time ? (n.value - k.value) / (n.time - k.time) : 0.0f;
        }
    }
    out = AnimationCurve(std::move(sorted));
    return true;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_[0].value;
    const float first = keys_.front().time, last = keys_.back().time;
    // Only times strictly outside are wrapped, so a looping curve still gives its last value at
    // exactly the last key.
    if (time < first)
        time = Wrap(time, first, last, preWrapMode);
    else if (time > last)
        time = Wrap(time, first, last, postWrapMode);
    // An ordinary time that passes these two tests lies strictly between the end keys, so the
    // search below finds a key on either side.
    if (time <= first) return keys_.front().value;
    if (time >= last) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (!(dt > 0.0f)) return b.value;
    // An infinite tangent on either side marks a step: the earlier value holds until the next key,
    // and infinity stays out of the cubic.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are per unit of time, but s runs from 0 to 1, so they are scaled by dt. From (0, 0)
    // to (2, 10) with tangents 5, time 0.5 gives s = 0.25 and both m = 10, and the sum is 2.5, on
    // the straight line.
    const float m0 = a.outTangent * dt, m1 = b.inTangent * dt;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * m1;
}

// Each key is written with all four numbers, so Decode takes the tangents as they are instead of
// working out straight ones.
FieldValue FieldCodec<AnimationCurve>::Encode(const AnimationCurve& v) {
    FieldValue::List list;
    for (const Keyframe& k : v.keys())
        list.push_back(detail::EncodeNumbers(k.time, k.value, k.inTangent, k.outTangent));
    return FieldValue(std::move(list));
}

// None gives an empty curve. A wrongly shaped item fails before `out` is assigned, so the old
// curve stays.
bool FieldCodec<AnimationCurve>::Decode(const FieldValue& f, AnimationCurve& out) {
    if (f.isNone()) return out = AnimationCurve(), true;
    const FieldValue::List* list = f.list();
    if (!list) return false;
    std::vector<std::vector<float>> keys;
    for (const FieldValue& item : *list) {
        const FieldValue::List* k = item.list();
        if (!k) return false;
        std::vector<float> numbers;
        for (const FieldValue& n : *k) {
            if (!n.isNumber()) return false;
            numbers.push_back(static_cast<float>(n.number()));
        }
        keys.push_back(std::move(numbers));
    }
    return AnimationCurve::FromNumbers(keys, out);
}

}  // namespace platform
