#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {

// How a 3D sound fades with distance.
enum class AudioRolloffMode : std::int32_t {
    // minDistance / distance, held from maxDistance on.
    Logarithmic = 0,
    // Full at minDistance down to silence at maxDistance.
    Linear = 1,
    // No curve is authored in this engine; it fades as Logarithmic does.
    Custom = 2,
};

// Plays a clip into a mixer group. A source plays from Play until its clip ends on the
// audio clock (never, while it loops) or it is stopped; disabling it stops it. Giving it the
// clip it already has changes nothing; a different clip stops it.
//
// The sound is placed by spatialBlend between 2D (panStereo left to right, no distance) and
// 3D (where the object is, seen from the enabled audio listener, fading by the rolloff
// mode). spread narrows a 3D sound's sideways placement (180: centred, 360: mirrored);
// dopplerLevel bends the pitch while the distance changes. reverbZoneMix is kept for the
// game's data; there are no reverb zones, so it changes nothing. With no enabled listener
// nothing is heard.
class AudioSource final : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClip* clip() const { return clip_.get(); }
    void clip(AudioClip* value);
    AudioMixerGroup* outputAudioMixerGroup() const { return output_.get(); }
    void outputAudioMixerGroup(AudioMixerGroup* value) { output_ = Ref(value); }

    bool loop() const { return loop_; }
    void loop(bool value) { loop_ = value; }
    // 0..1.
    float volume() const { return volume_; }
    void volume(float value);
    // Playback rate, 0 and up.
    float pitch() const { return pitch_; }
    void pitch(float value);
    // -1 (left) .. 1 (right).
    float panStereo() const { return pan_; }
    void panStereo(float value);
    // 0 (2D) .. 1 (3D).
    float spatialBlend() const { return spatialBlend_; }
    void spatialBlend(float value);
    // 0..5.
    float dopplerLevel() const { return doppler_; }
    void dopplerLevel(float value);
    // Degrees, 0..360.
    float spread() const { return spread_; }
    void spread(float value);
    // 0..1.1.
    float reverbZoneMix() const { return reverbZoneMix_; }
    void reverbZoneMix(float value);
    AudioRolloffMode rolloffMode() const { return rolloff_; }
    void rolloffMode(AudioRolloffMode value) { rolloff_ = value; }
    float minDistance() const { return minDistance_; }
    void minDistance(float value);
    float maxDistance() const { return maxDistance_; }
    void maxDistance(float value);

    // The play position in seconds; set before Play, it is where the next play starts.
    float time() const;
    void time(float seconds);

    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void OnDisable() override;

private:
    friend class AudioSystem;
    bool HasVoice() const;
    bool EnsureVoice();

    Ref<AudioClip> clip_;
    Ref<AudioMixerGroup> output_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float pan_ = 0.0f;
    float spatialBlend_ = 0.0f;
    float doppler_ = 1.0f;
    float spread_ = 0.0f;
    float reverbZoneMix_ = 1.0f;
    AudioRolloffMode rolloff_ = AudioRolloffMode::Logarithmic;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float startTime_ = 0.0f;

    // The audio system's voice, valid while its generation is the system's.
    int voice_ = -1;
    std::uint64_t voiceGeneration_ = 0;
    // The listener distance at the last step, for the doppler shift.
    float lastDistance_ = 0.0f;
    bool hasLastDistance_ = false;
};

}  // namespace platform
