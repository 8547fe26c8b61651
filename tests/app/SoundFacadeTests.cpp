/*
 * Drives a sound facade through engine frames and judges it by mixer levels in decibels, source
 * states, log lines and, in places, captured audio. MakeFacade builds the facade, and its optional
 * callback changes fields before start-up acts on them. Volume and mute calls are static and work
 * on the facade that exists at that moment, so their order relative to MakeFacade matters.
 * Playback goes through the instance, which draws effects from a one-shot and a looping pool and
 * alternates music between two tracks. Fades advance as frames run, at 60 a second, so the tests
 * count frames to reach a given point in a fade.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/SoundFacade.h"
#include "app/SoundFacadeFixture.h"
#include "app/SoundSpawnBehaviourBase.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/io/KeyValueStore.h"

using namespace platform;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// A level becomes decibels as 20 * log10(level): 0.5 gives about -6.0206, 1 gives 0, and the
// smallest level, 0.0001, gives -80.
constexpr float kHalfDb = -6.0206f;

// Indexed by the channel's number, so the order must match the Channel enum: 1 is the music
// master, 2 the effects master and 4 the game effects.
const char* const kParams[] = {"MasterVolume", "MusicMasterVolume", "SFXMaster", "SFXGUIVolume",
                               "SFXGameVolume"};

TEST_F(SoundFacadeTest, StartUpBuildsItsObjectsAndSilencesBothTracks) {
    // Without a facade the static calls must not fail: the level reads as 0, nothing is muted, and
    // setting 0.5 leaves the mixer at 0 dB instead of -6 dB.
    EXPECT_EQ(SoundFacade::GetVolumeLevel(Channel::SFX_MASTER), 0.0f);
    EXPECT_FALSE(SoundFacade::IsChannelMutedByUser(Channel::SFX_MASTER));
    SoundFacade::SetVolumeLevel(Channel::SFX_MASTER, 0.5f);
    EXPECT_EQ(Db("SFXMaster"), 0.0f);

    SoundFacade* f = MakeFacade();
    ASSERT_TRUE(SoundFacade::_pExists());
    EXPECT_EQ(log_.Count("Initialising Sound Facade"), 1u);
    Transform* t = f->transform();
    // Pool children are numbered from 0, so the first and last names prove the default sizes of 32
    // and 16.
    for (const char* child : {"Music1", "Music2", "Listener", "OneShotSFXPool0", "OneShotSFXPool31",
                              "LoopingSFXPool0", "LoopingSFXPool15"})
        EXPECT_NE(t->Find(child), nullptr) << child;
    EXPECT_EQ(t->Find("OneShotSFXPool32"), nullptr);
    EXPECT_EQ(f->_pListener()->gameObject()->name(), "Listener");
    // Both tracks start at the -80 dB floor, so a track is inaudible until PlayMusic raises it.
    EXPECT_EQ(Db("Music1Volume"), -80.0f);
    EXPECT_EQ(Db("Music2Volume"), -80.0f);
    EXPECT_EQ(f->_pMusicState(), SoundFacade::eMusicState::NONE);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
    // One value past the last channel and one below the first: a number outside the range gives an
    // empty name, not a read beyond the table.
    EXPECT_EQ(SoundFacade::GetMizerGroupNameFromChannelType(Channel::NUM_CHANNELS), "");
    EXPECT_EQ(SoundFacade::GetMizerGroupNameFromChannelType(static_cast<Channel>(-1)), "");
}

TEST_F(SoundFacadeTest, TheBootSceneHoldsTheGamesMusicAndEffects) {
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    // The facade may need some frames after the load before it exists. The limit of five turns a
    // scene without one into a failed assertion instead of an endless loop.
    for (int i = 0; i < 5 && !SoundFacade::_pExists(); ++i) Frames();
    SoundFacade* f = SoundFacade::_pInstance();
    ASSERT_NE(f, nullptr);
    for (const char* key :
         {"TILE_UNLOCK", "PICKUP", "RESOURCE", "COIN_GAIN", "COIN_SPEND", "WHOOSH", "GRAB",
          "BIG_SPLASH", "HEAVY_PLACE", "CHEER", "EVIL_LAUGH", "Footsteps", "FootstepsGrassLeft",
          "FootstepsGrassRight", "EagleAttack", "HitGenericHigh", "HitGenericLow"}) {
        // The source comes back already playing, so its clip can be checked without running a
        // frame. All 17 effects are started in one go and share the pool of 32.
        AudioSource* s = f->PlayOneShotSFX(key);
        ASSERT_NE(s, nullptr) << key;
        EXPECT_NE(s->clip(), nullptr) << key;
        EXPECT_TRUE(s->isPlaying()) << key;
    }
    f->PlayMusic("MUSIC");
    EXPECT_TRUE(f->_pMusicSource(1)->isPlaying());
    EXPECT_EQ(f->_pMusicSource(1)->clip()->name(), "MusicLoop");
    EXPECT_TRUE(f->_saveLevels);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(SoundFacadeTest, AListenerChildIsKeptAndMissingMusicGroupsAreReported) {
    // The callback runs before start-up looks for its children and mixer groups, so the facade
    // meets a listener it did not make and two empty groups.
    SoundFacade* f = MakeFacade([](SoundFacade& facade) {
        GameObject* ears = GameObject::Create("Listener");
        ears->transform()->SetParent(facade.transform());
        facade._mixerGroupMusicTrack1.reset();
        facade._mixerGroupMusicTrack2.reset();
    });
    // The 3 stands for two music tracks and one listener. Had start-up added its own listener
    // beside the given one, the count would be 52, not 51.
    EXPECT_EQ(f->transform()->childCount(), 32 + 16 + 3);
    EXPECT_TRUE(log_.Contains("mixerMusicTrack1 has not been set on SoundFacade"));
    EXPECT_TRUE(log_.Contains("mixerMusicTrack2 has not been set on SoundFacade"));
    // Missing groups are reported but do not stop start-up.
    EXPECT_TRUE(SoundFacade::_pExists());
}

// The rows run on one facade and build on each other: the NaN and infinity rows expect 0.5 because
// the row before them set it, and a value that is not finite is ignored. Finite values are clamped
// to 0.0001..1, so 5 becomes 1 (0 dB) and -3 becomes 0.0001 (-80 dB).
TEST_F(SoundFacadeTest, ChannelLevelsAreClampedAndOnlyFiniteOnesCount) {
    MakeFacade();
    struct Case {
        float set;
        float level;
        float db;
    } cases[] = {
        {0.0f, 0.0001f, -80.0f},  {5.0f, 1.0f, 0.0f},    {0.5f, 0.5f, kHalfDb},
        {kNaN, 0.5f, kHalfDb},    {kInf, 0.5f, kHalfDb}, {-kInf, 0.5f, kHalfDb},
        {-3.0f, 0.0001f, -80.0f},
    };
    for (const Case& c : cases) {
        SoundFacade::SetVolumeLevel(Channel::SFX_MASTER, c.set);
        EXPECT_FLOAT_EQ(SoundFacade::GetVolumeLevel(Channel::SFX_MASTER), c.level) << c.set;
        EXPECT_NEAR(Db("SFXMaster"), c.db, 1e-3f) << c.set;
    }
    // Changing one channel leaves its parent parameter alone; the master still reads 0 dB.
    EXPECT_EQ(Db("MasterVolume"), 0.0f);
}

// A channel is silent while the user's mute or a request holds it, and each has to be lifted by
// its own call. The steps carry state forward, so their order is part of what is checked.
TEST_F(SoundFacadeTest, UserMutesAndRequestedMutesStackUp) {
    MakeFacade();
    SoundFacade::SetVolumeLevel(Channel::MUSIC_MASTER, 0.5f);
    // Requests are told apart by this context, so a withdrawal has to pass the same one that asked
    // for the mute.
    BooleanStateRequests::Context cutscene("cutscene");
    struct Step {
        const char* what;
        std::function<void()> act;
        bool byUser;
        float db;
    } steps[] = {
        {"user mute", [] { SoundFacade::UserMuteChannel(Channel::MUSIC_MASTER, true); }, true,
         -80.0f},
        {"request mute",
         [&] { SoundFacade::RequestMuteChannel(Channel::MUSIC_MASTER, true, &cutscene, 0); }, true,
         -80.0f},
        {"user unmute", [] { SoundFacade::UserMuteChannel(Channel::MUSIC_MASTER, false); }, false,
         -80.0f},
        {"request withdrawn",
         [&] { SoundFacade::RequestMuteChannel(Channel::MUSIC_MASTER, false, &cutscene, 0); },
         false, kHalfDb},
        {"request alone",
         [&] { SoundFacade::RequestMuteChannel(Channel::MUSIC_MASTER, true, &cutscene, 3); }, false,
         -80.0f},
        {"level change while muted",
         [] { SoundFacade::SetVolumeLevel(Channel::MUSIC_MASTER, 1.0f); }, false, -80.0f},
        {"withdrawn again",
         [&] { SoundFacade::RequestMuteChannel(Channel::MUSIC_MASTER, false, &cutscene, 3); },
         false, 0.0f},
    };
    for (const Step& s : steps) {
        // The level survives a mute: 0.5 comes back as -6.02 dB once both mutes are gone. A level
        // set during a mute is kept but not heard, so the later 1.0 shows as 0 dB only after the
        // last withdrawal.
        s.act();
        // This query reports the user's own mute alone. Under a request it stays false although
        // the channel is at -80 dB.
        EXPECT_EQ(SoundFacade::IsChannelMutedByUser(Channel::MUSIC_MASTER), s.byUser) << s.what;
        EXPECT_NEAR(Db("MusicMasterVolume"), s.db, 1e-3f) << s.what;
    }
}

TEST_F(SoundFacadeTest, StoredLevelsAndMutesAreRestoredWithSaveLevels) {
    struct Stored {
        const char* key;
        float level;  // NaN: none stored
        int mute;     // -1: none stored
    };
    struct Case {
        const char* what;
        std::vector<Stored> stored;
        Channel channel;
        float level;
        bool muted;
        float db;
    } cases[] = {
        {"only sfm_2 = 1", {{"sfm_2", kNaN, 1}}, Channel::SFX_MASTER, 1.0f, true, -80.0f},
        {"sfv_1 = 0.5", {{"sfv_1", 0.5f, -1}}, Channel::MUSIC_MASTER, 0.5f, false, kHalfDb},
        {"sfv_1 = 7", {{"sfv_1", 7.0f, -1}}, Channel::MUSIC_MASTER, 1.0f, false, 0.0f},
        {"sfv_1 = 0", {{"sfv_1", 0.0f, -1}}, Channel::MUSIC_MASTER, 0.0001f, false, -80.0f},
        {"sfv_1 = NaN", {{"sfv_1", kNaN, -1}}, Channel::MUSIC_MASTER, 1.0f, false, 0.0f},
        {"sfv_1 = infinity", {{"sfv_1", kInf, -1}}, Channel::MUSIC_MASTER, 1.0f, false, 0.0f},
        {"sfm_4 = 0", {{"sfm_4", kNaN, 0}}, Channel::SFX_GAME, 1.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        // Every row gets a restarted engine, and its values go into the store before the facade is
        // made, because start-up is when they are read.
        Restart();
        KeyValueStore& store = KeyValueStore::Device();
        for (const Stored& s : c.stored) {
            // One value is written per entry. A mute of 0 or more selects the integer, and
            // otherwise the float goes in as it stands, so the "sfv_1 = NaN" row really stores a
            // NaN and expects the default level 1 back.
            if (s.mute >= 0)
                store.SetInt(s.key, s.mute);
            else
                store.SetFloat(s.key, s.level);
        }
        MakeFacade([](SoundFacade& f) { f._saveLevels = true; });
        // The number in a key is the channel's number, so a value under "sfm_2" may change channel
        // 2 only. The other four must keep level 1, no mute and 0 dB.
        for (int ch = 0; ch < 5; ++ch) {
            const auto channel = static_cast<Channel>(ch);
            const bool mine = channel == c.channel;
            EXPECT_FLOAT_EQ(SoundFacade::GetVolumeLevel(channel), mine ? c.level : 1.0f)
                << c.what << ", channel " << ch;
            EXPECT_EQ(SoundFacade::IsChannelMutedByUser(channel), mine && c.muted)
                << c.what << ", channel " << ch;
            EXPECT_NEAR(Db(kParams[ch]), mine ? c.db : 0.0f, 1e-3f) << c.what << ", channel " << ch;
        }
    }
}

TEST_F(SoundFacadeTest, DestructionWritesEveryLevelAndMuteOnlyWithSaveLevels) {
    KeyValueStore& store = KeyValueStore::Device();
    SoundFacade* plain = MakeFacade();
    // Immediate destruction runs the facade's saving step before the call returns, so the store
    // can be checked on the next line.
    Object::DestroyImmediate(plain->gameObject());
    EXPECT_FALSE(store.HasKey("sfv_0"));

    MakeFacade([](SoundFacade& f) { f._saveLevels = true; });
    SoundFacade::SetVolumeLevel(Channel::MUSIC_MASTER, 0.5f);
    SoundFacade::UserMuteChannel(Channel::SFX_MASTER, true);
    Object::DestroyImmediate(SoundFacade::_pInstance()->gameObject());
    EXPECT_FALSE(SoundFacade::_pExists());
    // Channels nobody touched are written too, with level 1 and mute 0. Channel 1 carries the 0.5
    // and channel 2 the mute set above.
    for (int ch = 0; ch < 5; ++ch) {
        const std::string n = std::to_string(ch);
        ASSERT_TRUE(store.HasKey("sfv_" + n)) << n;
        EXPECT_FLOAT_EQ(store.GetFloat("sfv_" + n, -1.0f), ch == 1 ? 0.5f : 1.0f) << n;
        EXPECT_EQ(store.GetInt("sfm_" + n, -1), ch == 2 ? 1 : 0) << n;
        // Numbers of the right kind: a float level and an integer mute.
        EXPECT_EQ(store.GetInt("sfv_" + n, -7), -7) << n;
        // Reading a value as the wrong type hands back the fallback, so getting -7 proves that the
        // mute was not stored as a float.
        EXPECT_EQ(store.GetFloat("sfm_" + n, -7.0f), -7.0f) << n;
    }
}

TEST_F(SoundFacadeTest, AFacadeGoneBeforeItsJobRanLeavesTheStoredLevelsAlone) {
    KeyValueStore& store = KeyValueStore::Device();
    store.SetFloat("sfv_1", 0.5f);
    GameObject* go = GameObject::Create("SoundFacade");
    // No frame runs between adding the component and destroying it, so the stored levels have not
    // been loaded. Saving at that point would replace the stored 0.5 with the default 1 and create
    // "sfv_0".
    go->AddComponent<SoundFacade>()->_saveLevels = true;
    Object::DestroyImmediate(go);
    EXPECT_FLOAT_EQ(store.GetFloat("sfv_1", -1.0f), 0.5f);
    EXPECT_FALSE(store.HasKey("sfv_0"));
}

// ---------------------------------------------------------------- music

class MusicTest : public SoundFacadeTest {
protected:
    // The base set-up goes first because MakeFacade belongs to that fixture and builds on what it
    // prepares.
    void SetUp() override {
        SoundFacadeTest::SetUp();
        f_ = MakeFacade();
    }
    // Tracks are numbered from 1, like the mixer parameters Music1Volume and Music2Volume.
    AudioSource* Track(int n) const { return f_->_pMusicSource(n); }
    // Checks the state together with both track levels, since a switch has to raise one track and
    // lower the other. The tolerance of 0.01 dB leaves room for the rounded mid-fade figures.
    void ExpectState(const char* what, SoundFacade::eMusicState state, float db1, float db2) {
        EXPECT_EQ(f_->_pMusicState(), state) << what;
        EXPECT_NEAR(Db("Music1Volume"), db1, 0.01f) << what;
        EXPECT_NEAR(Db("Music2Volume"), db2, 0.01f) << what;
    }
    SoundFacade* f_ = nullptr;
};

TEST_F(MusicTest, InstantSwitchesAlternateTracksAndRetriggerIsNeeded) {
    using S = SoundFacade::eMusicState;
    f_->PlayMusic("MUSIC");
    ExpectState("first play", S::TRACK1, 0.0f, -80.0f);
    EXPECT_TRUE(Track(1)->isPlaying());
    EXPECT_FLOAT_EQ(Track(1)->volume(), 1.0f);
    Frames(3);
    // No frame runs between this reading and the one after the repeated call, so an equal time
    // means that the clip was not restarted.
    const float into = Track(1)->time();
    f_->PlayMusic("MUSIC");
    ExpectState("same group", S::TRACK1, 0.0f, -80.0f);
    EXPECT_FLOAT_EQ(Track(1)->time(), into);

    // Retriggering forces a new start of the same group. It goes to the track that is not in use,
    // and a fade time of 0 stops the old one within the call and sets its volume to 0.
    f_->PlayMusic("MUSIC", 0.0f, true);
    ExpectState("retrigger", S::TRACK2, -80.0f, 0.0f);
    EXPECT_FALSE(Track(1)->isPlaying());
    EXPECT_EQ(Track(1)->volume(), 0.0f);
    EXPECT_TRUE(Track(2)->isPlaying());

    // A fade-out also forgets the current group. The next PlayMusic with the same key therefore
    // needs no retrigger, and it begins at track 1 again.
    f_->FadeMusicOut(0.0f);
    ExpectState("faded out at once", S::NONE, -80.0f, -80.0f);
    EXPECT_FALSE(Track(1)->isPlaying());
    EXPECT_FALSE(Track(2)->isPlaying());
    f_->PlayMusic("MUSIC");
    ExpectState("after the fade-out", S::TRACK1, 0.0f, -80.0f);

    log_.Clear();
    // An unknown key is looked up before anything is switched, so the music that is playing
    // carries on.
    f_->PlayMusic("JAZZ");
    EXPECT_EQ(log_.Count("No Music with Group ID Key: JAZZ"), 1u);
    ExpectState("unknown group", S::TRACK1, 0.0f, -80.0f);
}

TEST_F(MusicTest, ACrossFadeEndsOnTheFirstFrameAtOrAfterItsLength) {
    f_->PlayMusic("MUSIC");
    Frames();
    f_->PlayMusic("MUSIC", 2.0f, true);
    // The state names the incoming track from the start of the fade, not from its end.
    EXPECT_EQ(f_->_pMusicState(), SoundFacade::eMusicState::TRACK2);
    EXPECT_TRUE(f_->_pIsMusicFading());
    const double start = Time::unscaledTimeAsDouble();
    int ended = 0;
    // Zero in ended means the fade is still running. The bound of 130 frames makes a fade that
    // never finishes fail below instead of hanging.
    for (int frame = 1; frame <= 130 && !ended; ++frame) {
        Frames();
        // After 60 of 120 frames both tracks stand at the same level, about 0.29 in amplitude. A
        // fade linear in amplitude would give -6.02 dB here, and one linear in decibels -40.
        if (frame == 60) ExpectState("at 1 s", SoundFacade::eMusicState::TRACK2, -10.72f, -10.72f);
        if (!f_->_pIsMusicFading()) {
            ended = frame;
        } else {
            EXPECT_TRUE(Track(1)->isPlaying()) << "the outgoing track plays on, frame " << frame;
            EXPECT_TRUE(Track(2)->isPlaying());
        }
    }
    // 2 s at 60 frames a second is 120 frames. The next check guards the rounding: the summed
    // frame times must have reached 2.0 and not stopped just short of it.
    ASSERT_EQ(ended, 120);
    EXPECT_GE(Time::unscaledTimeAsDouble() - start, 2.0);
    ExpectState("at the end", SoundFacade::eMusicState::TRACK2, -80.0f, 0.0f);
    // The outgoing source is stopped when the fade completes; until then both sources have to
    // play.
    EXPECT_FALSE(Track(1)->isPlaying());
    EXPECT_TRUE(Track(2)->isPlaying());
}

TEST_F(MusicTest, PlayDuringAFadeOutDoesNothingAndSilenceFollows) {
    f_->PlayMusic("MUSIC");
    Frames();
    f_->FadeMusicOut(1.0f);
    // The group still counts as current during its fade-out, so this call changes nothing: the
    // state stays NONE and the fade goes on to silence.
    f_->PlayMusic("MUSIC");
    EXPECT_EQ(f_->_pMusicState(), SoundFacade::eMusicState::NONE);
    // One frame more than the 60 that a fade of 1 s takes.
    Frames(61);
    EXPECT_FALSE(f_->_pIsMusicFading());
    ExpectState("after the fade", SoundFacade::eMusicState::NONE, -80.0f, -80.0f);
    EXPECT_FALSE(Track(1)->isPlaying());
    EXPECT_FALSE(Track(2)->isPlaying());
    // Levels and source flags could look right while something is still rendered, so the output
    // itself is captured. The upper bound lies well beyond the few frames recorded, and the result
    // must be exactly zero.
    AudioSystem::Instance().StartCapture();
    Frames(5);
    EXPECT_EQ(audiotest::Rms(AudioSystem::Instance().StopCapture(), 0, 100000), 0.0);
    // The fade is over: the group is forgotten and plays again.
    f_->PlayMusic("MUSIC");
    EXPECT_EQ(f_->_pMusicState(), SoundFacade::eMusicState::TRACK1);
}

TEST_F(MusicTest, FadeTimesThatAreNotPositiveSwitchAtOnce) {
    using S = SoundFacade::eMusicState;
    // NaN needs a row of its own because each ordered comparison with it is false, so a plain "not
    // above zero" test and a "zero or less" test disagree about it.
    for (float bad : {-1.0f, kNaN, -kInf}) {
        // Forgets any group that is still current, so that the play call below starts on track 1
        // in every round.
        f_->FadeMusicOut(0.0f);
        f_->PlayMusic("MUSIC", bad);
        ExpectState("play", S::TRACK1, 0.0f, -80.0f);
        EXPECT_FALSE(f_->_pIsMusicFading()) << bad;
        f_->PlayMusic("MUSIC", bad, true);
        ExpectState("switch", S::TRACK2, -80.0f, 0.0f);
        EXPECT_FALSE(Track(1)->isPlaying()) << bad;
        f_->FadeMusicOut(bad);
        ExpectState("fade out", S::NONE, -80.0f, -80.0f);
        EXPECT_FALSE(f_->_pIsMusicFading()) << bad;
        EXPECT_FALSE(Track(2)->isPlaying()) << bad;
        f_->FadeGameSFXOut(bad, false);
        EXPECT_FALSE(f_->_pIsGameSfxFading()) << bad;
        EXPECT_EQ(Db("SFXGameVolume"), -80.0f);
        // Without this reset the next round would find -80 dB left over from this one, and its
        // level check could pass without any fade.
        f_->ResetGameSFXFade();
    }
}

TEST_F(MusicTest, TheGameEffectsFadeEndsSilentAndASceneChangeResetsIt) {
    f_->FadeGameSFXOut(1.0f);
    // Halfway through the fade the exact curve is left open: the level must have dropped below -5
    // dB without having reached the floor.
    Frames(30);
    EXPECT_TRUE(f_->_pIsGameSfxFading());
    const float half = Db("SFXGameVolume");
    EXPECT_LT(half, -5.0f);
    EXPECT_GT(half, -80.0f);
    // Together with the 30 frames above this makes 61, one past the end of the 1 s fade.
    Frames(31);
    EXPECT_FALSE(f_->_pIsGameSfxFading());
    EXPECT_EQ(Db("SFXGameVolume"), -80.0f);
    // With the second argument left at its default, the fade is undone when the active scene
    // changes.
    SceneManager::SetActiveScene(SceneManager::CreateScene("Next"));
    EXPECT_EQ(Db("SFXGameVolume"), 0.0f);
    // The hook went with the reset: a later fade without one is not undone by a change.
    f_->FadeGameSFXOut(0.0f, false);
    SceneManager::SetActiveScene(SceneManager::CreateScene("After"));
    EXPECT_EQ(Db("SFXGameVolume"), -80.0f);
}

// ---------------------------------------------------------------- effects

class AlwaysModify : public SoundSpawnBehaviourBase {
public:
    std::string _pBehaviourName() const override { return "AlwaysModify"; }
    // Asks for a playing source to be changed instead of a new one being taken from the pool. If
    // the group has nothing playing, PlayOneShotSFX returns null.
    CREATION_BEHAVIOUR _pCreationBehaviour() const override {
        return CREATION_BEHAVIOUR::ALWAYS_MODIFY;
    }
};

TEST_F(SoundFacadeTest, UnknownKeysAndMissingElementsPlayNothing) {
    // A looping pool of two can be emptied with two calls, which the last part of this test relies
    // on.
    SoundFacade* f = MakeFacade([](SoundFacade& facade) { facade._loopingPoolSize = 2; });
    log_.Clear();
    EXPECT_EQ(f->PlayOneShotSFX("BOOM"), nullptr);
    EXPECT_EQ(f->PlayLoopingSFX("BOOM"), nullptr);
    EXPECT_EQ(log_.Count("No SFX with Group ID Key: BOOM"), 2u);
    // A failed lookup must not take an element out of a pool, or wrong keys would slowly use it
    // up.
    EXPECT_EQ(f->_pOneShotPool()->_pUsedCount(), 0);
    EXPECT_EQ(f->_pLoopingPool()->_pUsedCount(), 0);

    // Behaviours are found by name in this shared map, so the entry has to be there before the
    // name is passed to PlayOneShotSFX.
    SoundSpawnBehaviourBase::_allBehaviours()["AlwaysModify"] = std::make_shared<AlwaysModify>();
    log_.Clear();
    EXPECT_EQ(f->PlayOneShotSFX("TONE", 0.0f, nullptr, std::nullopt, "AlwaysModify"), nullptr);
    EXPECT_TRUE(log_.Lines().empty());
    AudioSource* first = f->PlayOneShotSFX("TONE");
    // Now there is a source to modify: the same pointer comes back and the used count stays at 1.
    EXPECT_EQ(f->PlayOneShotSFX("TONE", 0.0f, nullptr, std::nullopt, "AlwaysModify"), first);
    EXPECT_EQ(f->_pOneShotPool()->_pUsedCount(), 1);

    // An unknown behaviour name throws, unlike an unknown effect key, which is logged and gives
    // null.
    EXPECT_THROW(f->PlayOneShotSFX("TONE", 0.0f, nullptr, std::nullopt, "Nope"), std::out_of_range);

    EXPECT_NE(f->PlayLoopingSFX("LOOP"), nullptr);
    EXPECT_NE(f->PlayLoopingSFX("LOOP"), nullptr);
    log_.Clear();
    EXPECT_EQ(f->PlayLoopingSFX("LOOP"), nullptr);
    EXPECT_EQ(log_.Count("No free elements!"), 1u);
}

// The measurement the mixer levels are for: what the loopback device renders.
TEST_F(SoundFacadeTest, TheEffectsChannelLevelScalesWhatIsHeard) {
    SoundFacade* f = MakeFacade();
    // Plays the tone for 20 frames and returns the strength of what was rendered. The extra frame
    // after Stop lets the source go back before the next measurement. At 800 samples a frame the
    // window covers frames 3 to 18, leaving out the start and the end of the tone.
    auto heard = [&] {
        AudioSystem::Instance().StartCapture();
        AudioSource* s = f->PlayOneShotSFX("TONE");
        Frames(20);
        s->Stop();
        Frames();
        auto out = AudioSystem::Instance().StopCapture();
        return audiotest::Rms(out, 3 * 800, 18 * 800);
    };
    SoundFacade::SetVolumeLevel(Channel::SFX_MASTER, 1.0f);
    const double full = heard();
    SoundFacade::SetVolumeLevel(Channel::SFX_MASTER, 0.5f);
    const double half = heard();
    // Stops the test if the tone was silent, as the ratio below would then mean nothing.
    ASSERT_GT(full, 0.1);
    EXPECT_NEAR(half / full, 0.5, 0.01);
    RecordProperty("rms_ratio", std::to_string(half / full));
    SoundFacade::UserMuteChannel(Channel::SFX_MASTER, true);
    // A mute must give exact silence. Merely scaling by 0.0001, which is what -80 dB amounts to,
    // would leave a small remainder.
    EXPECT_EQ(heard(), 0.0);
}

TEST_F(SoundFacadeTest, QueriesSeeTheSoundsInUseAndTheListIsAlwaysCleared) {
    SoundFacade* f = MakeFacade();
    AudioSource* loop = f->PlayLoopingSFX("LOOP", 0.0f, nullptr, "engine");
    AudioSource* shot = f->PlayOneShotSFX("TONE", 0.0f, nullptr, "engine");
    SoundFacade::SourceList list;
    f->GetAllPlayingAudioSourcesByTag("engine", list);
    ASSERT_EQ(list.size(), 2u);
    // The loop was started first, yet the one-shot comes first: the one-shot pool is searched
    // before the looping pool. The single-result query below follows the same order.
    EXPECT_EQ(list[0].get(), shot);
    EXPECT_EQ(list[1].get(), loop);
    EXPECT_EQ(f->GetPlayingAudioSourceByTag("engine"), shot);
    // Clip names are separate from group keys: the group is "LOOP", its clip "Loop".
    EXPECT_EQ(f->GetPlayingAudioSourceByClipName("Loop"), loop);
    EXPECT_EQ(f->GetPlayingAudioSourceByTag(std::nullopt), nullptr);

    // With the one-shot pool idle, stale entries go all the same.
    shot->Stop();
    // A stopped source returns to its pool as frames run, so the used count is not zero until this
    // frame has passed.
    Frames();
    ASSERT_EQ(f->_pOneShotPool()->_pUsedCount(), 0);
    list = {platform::Ref(shot), platform::Ref(shot)};
    f->GetAllPlayingAudioSourcesByTag("engine", list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].get(), loop);
    // Here nothing matches at all, and the old entry still has to go.
    list = {platform::Ref(shot)};
    f->GetAllPlayingAudioSourcesByClipName("Tone", list);
    EXPECT_TRUE(list.empty());
}

TEST_F(SoundFacadeTest, TheListenerFollowsItsTargetAfterEveryFrame) {
    SoundFacade* f = MakeFacade();
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPositionAndRotation(Vector3(3, 0, 4), Quaternion::Euler(0, 90, 0));
    SoundFacade::MakeAudioListenerTrackTransform(player->transform());
    // The listener is moved as part of a frame, so its position is not compared before one has
    // run.
    Frames();
    Transform* ears = f->_pListener()->transform();
    EXPECT_EQ(ears->position(), Vector3(3, 0, 4));
    EXPECT_NEAR(ears->eulerAngles().y, 90.0f, 1e-3f);
    // Null ends the tracking and leaves the listener where it last was; it does not return to its
    // starting place.
    SoundFacade::MakeAudioListenerTrackTransform(nullptr);
    player->transform()->position(Vector3(9, 9, 9));
    Frames();
    EXPECT_EQ(ears->position(), Vector3(3, 0, 4));
}

}  // namespace
