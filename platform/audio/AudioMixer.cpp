/*
 * Finds a group by its exposed parameter name and reads or writes that group's decibel volume
 * directly, so a change is heard once the next mix asks for the group's gain.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace platform {

AudioMixerGroup* AudioMixer::FindGroupByParameter(std::string_view name) const {
    // Groups without a parameter have an empty name, so an empty query would match the first of
    // them.
    if (name.empty()) return nullptr;
    for (const auto& group : _groups)
        if (AudioMixerGroup* g = group.get(); g && g->volumeParameter() == name) return g;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    AudioMixerGroup* group = FindGroupByParameter(name);
    // Positive infinity would turn the group's linear gain infinite.
    if (!group || !std::isfinite(decibels)) return false;
    group->volumeDb(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    AudioMixerGroup* group = FindGroupByParameter(name);
    if (!group) return false;
    decibels = group->volumeDb();
    return true;
}

VEMLAK_REGISTER_TYPE(AudioMixer, "AudioMixer", "AudioMixer") {
    type.Base<DataAsset>().Field("_groups", &AudioMixer::_groups);
}

}  // namespace platform
