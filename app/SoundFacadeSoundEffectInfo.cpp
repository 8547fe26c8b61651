/*
 * Picks a clip at random for each load of a sound-effect group and lists the group's fields by
 * name. The pooled elements read the source settings straight from the object when they start a
 * sound.
 */
#include "app/SoundFacadeSoundEffectInfo.h"

#include "platform/core/Random.h"

platform::AudioClip* SoundFacadeSoundEffectInfo::GetClip() const {
    // Has to come before the draw, since a size of 0 leaves no valid index; with 3 clips the draw
    // gives 0, 1 or 2.
    if (audioClips.empty()) return nullptr;
    const int index = platform::Random::Range(0, static_cast<int>(audioClips.size()));
    return audioClips[static_cast<std::size_t>(index)].get();
}

const platform::FieldRecord<SoundFacadeSoundEffectInfo>&
SoundFacadeSoundEffectInfo::RecordFields() {
    using I = SoundFacadeSoundEffectInfo;
    // Built once, on the first call, and shared by later calls, so the returned reference stays
    // valid.
    static const auto fields = platform::FieldRecord<I>()
                                   .Field("soundGroupName", &I::soundGroupName)
                                   .Field("audioClips", &I::audioClips)
                                   .Field("mixer", &I::mixer)
                                   .Field("poolPriority", &I::poolPriority)
                                   .Field("volume", &I::volume)
                                   .Field("pitch", &I::pitch)
                                   .Field("pan", &I::pan)
                                   .Field("space", &I::space)
                                   .Field("reverbZoneMix", &I::reverbZoneMix)
                                   .Field("dopplerLevel", &I::dopplerLevel)
                                   .Field("rolloffMode", &I::rolloffMode)
                                   .Field("minDistance", &I::minDistance)
                                   .Field("spread", &I::spread)
                                   .Field("maxDistance", &I::maxDistance);
    return fields;
}
