#include "platform/audio/AudioMixerGroup.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {
// Deeper than any real mixer; ends a chain that loops back on itself.
constexpr int kMaxDepth = 64;
}  // namespace

float AudioMixerGroup::gain() const {
    float product = 1.0f;
    int depth = 0;
    for (const AudioMixerGroup* g = this; g && depth < kMaxDepth; g = g->parent(), ++depth) {
        if (!(g->_volumeDb > kSilentDb)) return 0.0f;
        product *= std::pow(10.0f, g->_volumeDb / 20.0f);
    }
    return product;
}

VEMLAK_REGISTER_TYPE(AudioMixerGroup, "AudioMixerGroup", "AudioMixerGroup") {
    type.Base<DataAsset>()
        .Field("_parent", &AudioMixerGroup::_parent)
        .Field("_volumeParameter", &AudioMixerGroup::_volumeParameter)
        .Field("_volumeDb", &AudioMixerGroup::_volumeDb);
}

}  // namespace platform
