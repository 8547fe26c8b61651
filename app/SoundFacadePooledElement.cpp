/*
 * Runs one sound at a time through waiting, playing and completing. LoadAudio stores the request
 * and either starts the source at once or sets a start time, UpdateElement starts a delayed sound
 * and detects the end, and Complete reports it. _startTime and _startedPlaying hold the state
 * between updates; a negative _startTime marks a stopped element.
 */
#include "app/SoundFacadePooledElement.h"

#include "app/SoundFacade.h"
#include "platform/core/TypeRegistry.h"

platform::AudioSource* SoundFacadePooledElement::LoadAudio(
    std::shared_ptr<SoundFacadeSoundEffectInfo> src, float delay, DOnCompleted onCompleted,
    DOnCompletedBespoke onCompletedBespoke, std::optional<std::string> tagName,
    std::shared_ptr<SoundSpawnBehaviourBase> soundSpawnBehaviour, const platform::Vector3& position,
    platform::Transform* tf, bool isModified, bool isLoop) {
    platform::AudioSource* source = _audioSource.get();
    if (source && src) {
        source->clip(src->GetClip());
        source->outputAudioMixerGroup(src->mixer.get());
        source->loop(isLoop);
    }
    _spawnBehaviour = std::move(soundSpawnBehaviour);
    _tag = std::move(tagName);
    _onCompleted = std::move(onCompleted);
    _onCompletedBespoke = std::move(onCompletedBespoke);
    _soundEffectInfo = std::move(src);
    transform()->position(position);
    _trackableTransform = platform::Ref(tf);
    if (tf) transform()->position(tf->position());

    // A modified load without retrigger leaves the start time and the applied settings alone, so
    // changes made by OnSoundContinue add up over repeated loads. A restart with a delay only sets
    // the time: at clock 10 with delay 0.5, UpdateElement starts the sound at the first update
    // from 10.5 on.
    const bool restart = !isModified || (_spawnBehaviour && _spawnBehaviour->_pRetrigger());
    if (restart) {
        _startTime = SoundFacade::_pRealTime() + delay;
        _startedPlaying = false;
    }
    if (delay == 0.0f) {
        if (restart) {
            ApplySettings(source);
            if (source) {
                source->time(0.0f);
                source->Play();
            }
            _startedPlaying = true;
            // OnSoundPlay comes after ApplySettings so that its changes to the source are not
            // overwritten.
            if (_spawnBehaviour) _spawnBehaviour->OnSoundPlay(source);
        } else if (_spawnBehaviour) {
            _spawnBehaviour->OnSoundContinue(source);
        }
    } else if (!restart && _spawnBehaviour) {
        _spawnBehaviour->OnSoundContinue(source);
    }
    return source;
}

void SoundFacadePooledElement::ApplySettings(platform::AudioSource* source) const {
    if (!source || !_soundEffectInfo) return;
    const SoundFacadeSoundEffectInfo& info = *_soundEffectInfo;
    source->volume(info.volume);
    source->panStereo(info.pan);
    source->spatialBlend(info.space);
    source->dopplerLevel(info.dopplerLevel);
    source->spread(info.spread);
    source->reverbZoneMix(info.reverbZoneMix);
    source->rolloffMode(info.rolloffMode);
    source->minDistance(info.minDistance);
    source->maxDistance(info.maxDistance);
    source->pitch(info.pitch);
}

void SoundFacadePooledElement::UpdateElement() {
    const float now = SoundFacade::_pRealTime();
    if (now < _startTime) return;
    platform::AudioSource* source = _audioSource.get();
    // A stopped element passes the wait test above, since -1 lies below the clock, and completes
    // even if it was still waiting. A missing source counts as finished.
    if (_startTime < 0.0f || _startedPlaying) {
        if (source && source->isPlaying()) return;
        Complete();
        return;
    }
    ApplySettings(source);
    _startedPlaying = true;
    if (source) source->Play();
    if (_spawnBehaviour) _spawnBehaviour->OnSoundPlay(source);
}

void SoundFacadePooledElement::Complete() {
    // The caller's callback may play into a full pool; this element is no candidate then.
    _isCompleting = true;
    // A callback may destroy this element, so self is tested before members are touched again. The
    // flag is cleared last, after _onCompleted has run.
    platform::Ref<SoundFacadePooledElement> self(this);
    if (_onCompletedBespoke) _onCompletedBespoke(_soundEffectInfo);
    if (self && _onCompleted) _onCompleted(this);
    if (self) _isCompleting = false;
}

void SoundFacadePooledElement::LateUpdateElement() {
    if (platform::Transform* target = _trackableTransform.get())
        transform()->position(target->position());
}

void SoundFacadePooledElement::Stop() {
    if (platform::AudioSource* source = _audioSource.get()) source->Stop();
    _startTime = -1.0f;
}

// _onCompleted is not run, because the element stays in the pool's in-use list for the next sound;
// LoadAudio then replaces it.
void SoundFacadePooledElement::OnHijack() {
    if (platform::AudioSource* source = _audioSource.get()) source->Stop();
    _onCompletedBespoke = nullptr;
    _startedPlaying = false;
}

VEMLAK_REGISTER_TYPE(SoundFacadePooledElement, "SoundFacadePooledElement",
                     "SoundFacadePooledElement") {
    type.Base<platform::Behaviour>();
}
