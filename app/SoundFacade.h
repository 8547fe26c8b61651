#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/InitialisationObject.h"
#include "app/SoundFacadeMusicInfo.h"
#include "app/SoundFacadePool.h"
#include "app/SoundFacadeSoundEffectInfo.h"
#include "foundation/BooleanStateRequests.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

// The app's audio service, held by a scene and started as a start-up job: until its job has
// run, _pExists is false and callers that check it play nothing. It owns five volume
// channels (exposed decibel parameters of the mixer, each with a level, a user mute and
// mute requests), two looping music tracks that cross-fade, the one-shot and looping pools
// of effect elements, the music and effect groups by key, and the audio listener, which can
// follow a transform. With _saveLevels the levels and user mutes are kept in the key-value
// store ("sfv_N", "sfm_N"), written when the facade is destroyed.
class SoundFacade : public InitialisationObject {
public:
    static constexpr float VOLUME_DB_MIN = -80.0f;
    static constexpr float VOLUME_DB_MAX = 0.0f;
    static constexpr float VOLUME_SCALAR_MIN = 0.0001f;
    static constexpr float VOLUME_SCALAR_MAX = 1.0f;
    static constexpr const char* MIXER_PARAM_VOL_MASTER = "MasterVolume";
    static constexpr const char* MIXER_PARAM_VOL_MUSIC_MASTER = "MusicMasterVolume";
    static constexpr const char* MIXER_PARAM_VOL_SFX_MASTER = "SFXMaster";
    static constexpr const char* MIXER_PARAM_VOL_SFX_GUI = "SFXGUIVolume";
    static constexpr const char* MIXER_PARAM_VOL_SFX_GAME = "SFXGameVolume";
    static constexpr const char* MIXER_PARAM_VOL_MUSIC1 = "Music1Volume";
    static constexpr const char* MIXER_PARAM_VOL_MUSIC2 = "Music2Volume";
    static constexpr const char* PREFS_KEY_PREFIX_VOLUME = "sfv_";
    static constexpr const char* PREFS_KEY_PREFIX_MUTE = "sfm_";
    static constexpr const char* SPAWN_BEHAVIOUR_BASE = "SoundSpawnBehaviourBase";

    enum class eVolumeChannels : std::int32_t {
        MASTER = 0,
        MUSIC_MASTER = 1,
        SFX_MASTER = 2,
        SFX_GUI = 3,
        SFX_GAME = 4,
        NUM_CHANNELS = 5,
    };

    enum class eMusicState : std::int32_t { NONE = 0, TRACK1 = 1, TRACK2 = 2 };

    // One channel: its linear level, the user's mute and the mute resolved from requests.
    class MixerGroupVolume {
    public:
        MixerGroupVolume();
        MixerGroupVolume(const MixerGroupVolume&) = delete;
        MixerGroupVolume& operator=(const MixerGroupVolume&) = delete;

        bool _pMute() const { return _requestedMute || _userMute; }
        // A true wantMute adds or updates the requester's request to mute; false removes it.
        void RequestMute(bool wantMute, const BooleanStateRequests::Source& requester,
                         int priority);

        bool _userMute = false;
        float _volume = 1.0f;
        bool _requestedMute = false;
        BooleanStateRequests _muteRequests;
    };

    using DOnSoundCompleted = SoundFacadePooledElement::DOnCompletedBespoke;
    using SourceList = SoundFacadePool::SourceList;

    SoundFacade() = default;
    ~SoundFacade() override;

    // Designer-set.
    bool _saveLevels = false;
    platform::Ref<platform::AudioMixer> _mixerProject;
    platform::Ref<platform::AudioMixerGroup> _mixerGroupMusicTrack1;
    platform::Ref<platform::AudioMixerGroup> _mixerGroupMusicTrack2;
    std::int32_t _oneShotPoolSize = 32;
    std::int32_t _loopingPoolSize = 16;
    std::vector<std::shared_ptr<SoundFacadeMusicInfo>> _music;
    std::vector<std::shared_ptr<SoundFacadeSoundEffectInfo>> _soundEffectGroups;
    bool _debugReportPoolStatus = false;

