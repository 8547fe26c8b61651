/*
 * Starts an engine on the shipped content and builds a configured sound facade in it, for tests
 * that play sounds or read mixer levels. SetUp resets the statics and starts the engine, which
 * also loads the mixer; MakeFacade relies on that mixer, so it has to come afterwards. The clips
 * are generated tones of known length, which lets tests count frames until a sound ends, while the
 * mixer and its groups come from the content.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/SoundFacade.h"
#include "app/SoundFacadeMusicInfo.h"
#include "app/SoundFacadeSoundEffectInfo.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "support/AudioTestSupport.h"
#include "support/EngineFixture.h"

// A sound facade on the shipped mixer, with test groups of tones made in code:
//   music "MUSIC" (two 2 s tones); effects "TONE" (440 Hz, 1 s), "SHORT" (0.05 s),
//   "HIGH" (0.05 s at pool priority 5) and "LOOP" (0.2 s, for the looping pool).
class SoundFacadeTest : public EngineTest {
protected:
    using Channel = SoundFacade::eVolumeChannels;

    void SetUp() override {
        StaticResets::ResetAll();
        Restart();
    }

    // A fresh engine on the shipped content, the store empty.
    void Restart() {
        // The facade is reached through static members, so they are cleared before the new engine
        // starts; otherwise a facade from the last run could seem to exist.
        StaticResets::ResetAll();
        platform::EngineOptions options;
        options.contentDir = audiotest::ShippedContent();
        StartEngine(options);
        mixer_ = platform::Resources::Load<platform::AudioMixer>("Audio/MainMixer").get();
    }

    // Makes a group of one clip. The key is the name the sound is later played by, and the
    // priority decides whether it may take over an element of a full pool.
    static std::shared_ptr<SoundFacadeSoundEffectInfo> Effect(const std::string& key,
                                                              platform::AudioClip* clip,
                                                              int priority = 0) {
        auto info = std::make_shared<SoundFacadeSoundEffectInfo>();
        info->soundGroupName = key;
        info->audioClips = {platform::Ref(clip)};
        info->mixer = platform::Resources::Load<platform::AudioMixerGroup>("Audio/Mixer/SFXGame");
        info->poolPriority = priority;
        return info;
    }

    // Made, configured, then started: its job has run when this returns.
    SoundFacade* MakeFacade(const std::function<void(SoundFacade&)>& configure = {}) {
        platform::GameObject* go = platform::GameObject::Create("SoundFacade");
        // Inactive until configured, so that the facade starts with its mixer, groups and pool
        // sizes in place.
        go->SetActive(false);
        SoundFacade* f = go->AddComponent<SoundFacade>();
        f->_mixerProject = platform::Ref(mixer_);
        f->_mixerGroupMusicTrack1 =
            platform::Resources::Load<platform::AudioMixerGroup>("Audio/Mixer/Music1");
        f->_mixerGroupMusicTrack2 =
            platform::Resources::Load<platform::AudioMixerGroup>("Audio/Mixer/Music2");
        auto music = std::make_shared<SoundFacadeMusicInfo>();
        music->musicGroupName = "MUSIC";
        music->audioClips = {platform::Ref(audiotest::MakeTone("MusicA", 330.0f, 2.0f)),
                             platform::Ref(audiotest::MakeTone("MusicB", 330.0f, 2.0f))};
        f->_music = {music};
        f->_soundEffectGroups = {Effect("TONE", audiotest::MakeTone("Tone", 440.0f, 1.0f)),
                                 Effect("SHORT", audiotest::MakeTone("Short", 440.0f, 0.05f)),
                                 Effect("HIGH", audiotest::MakeTone("High", 880.0f, 0.05f), 5),
                                 Effect("LOOP", audiotest::MakeTone("Loop", 220.0f, 0.2f))};
        // Runs after the defaults are set and before activation, so a test can override any of
        // them, such as the pool sizes.
        if (configure) configure(*f);
        go->SetActive(true);
        // Waits at most five frames for the facade to register itself. If it does not, the pointer
        // is returned all the same and the test's own checks have to show it.
        for (int i = 0; i < 5 && !SoundFacade::_pExists(); ++i) Frames();
        return f;
    }

    float Db(const char* parameter) const {
        // An unlikely starting value: if GetFloat leaves it untouched, the test sees 12345 and not
        // a plausible level.
        float value = 12345.0f;
        mixer_->GetFloat(parameter, value);
        return value;
    }

    platform::AudioMixer* mixer_ = nullptr;
};
