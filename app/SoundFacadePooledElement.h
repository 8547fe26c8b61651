#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/SoundFacadeSoundEffectInfo.h"
#include "app/SoundSpawnBehaviourBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

// One pooled audio source of the sound facade, on its own child object. It plays a sound
// group after an optional delay (unscaled time), follows a transform, and reports its end:
// the caller's callback first, then the facade's return to the pool.
class SoundFacadePooledElement : public platform::Behaviour {
public:
    using DOnCompleted = platform::Delegate<void(SoundFacadePooledElement*)>;
    using DOnCompletedBespoke =
        platform::Delegate<void(std::shared_ptr<SoundFacadeSoundEffectInfo>)>;

    SoundFacadePooledElement() = default;

    // The loaded group's pool priority; 0 before any load.
    int _pPriority() const { return _soundEffectInfo ? _soundEffectInfo->poolPriority : 0; }
    platform::AudioSource* _pAudioSource() const { return _audioSource.get(); }
    void _pAudioSource(platform::AudioSource* value) { _audioSource = platform::Ref(value); }
    const std::optional<std::string>& _pTag() const { return _tag; }
    void _pTag(std::optional<std::string> value) { _tag = std::move(value); }
    const std::shared_ptr<SoundFacadeSoundEffectInfo>& _pSoundEffectInfo() const {
        return _soundEffectInfo;
    }
    platform::Transform* _pTrackableTransform() const { return _trackableTransform.get(); }
    // Inside its own completion callbacks; such an element is not taken over.
    bool _pIsCompleting() const { return _isCompleting; }

    platform::AudioSource* LoadAudio(std::shared_ptr<SoundFacadeSoundEffectInfo> src, float delay,
                                     DOnCompleted onCompleted,
                                     DOnCompletedBespoke onCompletedBespoke,
                                     std::optional<std::string> tagName,
                                     std::shared_ptr<SoundSpawnBehaviourBase> soundSpawnBehaviour,
                                     const platform::Vector3& position, platform::Transform* tf,
                                     bool isModified, bool isLoop);
    void UpdateElement();
    void LateUpdateElement();
    // Completes at the next update, with both callbacks, without playing if it was waiting.
    void Stop();
    // Taken over for another sound: stops, and the caller's callback never runs.
    void OnHijack();

private:
    void ApplySettings(platform::AudioSource* source) const;
    void Complete();

    platform::Ref<platform::AudioSource> _audioSource;
    std::shared_ptr<SoundFacadeSoundEffectInfo> _soundEffectInfo;
    DOnCompleted _onCompleted;
    DOnCompletedBespoke _onCompletedBespoke;
    std::optional<std::string> _tag;
    float _startTime = 0.0f;
    bool _startedPlaying = false;
    platform::Ref<platform::Transform> _trackableTransform;
    std::shared_ptr<SoundSpawnBehaviourBase> _spawnBehaviour;
    bool _isCompleting = false;
};
