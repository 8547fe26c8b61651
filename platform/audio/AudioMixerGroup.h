#pragma once

#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Ref.h"

namespace platform {

// One output group of a mixer: its sound goes on into its parent group. Its volume, in
// decibels, is what the mixer exposes under the group's parameter name. A source's sound is
// scaled by the linear gains of its group and of every group above it.
class AudioMixerGroup final : public DataAsset {
public:
    // At or below this the group is silent, not merely very quiet.
    static constexpr float kSilentDb = -80.0f;

    AudioMixerGroup() = default;

    AudioMixerGroup* parent() const { return _parent.get(); }
    const std::string& volumeParameter() const { return _volumeParameter; }
    float volumeDb() const { return _volumeDb; }
    void volumeDb(float decibels) { _volumeDb = decibels; }

    // The product of the linear gains from this group up to the top of its chain.
    float gain() const;

    // Designer-set.
    Ref<AudioMixerGroup> _parent;
    std::string _volumeParameter;
    float _volumeDb = 0.0f;
};

}  // namespace platform