    static SoundFacade* _pInstance();
    static bool _pExists();
    // The transform the listener follows; none stops following. Written directly by the
    // game and by MakeAudioListenerFollowThisOnCreate.
    static platform::Ref<platform::Transform>& _audioListenerFollowTransform();
    static platform::Transform* _pAudioListenerFollowTransform();
    static void MakeAudioListenerTrackTransform(platform::Transform* followTarget);

    // Channels: nothing (0, false) while the facade does not exist or has no mixer. A level
    // is clamped into 0.0001..1; one that is not a finite number is ignored.
    static void SetVolumeLevel(eVolumeChannels channel, float volume);
    static float GetVolumeLevel(eVolumeChannels channel);
    static void RequestMuteChannel(eVolumeChannels channel, bool mute,
                                   const BooleanStateRequests::Source& requester, int priority);
    static void UserMuteChannel(eVolumeChannels channel, bool mute);
    static bool IsChannelMutedByUser(eVolumeChannels channel);
    // The channel's mixer parameter; empty for anything but the five channels.
    static std::string GetMizerGroupNameFromChannelType(eVolumeChannels type);
    // 20 log10(scalar).
    static float ConvertLinearScalarToLogarithmicValue(float scalar);

    // Unscaled seconds since start-up; pooled elements time delays with it.
    static float _pRealTime();

    // A fade time of 0 or less, or not a number, switches at once.
    void PlayMusic(const std::string& soundGroupID, float crossFadeTime = 0.0f,
                   bool allowRetrigger = false);
    void FadeMusicOut(float fadeTime);
    void FadeGameSFXOut(float fadeTime, bool resetFadeOnActiveSceneChange = true);
    void ResetGameSFXFade();

    // The source of the element that plays, or none.
    platform::AudioSource* PlayOneShotSFX(const std::string& soundGroupID, float delay = 0.0f,
                                          DOnSoundCompleted onComplete = nullptr,
                                          std::optional<std::string> tagName = std::nullopt,
                                          const std::string& spawnBehaviour = SPAWN_BEHAVIOUR_BASE);
    platform::AudioSource* PlayOneShotSFX(const std::string& soundGroupID,
                                          const platform::Vector3& position, float delay = 0.0f,
                                          DOnSoundCompleted onComplete = nullptr,
                                          std::optional<std::string> tagName = std::nullopt,
                                          const std::string& spawnBehaviour = SPAWN_BEHAVIOUR_BASE);
    platform::AudioSource* PlayOneShotSFX(const std::string& soundGroupID,
                                          platform::Transform* followTarget, float delay = 0.0f,
                                          DOnSoundCompleted onComplete = nullptr,
                                          std::optional<std::string> tagName = std::nullopt,
                                          const std::string& spawnBehaviour = SPAWN_BEHAVIOUR_BASE);
    platform::AudioSource* PlayLoopingSFX(const std::string& soundGroupID, float delay = 0.0f,
                                          DOnSoundCompleted onComplete = nullptr,
                                          std::optional<std::string> tagName = std::nullopt,
                                          const std::string& spawnBehaviour = SPAWN_BEHAVIOUR_BASE);
    platform::AudioSource* PlayLoopingSFX(const std::string& soundGroupID,
                                          const platform::Vector3& position, float delay = 0.0f,
                                          DOnSoundCompleted onComplete = nullptr,
                                          std::optional<std::string> tagName = std::nullopt,
                                          const std::string& spawnBehaviour = SPAWN_BEHAVIOUR_BASE);
    platform::AudioSource* PlayLoopingSFX(const std::string& soundGroupID,
                                          platform::Transform* followTarget, float delay = 0.0f,
                                          DOnSoundCompleted onComplete = nullptr,
                                          std::optional<std::string> tagName = std::nullopt,
                                          const std::string& spawnBehaviour = SPAWN_BEHAVIOUR_BASE);

