#pragma once

#include <vector>

#include "platform/core/FieldValue.h"
#include "platform/math/Color.h"

namespace platform {

// Colour keys over 0..1, blended linearly; before the first key and after the last the end
// colours hold. No keys reads as white.
class Gradient {
public:
    struct Key {
        float time = 0.0f;
        Color color;
    };

    Gradient() = default;
    Gradient(const Color& start, const Color& end) : keys_{{0.0f, start}, {1.0f, end}} {}

    const std::vector<Key>& keys() const { return keys_; }
    // Sorted by time.
    void SetKeys(std::vector<Key> keys);
    Color Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

// Gradients travel as [[time, r, g, b, a], ...].
template <>
struct FieldCodec<Gradient> {
    static FieldValue Encode(const Gradient& v);
    static bool Decode(const FieldValue& f, Gradient& out);
};

}  // namespace platform
