/*
 * Holds a source's settings and drives one back-end voice, obtained at the first Play and
 * identified by an index plus the system's generation. The volume, pitch and placement setters
 * only store clamped values, which reach the sound when AudioSystem next builds a mix, at Play or
 * in Step. HasVoice guards the use of the index, because closing the system makes it meaningless.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// A value that is not a number leaves the setting as it was.
void SetClamped(float& field, float value, float low, float high) {
    // NaN compares false with both bounds, so clamp would let it through.
    if (std::isnan(value)) return;
    field = std::clamp(value, low, high);
}

}  // namespace

AudioSource::~AudioSource() {
    // The generation goes along so that an index from a closed back-end cannot free a newer voice
    // with the same number.
    if (voice_ >= 0) AudioSystem::Instance().ReleaseVoice(voice_, voiceGeneration_);
}

bool AudioSource::HasVoice() const {
    return voice_ >= 0 && voiceGeneration_ == AudioSystem::Instance().generation();
}

bool AudioSource::EnsureVoice() {
    if (HasVoice()) return true;
    voice_ = AudioSystem::Instance().AcquireVoice(this);
    // After a failure voice_ is -1, so the next Play tries again.
    voiceGeneration_ = AudioSystem::Instance().generation();
    return voice_ >= 0;
}

void AudioSource::clip(AudioClip* value) {
    if (clip_ == value) return;
    // Stop also clears startTime_, so a position set for the old clip does not carry over.
    Stop();
    clip_ = Ref(value);
}

void AudioSource::volume(float value) {
    SetClamped(volume_, value, 0.0f, 1.0f);
}
void AudioSource::pitch(float value) {
    SetClamped(pitch_, value, 0.0f, 3.0f);
}
void AudioSource::panStereo(float value) {
    SetClamped(pan_, value, -1.0f, 1.0f);
}
void AudioSource::spatialBlend(float value) {
    SetClamped(spatialBlend_, value, 0.0f, 1.0f);
}
void AudioSource::dopplerLevel(float value) {
    SetClamped(doppler_, value, 0.0f, 5.0f);
}
void AudioSource::spread(float value) {
    SetClamped(spread_, value, 0.0f, 360.0f);
}
void AudioSource::reverbZoneMix(float value) {
    SetClamped(reverbZoneMix_, value, 0.0f, 1.1f);
}
void AudioSource::minDistance(float value) {
    SetClamped(minDistance_, value, 0.0f, 1e9f);
}
void AudioSource::maxDistance(float value) {
    SetClamped(maxDistance_, value, 0.0f, 1e9f);
}

float AudioSource::time() const {
    if (isPlaying()) return AudioSystem::Instance().backend().Position(voice_);
    return startTime_;
}

void AudioSource::time(float seconds) {
    if (std::isnan(seconds)) return;
    const AudioClip* c = clip_.get();
    // Without a clip the range is empty, and the stored time becomes 0.
    const float clamped = std::clamp(seconds, 0.0f, c ? c->length() : 0.0f);
    if (isPlaying())
        AudioSystem::Instance().backend().Seek(voice_, clamped);
    else
        startTime_ = clamped;
}

void AudioSource::Play() {
    AudioClip* c = clip_.get();
    if (!c) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    if (!EnsureVoice()) return;
    AudioSystem& system = AudioSystem::Instance();
    // Drops the distance of the previous play; movement since then would otherwise sound as a
    // pitch jump.
    hasLastDistance_ = false;
    // The start position is used once: a second Play begins at 0 unless time is set again.
    const float offset = startTime_;
    startTime_ = 0.0f;
    system.backend().Play(voice_, *c, offset, system.MixFor(*this, 0.0f));
}

void AudioSource::Stop() {
    startTime_ = 0.0f;
    if (HasVoice()) AudioSystem::Instance().backend().Stop(voice_);
}

bool AudioSource::isPlaying() const {
    return HasVoice() && AudioSystem::Instance().backend().IsPlaying(voice_);
}

void AudioSource::OnDisable() {
    Stop();
}

VEMLAK_REGISTER_TYPE(AudioSource, "AudioSource", "AudioSource") {
    type.Base<Behaviour>();
}

}  // namespace platform
