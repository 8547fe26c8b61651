/*
 * Sorts colour keys by time, blends between neighbours and converts gradients to and from number
 * lists.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace platform {

void Gradient::SetKeys(std::vector<Key> keys) {
    // Stable, so keys with equal times keep their given order and make a hard step from the first
    // to the last of them.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

Color Gradient::Evaluate(float time) const {
    if (keys_.empty()) return Color::white();
    if (time <= keys_.front().time) return keys_.front().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        if (time <= b.time) {
            float span = b.time - a.time;
            // With keys at 0.2 and 0.6, time 0.3 gives 0.1 / 0.4, a quarter of the way.
            return Color::Lerp(a.color, b.color, span > 0.0f ? (time - a.time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

FieldValue FieldCodec<Gradient>::Encode(const Gradient& v) {
    FieldValue::List list;
    for (const auto& k : v.keys())
        list.push_back(detail::EncodeNumbers(k.time, k.color.r, k.color.g, k.color.b, k.color.a));
    return FieldValue(std::move(list));
}

bool FieldCodec<Gradient>::Decode(const FieldValue& f, Gradient& out) {
    const FieldValue::List* list = f.list();
    if (!list) return false;
    std::vector<Gradient::Key> keys;
    for (const FieldValue& item : *list) {
        Gradient::Key k;
        // One bad item fails the whole decode and leaves `out` untouched, as keys are gathered
        // separately first.
        if (!detail::DecodeNumbers<Gradient>(item, k.time, k.color.r, k.color.g, k.color.b,
                                             k.color.a))
            return false;
        keys.push_back(k);
    }
    out.SetKeys(std::move(keys));
    return true;
}

}  // namespace platform
