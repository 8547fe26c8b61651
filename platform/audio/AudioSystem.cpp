/*
 * Joins sources, listeners and mixer groups to one back-end. A source asks here for a voice and
 * keeps its index together with the generation; Close raises the generation, which makes the
 * indexes handed out before it stale. Step turns the settings of each playing source into a
 * VoiceMix through MixFor, passes it on and then renders. Sources and listeners are held as raw
 * pointers, so they must deregister before they die.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

constexpr float kSpeedOfSound = 343.0f;

// With a minimum of 1 and a maximum of 500, Logarithmic gives 0.25 at distance 4 and stays at
// 0.002 from 500 on, while Linear gives 0.5 at 250.5.
float DistanceGain(const AudioSource& s, float distance) {
    const float lo = s.minDistance();
    const float hi = std::max(s.maxDistance(), lo);
    if (distance <= lo) return 1.0f;
    if (s.rolloffMode() == AudioRolloffMode::Linear)
        return hi > lo ? std::clamp((hi - distance) / (hi - lo), 0.0f, 1.0f) : 0.0f;
    return lo / std::min(distance, hi);
}

Vector3 Normalised(const Vector3& v) {
    const float length = v.magnitude();
    // A source right at the listener has no direction; it is placed straight ahead instead of
    // dividing by almost nothing.
    return length > 1e-6f ? v / length : Vector3::forward();
}

}  // namespace

AudioSystem& AudioSystem::Instance() {
    // Never destroyed: sources and listeners may outlive static destruction order.
    static AudioSystem* instance = new AudioSystem();
    return *instance;
}

void AudioSystem::Configure(AudioOutput wanted, bool hasWindow) {
    Close();
    if (wanted == AudioOutput::Auto)
        wanted = hasWindow ? AudioOutput::Device : AudioOutput::Loopback;
    wanted_ = wanted;
}

void AudioSystem::Close() {
    // The back-end writes through this raw pointer, so it is detached before the buffer goes away.
    if (backend_) backend_->SetCapture(nullptr);
    backend_.reset();
    capture_.reset();
    voices_.clear();
    listeners_.clear();
    ++generation_;
}

AudioBackend& AudioSystem::backend() {
    if (backend_) return *backend_;
    std::string error;
    if (wanted_ == AudioOutput::Device)
        backend_ = OpenALAudioBackend::OpenDevice(error);
    else if (wanted_ == AudioOutput::Loopback)
        backend_ = OpenALAudioBackend::OpenLoopback(error);
    if (!backend_) {
        // Silence that was asked for is no failure and gives no warning.
        if (wanted_ != AudioOutput::Silent)
            Debug::LogWarning("Audio: " + error + "; sound plays silently");
        backend_ = std::make_unique<SilentAudioBackend>();
    }
    if (capture_) backend_->SetCapture(capture_.get());
    return *backend_;
}

AudioListener* AudioSystem::activeListener() const {
    return listeners_.empty() ? nullptr : listeners_.front();
}

void AudioSystem::StartCapture() {
    capture_ = std::make_unique<std::vector<float>>();
    backend().SetCapture(capture_.get());
}

std::vector<float> AudioSystem::StopCapture() {
    if (backend_) backend_->SetCapture(nullptr);
    std::vector<float> out = capture_ ? std::move(*capture_) : std::vector<float>{};
    capture_.reset();
    return out;
}

int AudioSystem::outputSampleRate() {
    return backend().outputSampleRate();
}

int AudioSystem::AcquireVoice(AudioSource* source) {
    const int voice = backend().CreateVoice();
    if (voice < 0) {
        Debug::LogError("Audio: no more voices can be made", source);
        return -1;
    }
    voices_[voice] = source;
    return voice;
}

void AudioSystem::ReleaseVoice(int voice, std::uint64_t generation) {
    // After a Close the same number may belong to another source's voice, so an older generation
    // is ignored.
    if (generation != generation_ || !backend_) return;
    if (voices_.erase(voice) > 0) backend_->DestroyVoice(voice);
}

void AudioSystem::ListenerEnabled(AudioListener* listener, bool enabled) {
    // Erasing first keeps one entry per listener when it is enabled twice, and puts a re-enabled
    // one at the back of the queue.
    std::erase(listeners_, listener);
    if (enabled) listeners_.push_back(listener);
}

void AudioSystem::ForgetClip(const AudioClip& clip) {
    if (backend_) backend_->ReleaseClip(clip);
}

VoiceMix AudioSystem::MixFor(AudioSource& s, float frameSeconds) const {
    VoiceMix mix;
    mix.loop = s.loop();
    const AudioListener* listener = activeListener();
    const AudioMixerGroup* group = s.outputAudioMixerGroup();
    // Without a listener only the gain drops to 0; the voice plays on and its position still
    // advances.
    mix.gain = listener ? s.volume() * (group ? group->gain() : 1.0f) : 0.0f;

    const float blend = s.spatialBlend();
    const float pan = s.panStereo();
    // Pan becomes a point on the unit half circle ahead: 0.6 gives (0.6, 0, 0.8).
    const Vector3 flat(pan, 0.0f, std::sqrt(std::max(0.0f, 1.0f - pan * pan)));
    float dopplerFactor = 1.0f;
    Vector3 around = flat;
    if (blend > 0.0f && listener) {
        const Transform* ears = listener->transform();
        const Vector3 relative =
            Quaternion::Inverse(ears->rotation()) * (s.transform()->position() - ears->position());
        const float distance = relative.magnitude();
        Vector3 spatial = Normalised(relative);
        spatial.x *= 1.0f - s.spread() / 180.0f;
        around = Vector3::Lerp(flat, spatial, blend);
        // Blends between full gain and the distance gain: 0.2 at a blend of 0.5 scales by 0.6.
        mix.gain *= 1.0f + (DistanceGain(s, distance) - 1.0f) * blend;
        if (frameSeconds > 0.0f) {
            if (s.hasLastDistance_ && s.dopplerLevel() > 0.0f) {
                const float receding = (distance - s.lastDistance_) / frameSeconds;
                // The limits keep the divisor between half and twice the speed of sound, so the
                // pitch factor stays within 0.5 to 2. Receding at 34.3 units a second with level
                // and blend at 1 gives 343 / 377.3, about 0.91.
                const float shift = std::clamp(receding * s.dopplerLevel() * blend,
                                               -0.5f * kSpeedOfSound, kSpeedOfSound);
                dopplerFactor = kSpeedOfSound / (kSpeedOfSound + shift);
            }
            // Recorded even while the doppler level is 0, so raising it later compares with the
            // last step and not with an old distance.
            s.lastDistance_ = distance;
            s.hasLastDistance_ = true;
        }
    }
    mix.direction = Normalised(around);
    mix.pitch = s.pitch() * dopplerFactor;
    return mix;
}

void AudioSystem::Step(float unscaledSeconds) {
    if (!backend_) return;
    // Mixes are handed over before Render, so the audio of this step already uses them.
    for (auto& [voice, source] : voices_)
        if (backend_->IsPlaying(voice)) backend_->Mix(voice, MixFor(*source, unscaledSeconds));
    backend_->Render(unscaledSeconds);
}

}  // namespace platform
