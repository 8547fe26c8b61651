/*
 * Keeps sounds on time by arithmetic alone: Render moves a playing voice's position on by the
 * seconds it is given, and the other methods start, shift or end that position. A voice id is an
 * index into a vector whose entries are reused through a free list. Find turns an id into its
 * entry, or null when it is out of range or destroyed, and callers then do nothing or report a
 * stopped voice.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

SilentAudioBackend::Voice* SilentAudioBackend::Find(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return nullptr;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    return v.live ? &v : nullptr;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(int voice) const {
    return const_cast<SilentAudioBackend*>(this)->Find(voice);
}

int SilentAudioBackend::CreateVoice() {
    int id;
    // The id destroyed last is handed out first, so an old id kept by a caller can come to name a
    // new voice.
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<int>(voices_.size());
        voices_.emplace_back();
    }
    voices_[static_cast<std::size_t>(id)] = Voice{};
    voices_[static_cast<std::size_t>(id)].live = true;
    return id;
}

void SilentAudioBackend::DestroyVoice(int voice) {
    if (Voice* v = Find(voice)) {
        *v = Voice{};
        free_.push_back(voice);
    }
}

void SilentAudioBackend::Play(int voice, const AudioClip& clip, float offsetSeconds,
                              const VoiceMix& mix) {
    Voice* v = Find(voice);
    if (!v) return;
    v->clip = &clip;
    v->length = clip.length();
    v->position = std::clamp(static_cast<double>(offsetSeconds), 0.0, double(v->length));
    v->pitch = mix.pitch;
    v->loop = mix.loop;
    // An offset at or past the end does not start the voice, even a looping one: 3 s into a 2 s
    // clip clamps to 2, which is not below the length.
    v->playing = v->position < v->length;
    if (!v->playing) v->position = 0.0;
}

void SilentAudioBackend::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        v->playing = false;
        v->position = 0.0;
    }
}

bool SilentAudioBackend::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing;
}

float SilentAudioBackend::Position(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing ? static_cast<float>(v->position) : 0.0f;
}

void SilentAudioBackend::Seek(int voice, float seconds) {
    // Seeking to the very end leaves the voice playing; the next Render wraps or stops it.
    if (Voice* v = Find(voice); v && v->playing)
        v->position = std::clamp(static_cast<double>(seconds), 0.0, double(v->length));
}

void SilentAudioBackend::Mix(int voice, const VoiceMix& mix) {
    if (Voice* v = Find(voice)) {
        v->pitch = mix.pitch;
        v->loop = mix.loop;
    }
}

void SilentAudioBackend::ReleaseClip(const AudioClip& clip) {
    for (Voice& v : voices_) {
        // The voice itself stays live and its id valid; only the clip is let go.
        if (v.live && v.clip == &clip) {
            v.playing = false;
            v.position = 0.0;
            v.clip = nullptr;
        }
    }
}

void SilentAudioBackend::Render(float seconds) {
    for (Voice& v : voices_) {
        if (!v.live || !v.playing) continue;
        // A negative pitch counts as 0 and holds the position.
        v.position += static_cast<double>(seconds) * std::max(0.0f, v.pitch);
        if (v.position < v.length) continue;
        if (v.loop && v.length > 0.0f) {
            // The remainder keeps the overshoot, so loops do not drift: in a 2 s clip, 1.9 plus
            // 0.3 gives 2.2 and wraps to 0.2.
            v.position = std::fmod(v.position, double(v.length));
        } else {
            v.playing = false;
            v.position = 0.0;
        }
    }
}

}  // namespace platform
