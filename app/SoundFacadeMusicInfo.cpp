/*
 * Picks the clip for a music group at random, from the direct clip references if there are some
 * and otherwise from clip names loaded on demand, and lists the group's fields by name in a field
 * record.
 */
#include "app/SoundFacadeMusicInfo.h"

#include "platform/core/Random.h"
#include "platform/core/Resources.h"

platform::AudioClip* SoundFacadeMusicInfo::GetClip() const {
    if (!audioClips.empty()) {
        // The size serves as an exclusive upper bound, so 3 clips give index 0, 1 or 2. An empty
        // reference drawn here is returned as null; the resource names are not tried.
        const int index = platform::Random::Range(0, static_cast<int>(audioClips.size()));
        return audioClips[static_cast<std::size_t>(index)].get();
    }
    if (!resourceLoadedAudioClips.empty()) {
        const int index =
            platform::Random::Range(0, static_cast<int>(resourceLoadedAudioClips.size()));
        return platform::Resources::Load<platform::AudioClip>(
                   resourceLoadedAudioClips[static_cast<std::size_t>(index)])
            .get();
    }
    return nullptr;
}

const platform::FieldRecord<SoundFacadeMusicInfo>& SoundFacadeMusicInfo::RecordFields() {
    using I = SoundFacadeMusicInfo;
    static const auto fields = platform::FieldRecord<I>()
                                   .Field("musicGroupName", &I::musicGroupName)
                                   .Field("audioClips", &I::audioClips)
                                   .Field("resourceLoadedAudioClips", &I::resourceLoadedAudioClips)
                                   .Field("volume", &I::volume)
                                   .Field("pan", &I::pan);
    return fields;
}
