#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/FieldRecord.h"
#include "platform/core/Ref.h"

// A music group of the sound facade, set in the editor.
class SoundFacadeMusicInfo {
public:
    std::string musicGroupName;
    std::vector<platform::Ref<platform::AudioClip>> audioClips;
    // Clip resources by name, used when audioClips is empty.
    std::vector<std::string> resourceLoadedAudioClips;
    float volume = 1.0f;
    float pan = 0.0f;

    // A random clip; else a random name of resourceLoadedAudioClips loaded as a clip (none
    // when it names no clip); else none.
    platform::AudioClip* GetClip() const;

    static const platform::FieldRecord<SoundFacadeMusicInfo>& RecordFields();
};