    // Looping pool only. Each stops the matching elements; they complete at their next update,
    // one still waiting for its delay without ever playing.
    void StopAllLoopingAudio();
    void StopAllLoopingAudioByGroupName(const std::string& soundGroupID);
    void StopAllLoopingAudioByClipName(const std::string& clipName);
    void StopAllLoopingAudioByTag(const std::optional<std::string>& tagName);
    void StopAllLoopingAudioByTrackedTransform(platform::Transform* followTarget);
    // The looping element that owns the source is stopped as above; a source no element owns
    // is stopped directly.
    void StopLoopingAudioByAudioSource(platform::AudioSource* source);

    // Over the one-shot pool, then the looping pool.
    platform::AudioSource* GetPlayingAudioSourceByTag(const std::optional<std::string>& tagName);
    platform::AudioSource* GetPlayingAudioSourceByClipName(const std::string& clipName);
    // The list is cleared first, then filled from both pools.
    void GetAllPlayingAudioSourcesByTag(const std::optional<std::string>& tagName,
                                        SourceList& list);
    void GetAllPlayingAudioSourcesByClipName(const std::string& clipName, SourceList& list);

    // The elements' completion functions: back to their pool.
    void OnOneShotSFXCompleted(SoundFacadePooledElement* elem);
    void OnLoopingSFXCompleted(SoundFacadePooledElement* elem);

    // For tests and tools.
    eMusicState _pMusicState() const { return _currentMusicState; }
    bool _pIsMusicFading() const { return _isMusicFading; }
    bool _pIsGameSfxFading() const { return _isGameSfxFading; }
    platform::AudioSource* _pMusicSource(int track) const {
        return (track == 1 ? _asMusic1 : _asMusic2).get();
    }
    platform::AudioListener* _pListener() const { return _listener.get(); }
    SoundFacadePool* _pOneShotPool() const { return _oneShotPool.get(); }
    SoundFacadePool* _pLoopingPool() const { return _loopingPool.get(); }

protected:
    void OnCreated() override;
    void OnRemoved() override;
    void startInitialising() override;
    void Update() override;
    void LateUpdate() override;

private:
    enum class Path { OneShot, Looping };

    void Initialise();
    void LoadData();
    void SaveData();
    MixerGroupVolume* VolumeOf(eVolumeChannels channel);
    void ApplyChannelVolume(eVolumeChannels channel);
    void SetMixer(const char* parameter, float decibels);
    float GetMixer(const char* parameter) const;
    platform::AudioSource* CreateMusicSource(const char* name, platform::AudioMixerGroup* output);
    void UpdateMusicFade();
    void UpdateGameSfxFade();
    void OnActiveSceneChanged(platform::Scene previous, platform::Scene next);
    void DropSceneChangeHook();
    void CopyListenerFollow();
    platform::Routine FollowListener();
    platform::AudioSource* PlaySFX(Path path, const std::string& soundGroupID,
                                   const platform::Vector3& position,
                                   platform::Transform* followTarget, float delay,
                                   DOnSoundCompleted onComplete, std::optional<std::string> tagName,
                                   const std::string& spawnBehaviour);

    std::map<std::string, std::shared_ptr<SoundFacadeMusicInfo>> _musicLookup;
    std::map<std::string, std::shared_ptr<SoundFacadeSoundEffectInfo>> _sfxLookup;
    std::map<eVolumeChannels, std::unique_ptr<MixerGroupVolume>> _volumes;

    eMusicState _currentMusicState = eMusicState::NONE;
    std::shared_ptr<SoundFacadeMusicInfo> _currentMusicGroup;
    platform::Ref<platform::AudioSource> _asMusic1;
    platform::Ref<platform::AudioSource> _asMusic2;
    platform::Ref<platform::AudioListener> _listener;

    bool _isMusicFading = false;
    float _musicFadeStartTime = 0.0f;
    float _musicFadeDuration = 0.0f;
    float _music1FadeStartDB = 0.0f;
    float _music2FadeStartDB = 0.0f;

    bool _isGameSfxFading = false;
    float _gameSfxFadeStartTime = 0.0f;
    float _gameSfxFadeDuration = 0.0f;
    float _gameSfxFadeStartDB = 0.0f;
    bool _sceneHooked = false;

    bool _initialised = false;
    std::unique_ptr<SoundFacadePool> _oneShotPool;
    std::unique_ptr<SoundFacadePool> _loopingPool;
};
