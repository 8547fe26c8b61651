/*
 * Plays music and sound effects for the game and keeps the mixer levels of its channels.
 * Initialise publishes the instance, builds the two pools, the music tracks and the lookups, and
 * loads stored levels; until it has run, Update does nothing. Music alternates between two looping
 * sources whose mixer parameters are cross-faded in Update. Effects take an element from the
 * one-shot or looping pool through PlaySFX, and a completion callback returns it to that pool. The
 * listener copies a followed transform in LateUpdate and again at the end of the frame.
 */
#include "app/SoundFacade.h"

#include <fmt/format.h>

#include <cmath>

#include "app/Easing.h"
#include "app/SoundSpawnBehaviourBase.h"
#include "foundation/ExtensionsEnsureComponent.h"
#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/io/KeyValueStore.h"

namespace {

using platform::Ref;
using Channel = SoundFacade::eVolumeChannels;

// Kept apart from the facade object, so a transform to follow can be named before a facade exists.
struct Statics {
    Ref<SoundFacade> instance;
    Ref<platform::Transform> listenerFollow;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

// The channels that get a volume record and are loaded and saved. A new channel must be added here
// and in GetMizerGroupNameFromChannelType.
constexpr Channel kChannels[] = {Channel::MASTER, Channel::MUSIC_MASTER, Channel::SFX_MASTER,
                                 Channel::SFX_GUI, Channel::SFX_GAME};

// Fades of no length, of negative length or of no number at all end before they begin.
bool IsInstant(float seconds) {
    // The negated form is what catches NaN, for which a plain seconds <= 0 would be false.
    // Durations that pass are above zero, so the fades can divide by them.
    return !(seconds > 0.0f);
}

// The fades use it on decibels: from -40 to 0 at t = 0.25 gives -30.
float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// The key ends in the enumerator's number, so renumbering the channels would attach stored
// settings to the wrong ones.
std::string Key(const char* prefix, Channel channel) {
    return prefix + std::to_string(static_cast<int>(channel));
}

}  // namespace

// ---------------------------------------------------------------- channels

SoundFacade::MixerGroupVolume::MixerGroupVolume()
    : _muteRequests(BooleanStateRequests::DSetState([this](bool state) { _requestedMute = state; }),
                    BooleanStateRequests::DGetState([this] { return _requestedMute; }), false,
                    BooleanStateRequests::ERequestField::SOURCE) {}

void SoundFacade::MixerGroupVolume::RequestMute(bool wantMute,
                                                const BooleanStateRequests::Source& requester,
                                                int priority) {
    // The outcome comes back through the setter given in the constructor, which writes
    // _requestedMute. That setter holds this object's address, so the object must stay where it
    // was built.
    _muteRequests.RequestState(wantMute, requester, priority, true);
}

SoundFacade* SoundFacade::_pInstance() {
    return S().instance.get();
}

bool SoundFacade::_pExists() {
    return S().instance.alive();
}

platform::Ref<platform::Transform>& SoundFacade::_audioListenerFollowTransform() {
    return S().listenerFollow;
}

platform::Transform* SoundFacade::_pAudioListenerFollowTransform() {
    return S().listenerFollow.get();
}

// Needs no instance. With a null target CopyListenerFollow does nothing and the listener stays
// where it is.
void SoundFacade::MakeAudioListenerTrackTransform(platform::Transform* followTarget) {
    S().listenerFollow = platform::Ref(followTarget);
}

float SoundFacade::_pRealTime() {
    return platform::Time::realtimeSinceStartup();
}

// Null until OnCreated has filled the map, and for a channel missing from kChannels.
SoundFacade::MixerGroupVolume* SoundFacade::VolumeOf(eVolumeChannels channel) {
    auto it = _volumes.find(channel);
    return it == _volumes.end() ? nullptr : it->second.get();
}

// Gives the name of the mixer parameter that holds the channel's level, which ApplyChannelVolume
// hands to SetFloat.
std::string SoundFacade::GetMizerGroupNameFromChannelType(eVolumeChannels type) {
    switch (type) {
        case eVolumeChannels::MASTER:
            return MIXER_PARAM_VOL_MASTER;
        case eVolumeChannels::MUSIC_MASTER:
            return MIXER_PARAM_VOL_MUSIC_MASTER;
        case eVolumeChannels::SFX_MASTER:
            return MIXER_PARAM_VOL_SFX_MASTER;
        case eVolumeChannels::SFX_GUI:
            return MIXER_PARAM_VOL_SFX_GUI;
        case eVolumeChannels::SFX_GAME:
            return MIXER_PARAM_VOL_SFX_GAME;
        default:
            return "";
    }
}

// Amplitude to decibels: 1 gives 0, 0.5 about -6 and 0.1 gives -20. The scalar must be above zero,
// as the logarithm of 0 is minus infinity.
float SoundFacade::ConvertLinearScalarToLogarithmicValue(float scalar) {
    return 20.0f * std::log10(scalar);
}

// Turns a channel's stored state into its mixer level; the setters below call it after each
// change. A muted channel gets VOLUME_DB_MIN while _volume stays as it was, so an unmute brings
// the old level back.
void SoundFacade::ApplyChannelVolume(eVolumeChannels channel) {
    MixerGroupVolume* v = VolumeOf(channel);
    if (!v || !_mixerProject) return;
    const float db =
        v->_pMute() ? VOLUME_DB_MIN : ConvertLinearScalarToLogarithmicValue(v->_volume);
    _mixerProject->SetFloat(GetMizerGroupNameFromChannelType(channel), db);
}

void SoundFacade::SetVolumeLevel(eVolumeChannels channel, float volume) {
    SoundFacade* f = _pInstance();
    // A non-finite volume is refused here because clamp would let NaN through to the mixer.
    if (!f || !f->_mixerProject || !std::isfinite(volume)) return;
    MixerGroupVolume* v = f->VolumeOf(channel);
    if (!v) return;
    v->_volume = std::clamp(volume, VOLUME_SCALAR_MIN, VOLUME_SCALAR_MAX);
    f->ApplyChannelVolume(channel);
}

// Returns the stored linear volume, which a mute does not change, or 0 without a facade, a mixer
// or a record for the channel.
float SoundFacade::GetVolumeLevel(eVolumeChannels channel) {
    SoundFacade* f = _pInstance();
    if (!f || !f->_mixerProject) return 0.0f;
    MixerGroupVolume* v = f->VolumeOf(channel);
    return v ? v->_volume : 0.0f;
}

// Mutes on behalf of a requester. The player's own choice is kept apart in _userMute, which this
// does not touch.
void SoundFacade::RequestMuteChannel(eVolumeChannels channel, bool mute,
                                     const BooleanStateRequests::Source& requester, int priority) {
    SoundFacade* f = _pInstance();
    if (!f || !f->_mixerProject) return;
    MixerGroupVolume* v = f->VolumeOf(channel);
    if (!v) return;
    // The request has to be made first, because ApplyChannelVolume reads the mute state that
    // results from it.
    v->RequestMute(mute, requester, priority);
    f->ApplyChannelVolume(channel);
}

void SoundFacade::UserMuteChannel(eVolumeChannels channel, bool mute) {
    SoundFacade* f = _pInstance();
    if (!f || !f->_mixerProject) return;
    MixerGroupVolume* v = f->VolumeOf(channel);
    if (!v) return;
    // This is the flag SaveData stores; mutes asked for through RequestMuteChannel are not saved.
    v->_userMute = mute;
    f->ApplyChannelVolume(channel);
}

bool SoundFacade::IsChannelMutedByUser(eVolumeChannels channel) {
    SoundFacade* f = _pInstance();
    if (!f || !f->_mixerProject) return false;
    MixerGroupVolume* v = f->VolumeOf(channel);
    return v && v->_userMute;
}

void SoundFacade::SetMixer(const char* parameter, float decibels) {
    if (platform::AudioMixer* mixer = _mixerProject.get()) mixer->SetFloat(parameter, decibels);
}

// Gives 0 dB when no mixer is assigned; the fades take the result as their starting level.
float SoundFacade::GetMixer(const char* parameter) const {
    float value = 0.0f;
    if (platform::AudioMixer* mixer = _mixerProject.get()) mixer->GetFloat(parameter, value);
    return value;
}

// ---------------------------------------------------------------- life cycle

SoundFacade::~SoundFacade() {
    // Covers a facade destroyed with the hook still in place, when the event would otherwise go on
    // calling a method of a dead object. The delegate is built from the same object and method as
    // the one that was added.
    if (_sceneHooked)
        platform::SceneManager::activeSceneChanged().Remove(
            platform::Delegate<void(platform::Scene, platform::Scene)>(
                this, &SoundFacade::OnActiveSceneChanged));
}

void SoundFacade::OnCreated() {
    InitialisationObject::OnCreated();
    // The records exist before Initialise, so LoadData finds one for each channel. They are held
    // by pointer because their mute callbacks capture their address.
    for (Channel channel : kChannels) _volumes[channel] = std::make_unique<MixerGroupVolume>();
    // The music sources and the listener are children of this object, so they outlive a scene
    // change with it.
    platform::Object::DontDestroyOnLoad(gameObject());
    StartCoroutine(FollowListener());
}

void SoundFacade::OnRemoved() {
    InitialisationObject::OnRemoved();
    DropSceneChangeHook();
    // Changing a channel does not write to the store by itself; the levels are saved here, as the
    // facade goes away.
    if (_saveLevels) SaveData();
}

void SoundFacade::startInitialising() {
    // Turns away a call made while Initialise is still running. The work is synchronous, so the
    // outer call returns with the state at FINISHED.
    if (_currentState == InitialisationState::INITIALISING) return;
    _currentState = InitialisationState::INITIALISING;
    Initialise();
    _currentState = InitialisationState::FINISHED;
}

// Builds one of the two music tracks as a child object: not placed in space, looping until
// stopped, and sent to a mixer group of its own so that the two tracks can be faded independently.
platform::AudioSource* SoundFacade::CreateMusicSource(const char* name,
                                                      platform::AudioMixerGroup* output) {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->transform()->SetParent(transform(), false);
    auto* source = go->AddComponent<platform::AudioSource>();
    source->spatialBlend(0.0f);
    source->loop(true);
    source->outputAudioMixerGroup(output);
    return source;
}

void SoundFacade::Initialise() {
    platform::Debug::Log("Initialising Sound Facade");
    // Must come before LoadData, whose SetVolumeLevel and UserMuteChannel are static and reach the
    // facade through this instance.
    S().instance = platform::Ref(this);
    // Done before the effect lookup is filled, since PlaySFX asks for spawn behaviours by name.
    SoundSpawnBehaviourRegistrar::Register();
    _oneShotPool = std::make_unique<SoundFacadePool>(_oneShotPoolSize, "OneShot");
    _loopingPool = std::make_unique<SoundFacadePool>(_loopingPoolSize, "Looping");
    _asMusic1 = platform::Ref(CreateMusicSource("Music1", _mixerGroupMusicTrack1.get()));
    _asMusic2 = platform::Ref(CreateMusicSource("Music2", _mixerGroupMusicTrack2.get()));

    // A child named "Listener" is used if there is one; otherwise one is created at the facade's
    // own position. Either way it ends up with an AudioListener component.
    platform::Transform* listener = transform()->Find("Listener");
    if (!listener) {
        platform::GameObject* go = platform::GameObject::Create("Listener");
        go->transform()->SetParent(transform(), false);
        listener = go->transform();
    }
    _listener =
        platform::Ref(Extensions::EnsureComponent<platform::AudioListener>(listener->gameObject()));

    // Reported without stopping: the sources above have already been created with whatever group
    // was set.
    if (!_mixerGroupMusicTrack1)
        platform::Debug::LogError("mixerMusicTrack1 has not been set on SoundFacade", this);
    if (!_mixerGroupMusicTrack2)
        platform::Debug::LogError("mixerMusicTrack2 has not been set on SoundFacade", this);

    // Empty entries are skipped, and where two groups share a name the later one replaces the
    // earlier. The same holds for the effects.
    for (const auto& music : _music)
        if (music) _musicLookup[music->musicGroupName] = music;
    for (const auto& sfx : _soundEffectGroups)
        if (sfx) _sfxLookup[sfx->soundGroupName] = sfx;

    // Both tracks start at the minimum, so the first cross-fade rises from there.
    SetMixer(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MIN);
    SetMixer(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MIN);
    if (_saveLevels) LoadData();
    // Set last, because it lets Update run and SaveData write, and neither may work on a
    // half-built facade.
    _initialised = true;
}

void SoundFacade::LoadData() {
    if (!_saveLevels) return;
    platform::KeyValueStore& store = platform::KeyValueStore::Device();
    for (Channel channel : kChannels) {
        MixerGroupVolume* v = VolumeOf(channel);
        if (!v) continue;
        const std::string muteKey = Key(PREFS_KEY_PREFIX_MUTE, channel);
        // Without a stored key the default stays. A stored mute counts when it is above 0, which
        // fits the 1 or 0 that SaveData writes.
        if (store.HasKey(muteKey)) UserMuteChannel(channel, store.GetInt(muteKey, 0) > 0);
        const std::string levelKey = Key(PREFS_KEY_PREFIX_VOLUME, channel);
        // A stored level that is not a finite number (or not a float) leaves the level alone.
        if (store.HasKey(levelKey)) SetVolumeLevel(channel, store.GetFloat(levelKey, v->_volume));
    }
}

void SoundFacade::SaveData() {
    // Levels that were never loaded are the defaults, not the player's: writing them would
    // overwrite what was stored.
    if (!_saveLevels || !_initialised) return;
    platform::KeyValueStore& store = platform::KeyValueStore::Device();
    for (Channel channel : kChannels) {
        MixerGroupVolume* v = VolumeOf(channel);
        if (!v) continue;
        // The linear volume is stored even while the channel is muted, so a later run can unmute
        // to the same level.
        store.SetFloat(Key(PREFS_KEY_PREFIX_VOLUME, channel), v->_volume);
        store.SetInt(Key(PREFS_KEY_PREFIX_MUTE, channel), v->_userMute ? 1 : 0);
    }
}

// ---------------------------------------------------------------- frame

void SoundFacade::Update() {
    if (!_initialised) return;
    // Both fades measure unscaled time, so they go on while the game's time is slowed or paused.
    if (_isMusicFading) UpdateMusicFade();
    if (_isGameSfxFading) UpdateGameSfxFade();
    if (_oneShotPool) _oneShotPool->UpdateUsedElements();
    if (_loopingPool) _loopingPool->UpdateUsedElements();
    // The flag works as a one-time switch: it prints the one-shot pool's report and clears itself.
    if (_debugReportPoolStatus && _oneShotPool) {
        platform::Debug::Log(_oneShotPool->ReportPools());
        _debugReportPoolStatus = false;
    }
}

void SoundFacade::LateUpdate() {
    if (_oneShotPool) _oneShotPool->LateUpdateUsedElements();
    if (_loopingPool) _loopingPool->LateUpdateUsedElements();
    // Copied this late in the frame so that movement made during Update is already included.
    CopyListenerFollow();
}

void SoundFacade::CopyListenerFollow() {
    platform::Transform* follow = S().listenerFollow.get();
    platform::AudioListener* listener = _listener.get();
    // Without a transform to follow the listener keeps its last position and rotation.
    if (!follow || !listener) return;
    listener->transform()->SetPositionAndRotation(follow->position(), follow->rotation());
}

// Repeats the copy at the end of each frame, which picks up a target moved after this LateUpdate.
// The loop has no end of its own; OnCreated starts it.
platform::Routine SoundFacade::FollowListener() {
    while (true) {
        co_await platform::WaitForEndOfFrame{};
        CopyListenerFollow();
    }
}

// ---------------------------------------------------------------- music

void SoundFacade::PlayMusic(const std::string& soundGroupID, float crossFadeTime,
                            bool allowRetrigger) {
    auto it = _musicLookup.find(soundGroupID);
    if (it == _musicLookup.end()) {
        platform::Debug::LogError("No Music with Group ID Key: " + soundGroupID, this);
        return;
    }
    const std::shared_ptr<SoundFacadeMusicInfo>& group = it->second;
    // Asking again for the current group does nothing unless a retrigger is allowed, so callers
    // may repeat a request without restarting the track.
    if (group == _currentMusicGroup && !allowRetrigger) return;
    _currentMusicGroup = group;
    platform::AudioClip* clip = group->GetClip();
    platform::AudioSource* track1 = _asMusic1.get();
    platform::AudioSource* track2 = _asMusic2.get();
    // The new clip goes to the track not in use: TRACK1 hands over to track 2, while TRACK2 and
    // NONE both lead to track 1.
    const bool toTrack2 = _currentMusicState == eMusicState::TRACK1;
    platform::AudioSource* incoming = toTrack2 ? track2 : track1;
    platform::AudioSource* outgoing = toTrack2 ? track1 : track2;

    // Without a fade the old track is silenced and stopped, and both mixer parameters jump to
    // their end values before the new clip plays, so it is heard at full level from its start.
    if (IsInstant(crossFadeTime)) {
        if (incoming) {
            incoming->clip(clip);
            incoming->volume(group->volume);
        }
        if (outgoing) {
            outgoing->volume(0.0f);
            outgoing->Stop();
        }
        SetMixer(toTrack2 ? MIXER_PARAM_VOL_MUSIC1 : MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MIN);
        SetMixer(toTrack2 ? MIXER_PARAM_VOL_MUSIC2 : MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MAX);
        if (incoming) {
            incoming->panStereo(group->pan);
            incoming->Play();
        }
        _currentMusicState = toTrack2 ? eMusicState::TRACK2 : eMusicState::TRACK1;
        return;
    }

    // The fade starts from the levels the mixer has now, so one begun in the middle of another
    // moves on from there without a jump in level.
    _music1FadeStartDB = GetMixer(MIXER_PARAM_VOL_MUSIC1);
    _music2FadeStartDB = GetMixer(MIXER_PARAM_VOL_MUSIC2);
    _musicFadeStartTime = platform::Time::unscaledTime();
    _musicFadeDuration = crossFadeTime;
    _currentMusicState = toTrack2 ? eMusicState::TRACK2 : eMusicState::TRACK1;
    if (incoming) {
        incoming->clip(clip);
        incoming->panStereo(group->pan);
        incoming->volume(group->volume);
        incoming->Play();
    }
    // From here UpdateMusicFade moves the levels frame by frame; the outgoing track keeps playing
    // until the fade has ended.
    _isMusicFading = true;
}

void SoundFacade::FadeMusicOut(float fadeTime) {
    if (IsInstant(fadeTime)) {
        for (platform::AudioSource* track : {_asMusic1.get(), _asMusic2.get()}) {
            if (!track) continue;
            track->volume(0.0f);
            track->Stop();
        }
        SetMixer(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MIN);
        SetMixer(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MIN);
        // With the group forgotten, the same music can be asked for again without allowRetrigger.
        _currentMusicGroup.reset();
        _currentMusicState = eMusicState::NONE;
        return;
    }
    // NONE makes UpdateMusicFade lower both tracks, and makes the next PlayMusic start on track 1.
    _currentMusicState = eMusicState::NONE;
    _music1FadeStartDB = GetMixer(MIXER_PARAM_VOL_MUSIC1);
    _music2FadeStartDB = GetMixer(MIXER_PARAM_VOL_MUSIC2);
    _musicFadeStartTime = platform::Time::unscaledTime();
    _musicFadeDuration = fadeTime;
    _isMusicFading = true;
}

void SoundFacade::UpdateMusicFade() {
    const float t = platform::Time::unscaledTime() - _musicFadeStartTime;
    const float d = _musicFadeDuration;
    // The division needs a duration above zero, which the IsInstant tests in PlayMusic and
    // FadeMusicOut ensure.
    if (t / d < 1.0f) {
        // The rising track uses the ease-out curve and the falling one the ease-in curve, so the
        // new music comes up early while the old holds on before it drops. With the usual circular
        // curves, halfway gives about 0.87 and 0.13.
        const float in = Easing::Ease(Easing::EaseType::EaseOutCircle, t, d, 0.0f, 1.0f);
        const float out = Easing::Ease(Easing::EaseType::EaseInCircle, t, d, 0.0f, 1.0f);
        switch (_currentMusicState) {
            case eMusicState::TRACK1:
                SetMixer(MIXER_PARAM_VOL_MUSIC1, Lerp(_music1FadeStartDB, VOLUME_DB_MAX, in));
                SetMixer(MIXER_PARAM_VOL_MUSIC2, Lerp(_music2FadeStartDB, VOLUME_DB_MIN, out));
                break;
            case eMusicState::TRACK2:
                SetMixer(MIXER_PARAM_VOL_MUSIC1, Lerp(_music1FadeStartDB, VOLUME_DB_MIN, out));
                SetMixer(MIXER_PARAM_VOL_MUSIC2, Lerp(_music2FadeStartDB, VOLUME_DB_MAX, in));
                break;
            case eMusicState::NONE:
                // Both fall on the same curve, each from its own starting level, so a track
                // already at the minimum stays there.
                SetMixer(MIXER_PARAM_VOL_MUSIC1, Lerp(_music1FadeStartDB, VOLUME_DB_MIN, out));
                SetMixer(MIXER_PARAM_VOL_MUSIC2, Lerp(_music2FadeStartDB, VOLUME_DB_MIN, out));
                break;
        }
        return;
    }
    // The frame that passes the end skips the curve, so the exact end levels are written here. A
    // track is stopped only after its level has reached the minimum, so the stop is not heard as a
    // cut.
    _isMusicFading = false;
    switch (_currentMusicState) {
        case eMusicState::TRACK1:
            SetMixer(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MIN);
            SetMixer(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MAX);
            if (_asMusic2) _asMusic2->Stop();
            break;
        case eMusicState::TRACK2:
            SetMixer(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MIN);
            SetMixer(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MAX);
            if (_asMusic1) _asMusic1->Stop();
            break;
        case eMusicState::NONE:
            SetMixer(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MIN);
            SetMixer(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MIN);
            if (_asMusic1) _asMusic1->Stop();
            if (_asMusic2) _asMusic2->Stop();
            // The group is let go once both tracks have stopped, as in the instant branch of
            // FadeMusicOut.
            _currentMusicGroup.reset();
            break;
    }
}

// ---------------------------------------------------------------- game effects fade

void SoundFacade::FadeGameSFXOut(float fadeTime, bool resetFadeOnActiveSceneChange) {
    // An earlier hook goes first, so repeated calls do not add the handler twice, and a call
    // without the reset cancels one asked for before.
    DropSceneChangeHook();
    if (IsInstant(fadeTime)) {
        SetMixer(MIXER_PARAM_VOL_SFX_GAME, VOLUME_DB_MIN);
    } else {
        _isGameSfxFading = true;
        _gameSfxFadeStartTime = platform::Time::unscaledTime();
        _gameSfxFadeDuration = fadeTime;
        // The fade begins at the parameter's current level, which the SFX_GAME channel's volume
        // may already have lowered.
        _gameSfxFadeStartDB = GetMixer(MIXER_PARAM_VOL_SFX_GAME);
    }
    // Applies to an instant fade as well, so effects silenced at once also come back when the
    // active scene changes.
    if (resetFadeOnActiveSceneChange) {
        platform::SceneManager::activeSceneChanged().Add(
            platform::Delegate<void(platform::Scene, platform::Scene)>(
                this, &SoundFacade::OnActiveSceneChanged));
        _sceneHooked = true;
    }
}

void SoundFacade::UpdateGameSfxFade() {
    const float t = platform::Time::unscaledTime() - _gameSfxFadeStartTime;
    const float d = _gameSfxFadeDuration;
    if (t / d < 1.0f) {
        SetMixer(MIXER_PARAM_VOL_SFX_GAME,
                 Lerp(_gameSfxFadeStartDB, VOLUME_DB_MIN,
                      Easing::Ease(Easing::EaseType::EaseInCircle, t, d, 0.0f, 1.0f)));
        return;
    }
    // The level stays at the minimum after the fade until something sets it again, as
    // ResetGameSFXFade does.
    SetMixer(MIXER_PARAM_VOL_SFX_GAME, VOLUME_DB_MIN);
    _isGameSfxFading = false;
}

void SoundFacade::ResetGameSFXFade() {
    DropSceneChangeHook();
    // Ends a running fade; with the flag still set, the next Update would pull the level down
    // again.
    _isGameSfxFading = false;
    SetMixer(MIXER_PARAM_VOL_SFX_GAME, VOLUME_DB_MAX);
}

// Which scenes are involved does not matter. The reset also drops the hook, so each hook serves a
// single scene change.
void SoundFacade::OnActiveSceneChanged(platform::Scene, platform::Scene) {
    ResetGameSFXFade();
}

// The flag mirrors whether the handler is in the event, so a call without a hook does nothing.
void SoundFacade::DropSceneChangeHook() {
    if (!_sceneHooked) return;
    platform::SceneManager::activeSceneChanged().Remove(
        platform::Delegate<void(platform::Scene, platform::Scene)>(
            this, &SoundFacade::OnActiveSceneChanged));
    _sceneHooked = false;
}

// ---------------------------------------------------------------- effects

platform::AudioSource* SoundFacade::PlaySFX(Path path, const std::string& soundGroupID,
                                            const platform::Vector3& position,
                                            platform::Transform* followTarget, float delay,
                                            DOnSoundCompleted onComplete,
                                            std::optional<std::string> tagName,
                                            const std::string& spawnBehaviour) {
    // All the public effect calls end up here: it finds the group, the spawn behaviour and the
    // pool, picks an element and has it load the sound. Null is returned when no group, pool or
    // element is found.
    auto it = _sfxLookup.find(soundGroupID);
    if (it == _sfxLookup.end()) {
        platform::Debug::LogError("No SFX with Group ID Key: " + soundGroupID, this);
        return nullptr;
    }
    const std::shared_ptr<SoundFacadeSoundEffectInfo>& group = it->second;
    std::shared_ptr<SoundSpawnBehaviourBase> behaviour =
        SoundSpawnBehaviourBase::Get(spawnBehaviour);
    SoundFacadePool* pool = path == Path::OneShot ? _oneShotPool.get() : _loopingPool.get();
    if (!pool) return nullptr;

    SoundFacadePooledElement* element = nullptr;
    bool modified = false;
    bool known = true;
    // The behaviour decides between a free element and one that already belongs to this group;
    // modified tells LoadAudio which of the two it got.
    switch (behaviour->_pCreationBehaviour()) {
        case SoundSpawnBehaviourBase::CREATION_BEHAVIOUR::CREATE_NEW:
            element = pool->GetFreeElement(group->poolPriority);
            break;
        case SoundSpawnBehaviourBase::CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST:
            element = pool->GetExistingElementByGroupName(group->soundGroupName);
            // True only if an element of the group was found, so a first request creates a sound
            // and a later one changes it.
            modified = element != nullptr;
            if (!element) element = pool->GetFreeElement(group->poolPriority);
            break;
        case SoundSpawnBehaviourBase::CREATION_BEHAVIOUR::ALWAYS_MODIFY:
            element = pool->GetExistingElementByGroupName(group->soundGroupName);
            // This case never takes a free element: when the group has none in the pool, the null
            // check below ends the call.
            modified = true;
            break;
        default:
            known = false;
            break;
    }
    if (!known) return nullptr;
    if (!element) {
        // Finding no element is reported for loops only; a one-shot is dropped without a message.
        if (path == Path::Looping) platform::Debug::LogError("No free elements!", this);
        return nullptr;
    }
    // The element hands itself back through this callback, so it must lead to the pool the element
    // was taken from.
    SoundFacadePooledElement::DOnCompleted completed =
        path == Path::OneShot
            ? SoundFacadePooledElement::DOnCompleted(this, &SoundFacade::OnOneShotSFXCompleted)
            : SoundFacadePooledElement::DOnCompleted(this, &SoundFacade::OnLoopingSFXCompleted);
    return element->LoadAudio(group, delay, completed, std::move(onComplete), std::move(tagName),
                              behaviour, position, followTarget, modified, path == Path::Looping);
}

platform::AudioSource* SoundFacade::PlayOneShotSFX(const std::string& id, float delay,
                                                   DOnSoundCompleted onComplete,
                                                   std::optional<std::string> tagName,
                                                   const std::string& spawnBehaviour) {
    // With no place given, the sound gets the origin and no transform to follow.
    return PlaySFX(Path::OneShot, id, platform::Vector3::zero(), nullptr, delay,
                   std::move(onComplete), std::move(tagName), spawnBehaviour);
}

platform::AudioSource* SoundFacade::PlayOneShotSFX(const std::string& id,
                                                   const platform::Vector3& position, float delay,
                                                   DOnSoundCompleted onComplete,
                                                   std::optional<std::string> tagName,
                                                   const std::string& spawnBehaviour) {
    return PlaySFX(Path::OneShot, id, position, nullptr, delay, std::move(onComplete),
                   std::move(tagName), spawnBehaviour);
}

platform::AudioSource* SoundFacade::PlayOneShotSFX(const std::string& id,
                                                   platform::Transform* followTarget, float delay,
                                                   DOnSoundCompleted onComplete,
                                                   std::optional<std::string> tagName,
                                                   const std::string& spawnBehaviour) {
    // The position is passed as zero here, since the place is given by the transform to follow.
    return PlaySFX(Path::OneShot, id, platform::Vector3::zero(), followTarget, delay,
                   std::move(onComplete), std::move(tagName), spawnBehaviour);
}

platform::AudioSource* SoundFacade::PlayLoopingSFX(const std::string& id, float delay,
                                                   DOnSoundCompleted onComplete,
                                                   std::optional<std::string> tagName,
                                                   const std::string& spawnBehaviour) {
    // The looping calls differ from the one-shot ones in the path alone, which selects the pool,
    // the completion handler and the error when no element is found.
    return PlaySFX(Path::Looping, id, platform::Vector3::zero(), nullptr, delay,
                   std::move(onComplete), std::move(tagName), spawnBehaviour);
}

platform::AudioSource* SoundFacade::PlayLoopingSFX(const std::string& id,
                                                   const platform::Vector3& position, float delay,
                                                   DOnSoundCompleted onComplete,
                                                   std::optional<std::string> tagName,
                                                   const std::string& spawnBehaviour) {
    return PlaySFX(Path::Looping, id, position, nullptr, delay, std::move(onComplete),
                   std::move(tagName), spawnBehaviour);
}

platform::AudioSource* SoundFacade::PlayLoopingSFX(const std::string& id,
                                                   platform::Transform* followTarget, float delay,
                                                   DOnSoundCompleted onComplete,
                                                   std::optional<std::string> tagName,
                                                   const std::string& spawnBehaviour) {
    return PlaySFX(Path::Looping, id, platform::Vector3::zero(), followTarget, delay,
                   std::move(onComplete), std::move(tagName), spawnBehaviour);
}

void SoundFacade::OnOneShotSFXCompleted(SoundFacadePooledElement* elem) {
    if (_oneShotPool) _oneShotPool->ReturnToPool(elem);
}

void SoundFacade::OnLoopingSFXCompleted(SoundFacadePooledElement* elem) {
    if (_loopingPool) _loopingPool->ReturnToPool(elem);
}

// ---------------------------------------------------------------- stops and queries

void SoundFacade::StopAllLoopingAudio() {
    // This and the other stop calls reach the looping pool only; one-shots are left to play out.
    if (_loopingPool) _loopingPool->StopAll();
}

void SoundFacade::StopAllLoopingAudioByGroupName(const std::string& soundGroupID) {
    if (_loopingPool) _loopingPool->StopAllByGroupName(soundGroupID);
}

void SoundFacade::StopAllLoopingAudioByClipName(const std::string& clipName) {
    if (_loopingPool) _loopingPool->StopAllByClipName(clipName);
}

void SoundFacade::StopAllLoopingAudioByTag(const std::optional<std::string>& tagName) {
    if (_loopingPool) _loopingPool->StopAllByTag(tagName);
}

void SoundFacade::StopAllLoopingAudioByTrackedTransform(platform::Transform* followTarget) {
    if (_loopingPool) _loopingPool->StopAllByTransform(followTarget);
}

void SoundFacade::StopLoopingAudioByAudioSource(platform::AudioSource* source) {
    if (!source) return;
    // A source that belongs to an active looping element is stopped through that element, which
    // manages it. Any other source, such as a one-shot's, is stopped directly.
    if (SoundFacadePooledElement* owner =
            _loopingPool ? _loopingPool->FindActiveAudioElementBySource(source) : nullptr)
        owner->Stop();
    else
        source->Stop();
}

platform::AudioSource* SoundFacade::GetPlayingAudioSourceByTag(
    const std::optional<std::string>& tagName) {
    // One-shots are searched first, so a one-shot is returned when both pools have a match.
    platform::AudioSource* found =
        _oneShotPool ? _oneShotPool->FindActiveAudioSourceByTag(tagName) : nullptr;
    if (!found && _loopingPool) found = _loopingPool->FindActiveAudioSourceByTag(tagName);
    return found;
}

platform::AudioSource* SoundFacade::GetPlayingAudioSourceByClipName(const std::string& clipName) {
    platform::AudioSource* found =
        _oneShotPool ? _oneShotPool->FindActiveAudioSource(clipName) : nullptr;
    // The looping pool is asked only if the one-shot pool had no such clip; null means neither has
    // one.
    if (!found && _loopingPool) found = _loopingPool->FindActiveAudioSource(clipName);
    return found;
}

void SoundFacade::GetAllPlayingAudioSourcesByTag(const std::optional<std::string>& tagName,
                                                 SourceList& list) {
    // Cleared whatever the pools hold, so sounds that ended long ago are never reported.
    list.clear();
    if (_oneShotPool) _oneShotPool->FindActiveAudioSourcesByTag(tagName, list, false);
    if (_loopingPool) _loopingPool->FindActiveAudioSourcesByTag(tagName, list, false);
}

void SoundFacade::GetAllPlayingAudioSourcesByClipName(const std::string& clipName,
                                                      SourceList& list) {
    // Emptied first here too, so the caller gets an empty list even when neither pool exists yet.
    list.clear();
    if (_oneShotPool) _oneShotPool->FindActiveAudioSources(clipName, list, false);
    if (_loopingPool) _loopingPool->FindActiveAudioSources(clipName, list, false);
}

// Binds the designer-set fields by string name. Running state, such as the fades, the lookups and
// the channel records, is not registered.
VEMLAK_REGISTER_TYPE(SoundFacade, "SoundFacade", "SoundFacade") {
    type.Base<InitialisationObject>()
        .Field("_saveLevels", &SoundFacade::_saveLevels)
        .Field("_mixerProject", &SoundFacade::_mixerProject)
        .Field("_mixerGroupMusicTrack1", &SoundFacade::_mixerGroupMusicTrack1)
        .Field("_mixerGroupMusicTrack2", &SoundFacade::_mixerGroupMusicTrack2)
        .Field("_oneShotPoolSize", &SoundFacade::_oneShotPoolSize)
        .Field("_loopingPoolSize", &SoundFacade::_loopingPoolSize)
        .Field("_music", &SoundFacade::_music)
        .Field("_soundEffectGroups", &SoundFacade::_soundEffectGroups)
        .Field("_debugReportPoolStatus", &SoundFacade::_debugReportPoolStatus);
}
