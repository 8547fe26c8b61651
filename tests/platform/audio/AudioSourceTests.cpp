/*
 * Drives audio sources through whole engine frames and checks two things: what a source reports
 * about itself (playing, position, clip) and which samples reach the output. The first group runs
 * once per back-end, since playback state has to follow the audio clock whether or not there is
 * sound to capture. The second group uses loopback, records the mix while one source plays, and
 * compares RMS levels, mostly as a ratio to a reference recording. An output has to be started
 * before a source is made: two fixtures do so in SetUp, and the doppler test does it in its body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "support/AudioTestSupport.h"
#include "support/EngineFixture.h"

namespace platform {
// Short test names in CTest.
void PrintTo(AudioOutput output, std::ostream* os) {
    *os << AudioOutputName(output);
}
}  // namespace platform

using namespace platform;
using audiotest::MakeTone;
using audiotest::Rms;

namespace {

// 800 output frames per engine frame at 48 kHz and 60 frames a second.
constexpr std::size_t kFrame = 800;

// Holds what both groups share. It has no SetUp of its own because the output differs by test, so
// Start has to be called by whoever knows which one is wanted.
class AudioSourceTest : public EngineTest {
protected:
    // The listener sits on an object of its own that no test moves, so a position given to Source
    // is also the offset from the ears.
    void Start(AudioOutput output) {
        EngineOptions options;
        options.audio = output;
        StartEngine(options);
        ears_ = GameObject::Create("Ears");
        ears_->AddComponent<AudioListener>();
    }

    // The source comes back without a clip; the caller sets one before playing it.
    AudioSource* Source(const Vector3& at = Vector3::zero()) {
        GameObject* go = GameObject::Create("Speaker");
        go->transform()->position(at);
        return go->AddComponent<AudioSource>();
    }

    // Plays the source alone and returns the loopback output of the frames that follow; the
    // source is stopped afterwards.
    std::vector<float> Hear(AudioSource* source, int frames) {
        // Capture starts before Play so that the first mixed frame is recorded too, and the source
        // is stopped before the next recording can pick it up.
        AudioSystem::Instance().StartCapture();
        source->Play();
        Frames(frames);
        source->Stop();
        return AudioSystem::Instance().StopCapture();
    }

    // RMS from the third frame to the one before the last, past any gain ramps.
    static double Steady(const std::vector<float>& out, int channel) {
        // The samples are interleaved stereo, hence half the size. For 12 engine frames that is
        // 9600 output frames and a window from 1600 to 8800; with three engine frames or fewer the
        // window is empty.
        return Rms(out, channel, 2 * kFrame, out.size() / 2 - kFrame);
    }

    // Null until Start has run.
    GameObject* ears_ = nullptr;
};

// Runs each test against both outputs, so expectations here may use state and position but not
// captured sound.
class AudioClockTest : public AudioSourceTest, public ::testing::WithParamInterface<AudioOutput> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Start(GetParam());
    }
};

// Replaces the index GoogleTest would put in the test name. It accepts letters, digits and
// underscores there, and the names must differ.
std::string OutputName(const ::testing::TestParamInfo<AudioOutput>& info) {
    return std::string(AudioOutputName(info.param));
}

// 0.1 s is six frames of 1/60 s: the sound is heard through the sixth frame and over after it.
TEST_P(AudioClockTest, IsPlayingFromPlayUntilTheClipEndsOnTheAudioClock) {
    AudioSource* source = Source();
    source->clip(MakeTone("Tone", 440.0f, 0.1f));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Five frames are 0.083 s, still short of the clip's 0.1 s.
    for (int frame = 1; frame <= 5; ++frame) {
        Frames();
        EXPECT_TRUE(source->isPlaying()) << "frame " << frame;
    }
    // Position is compared with a tolerance of 0.002 s, which is 96 samples at 48 kHz.
    EXPECT_NEAR(source->time(), 5.0f / 60.0f, 0.002f);
    // One more frame would land exactly on the end of the clip; the second goes clearly past it,
    // to 0.117 s.
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    // A clip that ran out leaves the position at the start, not at its length.
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_P(AudioClockTest, PitchLoopAndStartPositionFollowTheClock) {
    AudioSource* fast = Source();
    fast->clip(MakeTone("Fast", 440.0f, 0.2f));
    // At double pitch the 0.2 s clip is over after 0.1 s, the same moment at which the late source
    // runs from 0.4 s to the end of its 0.5 s.
    fast->pitch(2.0f);
    AudioSource* looping = Source();
    looping->clip(MakeTone("Loop", 440.0f, 0.05f));
    looping->loop(true);
    AudioSource* late = Source();
    late->clip(MakeTone("Late", 440.0f, 0.5f));
    // Set before Play, which has to begin from here instead of rewinding.
    late->time(0.4f);
    EXPECT_FLOAT_EQ(late->time(), 0.4f);
    for (AudioSource* s : {fast, looping, late}) s->Play();

    Frames(5);  // 0.083 s: twice that through the fast clip, 0.483 s into the late one
    EXPECT_TRUE(fast->isPlaying());
    EXPECT_TRUE(late->isPlaying());
    EXPECT_NEAR(late->time(), 0.4833f, 0.003f);
    Frames(2);  // 0.117 s
    EXPECT_FALSE(fast->isPlaying());
    EXPECT_FALSE(late->isPlaying());
    // That makes 37 frames or 0.617 s, a little over twelve rounds of the 0.05 s loop, so the
    // position must have wrapped to stay below the clip's length.
    Frames(30);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_LT(looping->time(), 0.05f);
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
}

TEST_P(AudioClockTest, TheSameClipAgainChangesNothingAndAnotherStops) {
    AudioClip* a = MakeTone("A", 440.0f, 1.0f);
    AudioClip* b = MakeTone("B", 660.0f, 1.0f);
    AudioSource* source = Source();
    source->clip(a);
    source->Play();
    Frames(3);
    // Assigning the clip already in use must not restart it: the position stays at three frames,
    // 0.05 s.
    source->clip(a);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 3.0f / 60.0f, 0.002f);
    source->clip(b);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), b);
}

TEST_P(AudioClockTest, DisabledSourcesStopAndDoNotStart) {
    AudioSource* source = Source();
    source->clip(MakeTone("A", 440.0f, 1.0f));
    source->Play();
    // Disabling takes effect at once; no frame runs before the check.
    source->enabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Cleared so that the message found below can come from nothing but the refused Play.
    log_.Clear();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log_.Contains("Can not play a disabled audio source"));
    source->enabled(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_P(AudioClockTest, AClipDestroyedWhilePlayingStopsItsSources) {
    AudioClip* clip = MakeTone("Doomed", 440.0f, 1.0f);
    AudioSource* source = Source();
    source->clip(clip);
    source->Play();
    Frames();
    // The source still refers to the clip here, and has to drop it without waiting for a frame.
    Object::DestroyImmediate(clip);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);
    // Play without a clip is a no-op; the two frames let the mixer run over the source in that
    // state.
    source->Play();
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioClockTest,
                         ::testing::Values(AudioOutput::Loopback, AudioOutput::Silent), OutputName);

// The doppler shift bends the playback rate, so the silent back-end's position shows it.
TEST_F(AudioSourceTest, ASourceMovingAwayPlaysSlowerByTheDopplerShift) {
    Start(AudioOutput::Silent);
    AudioSource* source = Source(Vector3(0, 0, 10));
    source->clip(MakeTone("Siren", 440.0f, 5.0f));
    // Makes the source fully 3D, so that its movement relative to the listener counts.
    source->spatialBlend(1.0f);
    source->dopplerLevel(1.0f);
    source->Play();
    // One frame runs before the movement, so the measurement starts from a source already playing.
    Frames();
    const float start = source->time();
    for (int i = 0; i < 60; ++i) {
        // Sixty steps of 34.3 / 60 along z, away from the ears, make a speed of 34.3 units a
        // second.
        source->transform()->position(source->transform()->position() + Vector3(0, 0, 34.3f / 60));
        Frames();
    }
    // In one second of engine time the clip advances 343 / 377.3 = 0.909 s. Without the shift it
    // would be 1.0, well outside the tolerance.
    EXPECT_NEAR(source->time() - start, 343.0f / (343.0f + 34.3f), 0.01f);
}

// ---------------------------------------------------------------- what is heard

class LoopbackTest : public AudioSourceTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Start(AudioOutput::Loopback);
        // kFrame is 48000 / 60, so at any other rate the RMS windows would cover the wrong frames.
        // A failure here skips the test body.
        ASSERT_EQ(AudioSystem::Instance().outputSampleRate(), 48000);
    }

    // The one-second clip outlasts the longest recording made here, 12 frames or 0.2 s, so no
    // window includes its end.
    AudioSource* Tone(const Vector3& at = Vector3::zero()) {
        AudioSource* s = Source(at);
        s->clip(MakeTone("Tone", 440.0f, 1.0f));
        return s;
    }

    // Builds a chain from the top down, as the parent has to exist first; a null parent makes a
    // root. The world takes ownership, so the returned pointer is not for the caller to delete.
    AudioMixerGroup* Group(float db, AudioMixerGroup* parent = nullptr) {
        auto owned = std::make_unique<AudioMixerGroup>();
        owned->_parent = platform::Ref(parent);
        owned->volumeDb(db);
        return static_cast<AudioMixerGroup*>(world().AdoptAsset(std::move(owned)));
    }
};

TEST_F(LoopbackTest, OutputFollowsVolumeAndTheMixerChain) {
    const double full = Steady(Hear(Tone(), 12), 0);
    // Guards the divisions below: against a silent reference the ratios would mean nothing.
    EXPECT_GT(full, 0.1);

    struct Case {
        const char* what;
        float volume;
        float parentDb;
        float childDb;
        double ratio;
    } cases[] = {
        {"half volume", 0.5f, 0.0f, 0.0f, 0.5},
        {"-6.02 dB twice up the chain", 1.0f, -6.0206f, -6.0206f, 0.25},
        {"a silent parent", 1.0f, -80.0f, 0.0f, 0.0},
        {"+0 dB", 1.0f, 0.0f, 0.0f, 1.0},
    };
    for (const Case& c : cases) {
        AudioSource* s = Tone();
        s->volume(c.volume);
        // The source feeds the child, whose parent scales it again. A level of -6.0206 dB is a
        // factor of 0.5, so two in a row give 0.25.
        s->outputAudioMixerGroup(Group(c.childDb, Group(c.parentDb)));
        EXPECT_NEAR(Steady(Hear(s, 12), 0) / full, c.ratio, 0.01) << c.what;
    }
}

TEST_F(LoopbackTest, NothingIsHeardWithoutAnEnabledListener) {
    ears_->GetComponent<AudioListener>()->enabled(false);
    auto out = Hear(Tone(), 8);
    // Covers the whole recording, ramps included, and demands exact zeros, not just a low level.
    EXPECT_EQ(Rms(out, 0, out.size() / 2), 0.0);
    // The same sound with the listener back shows that the silence came from the listener and not
    // from the source.
    ears_->GetComponent<AudioListener>()->enabled(true);
    out = Hear(Tone(), 8);
    EXPECT_GT(Steady(out, 0), 0.1);
}

TEST_F(LoopbackTest, PanAndPositionPlaceTheSound) {
    struct Case {
        const char* what;
        Vector3 at;
        float pan;
        float blend;
        float spread;
        float listenerYaw;
        int louder;  // -1 left, 0 centre, 1 right
    } cases[] = {
        {"2D centre", {5, 0, 0}, 0.0f, 0.0f, 0.0f, 0.0f, 0},
        {"2D panned left", {0, 0, 0}, -1.0f, 0.0f, 0.0f, 0.0f, -1},
        {"3D to the right", {5, 0, 0}, 0.0f, 1.0f, 0.0f, 0.0f, 1},
        {"3D to the right, listener turned round", {5, 0, 0}, 0.0f, 1.0f, 0.0f, 180.0f, -1},
        {"3D to the right, spread 180", {5, 0, 0}, 0.0f, 1.0f, 180.0f, 0.0f, 0},
        {"3D to the right, spread 360", {5, 0, 0}, 0.0f, 1.0f, 360.0f, 0.0f, -1},
    };
    for (const Case& c : cases) {
        // Set in each case, so the turned listener of one row does not carry over to the next.
        ears_->transform()->rotation(Quaternion::Euler(0, c.listenerYaw, 0));
        AudioSource* s = Tone(c.at);
        s->panStereo(c.pan);
        s->spatialBlend(c.blend);
        // Spread widens the sound around its direction: at 180 both sides are equally loud, and at
        // 360 it ends up on the opposite side.
        s->spread(c.spread);
        // The sources are at most 5 away, inside this distance, so rolloff does not change the
        // levels being compared.
        s->minDistance(10.0f);
        auto out = Hear(s, 10);
        const double left = Steady(out, 0);
        const double right = Steady(out, 1);
        if (c.louder == 0)
            EXPECT_NEAR(left / right, 1.0, 0.02) << c.what;
        else if (c.louder < 0)
            EXPECT_GT(left, 2.0 * right) << c.what;
        else
            EXPECT_GT(right, 2.0 * left) << c.what;
    }
}

TEST_F(LoopbackTest, DistanceFadesByTheRolloffMode) {
    // The reference for the ratios: the window leaves out the first two frames and the last of
    // ten.
    const double near = audiotest::Rms(Hear(Tone({0, 0, 2}), 10), 2 * kFrame, 9 * kFrame);
    struct Case {
        AudioRolloffMode mode;
        float distance;
        double ratio;
    } cases[] = {
        {AudioRolloffMode::Logarithmic, 2.0f, 1.0},    // inside minDistance
        {AudioRolloffMode::Logarithmic, 8.0f, 0.25},   // min / distance
        {AudioRolloffMode::Logarithmic, 80.0f, 0.05},  // held from maxDistance on
        {AudioRolloffMode::Linear, 26.0f, 0.5},       {AudioRolloffMode::Linear, 60.0f, 0.0},
    };
    for (const Case& c : cases) {
        AudioSource* s = Tone({0, 0, c.distance});
        s->spatialBlend(1.0f);
        s->rolloffMode(c.mode);
        s->minDistance(2.0f);
        // Linear falls from 2 to 50, so at 26 it gives (50 - 26) / 48 = 0.5 and nothing from 50
        // on. Logarithmic gives 2 / 8 = 0.25, and at 80 stays at 2 / 40 = 0.05.
        s->maxDistance(c.mode == AudioRolloffMode::Linear ? 50.0f : 40.0f);
        const double heard = audiotest::Rms(Hear(s, 10), 2 * kFrame, 9 * kFrame);
        EXPECT_NEAR(heard / near, c.ratio, 0.01)
            << static_cast<int>(c.mode) << " at " << c.distance;
    }
}

// ---------------------------------------------------------------- mixer

TEST_F(LoopbackTest, MixerParametersAreTheGroupsVolumes) {
    AudioMixerGroup* master = Group(0.0f);
    master->_volumeParameter = "MasterVolume";
    AudioMixerGroup* sfx = Group(0.0f, master);
    sfx->_volumeParameter = "SFXMaster";
    AudioMixer mixer;
    mixer._groups = {platform::Ref(master), platform::Ref(sfx)};

    EXPECT_TRUE(mixer.SetFloat("SFXMaster", -6.0206f));
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    float db = 0.0f;
    // Reads back the group's own level; the parent's share shows up in gain, where 0.5 * 0.5 makes
    // 0.25.
    EXPECT_TRUE(mixer.GetFloat("SFXMaster", db));
    EXPECT_FLOAT_EQ(db, -6.0206f);
    EXPECT_NEAR(sfx->gain(), 0.25f, 1e-4f);
    EXPECT_FALSE(mixer.SetFloat("Nope", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Nope", db));
    // Values that are not finite are refused and the old level is kept, as the check after them
    // shows.
    EXPECT_FALSE(mixer.SetFloat("SFXMaster", std::nanf("")));
    EXPECT_FALSE(mixer.SetFloat("SFXMaster", INFINITY));
    EXPECT_FLOAT_EQ(sfx->volumeDb(), -6.0206f);

    // A chain that loops back on itself ends instead of hanging.
    master->_parent = platform::Ref(sfx);
    // Each group is now the other's parent. The value is left open; what counts is that the call
    // returns.
    EXPECT_GE(sfx->gain(), 0.0f);
}

}  // namespace
