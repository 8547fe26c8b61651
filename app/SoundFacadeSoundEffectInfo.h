#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldRecord.h"
#include "platform/core/Ref.h"

// A sound-effect group of the sound facade, set in the editor: the clips one of which plays,
// the mixer group it plays into, and the source settings it plays with.
class SoundFacadeSoundEffectInfo {
public:
    std::string soundGroupName;
    std::vector<platform::Ref<platform::AudioClip>> audioClips;
    platform::Ref<platform::AudioMixerGroup> mixer;
    // A playing element of a group with a higher priority is not taken over by a lower one.
    std::int32_t poolPriority = 0;
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    // Spatial blend: 0 is 2D, 1 is 3D.
    float space = 0.0f;
    float reverbZoneMix = 1.0f;
    float dopplerLevel = 0.0f;
    platform::AudioRolloffMode rolloffMode = platform::AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float spread = 0.0f;
    float maxDistance = 500.0f;

    // One of the clips, uniformly at random; none without clips.
    platform::AudioClip* GetClip() const;

    static const platform::FieldRecord<SoundFacadeSoundEffectInfo>& RecordFields();
};
