#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Assets.h"
#include "platform/core/Ref.h"

namespace platform {

// A mixer: its output groups, and their volumes exposed as named parameters in decibels.
class AudioMixer final : public DataAsset {
public:
    AudioMixer() = default;

    // False when no group exposes the name, or the value is not a finite number.
    bool SetFloat(std::string_view name, float decibels);
    // False (and value untouched) when no group exposes the name.
    bool GetFloat(std::string_view name, float& decibels) const;
    // The group exposing the parameter, or none.
    AudioMixerGroup* FindGroupByParameter(std::string_view name) const;

    // Designer-set.
    std::vector<Ref<AudioMixerGroup>> _groups;
};

}  // namespace platform
