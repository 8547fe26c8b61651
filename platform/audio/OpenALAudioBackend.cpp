/*
 * Plays clips through OpenAL, either on the default device or on a loopback device that renders
 * into memory when Render asks for it. A voice is an index into a table of OpenAL sources, and
 * each clip is uploaded once into a buffer cached by the clip's address. Gain, pitch and direction
 * arrive finished in a VoiceMix, so OpenAL's own distance and doppler models are switched off.
 * Calls on a voice look it up through SourceOf, so an unknown or released index does nothing.
 */
#include "platform/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {

// Rendering happens in slices so the scratch buffer stays small.
constexpr int kRenderSlice = 4096;

ALCdevice* Device(void* device) {
    return static_cast<ALCdevice*>(device);
}

// Takes charge of both handles on failure: it destroys the context, if there is one, and closes
// the device, so callers just return. The error code is read first, while the device is still
// open.
bool MakeCurrent(ALCdevice* device, ALCcontext* context, std::string& error) {
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        error = fmt::format("no OpenAL context (error 0x{:x})", alcGetError(device));
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    // Distances, rolloff and doppler are worked out before the values reach OpenAL.
    alDistanceModel(AL_NONE);
    // The shift is already part of the mix's pitch; a factor of 0 keeps OpenAL from adding its
    // own.
    alDopplerFactor(0.0f);
    return true;
}

// Looked up when the first loopback device opens; the same for every device.
LPALCRENDERSAMPLESSOFT g_render = nullptr;

}  // namespace

// Takes ownership of an open device and its current context; the destructor closes both.
OpenALAudioBackend::OpenALAudioBackend(void* device, void* context, bool loopback, int sampleRate,
                                       bool floatOutput)
    : device_(device),
      context_(context),
      loopback_(loopback),
      sampleRate_(sampleRate),
      floatOutput_(floatOutput) {}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenDevice(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "OpenAL could not open the default output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!MakeCurrent(device, context, error)) return nullptr;
    // No rate was requested, so the device is asked which one it chose.
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    return std::unique_ptr<OpenALAudioBackend>(
        new OpenALAudioBackend(device, context, false, rate, false));
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenLoopback(std::string& error) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    g_render = render;
    if (!open || !supported || !render) {
        error = "OpenAL's loopback functions are missing";
        return nullptr;
    }
    ALCdevice* device = open(nullptr);
    if (!device) {
        error = "OpenAL could not open a loopback device";
        return nullptr;
    }
    // Float is preferred and 16-bit is the fallback. The choice goes both into the context
    // attributes and into floatOutput_, because Render must supply a buffer of exactly the format
    // the context was made with.
    const bool floatOutput =
        supported(device, kLoopbackSampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) == ALC_TRUE;
    if (!floatOutput &&
        supported(device, kLoopbackSampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) != ALC_TRUE) {
        alcCloseDevice(device);
        error = "the loopback device renders neither float nor 16-bit stereo";
        return nullptr;
    }
    // No head-related filtering and no limiter: the output is the plain mix, so it can be
    // measured.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 floatOutput ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackSampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!MakeCurrent(device, context, error)) return nullptr;
    return std::unique_ptr<OpenALAudioBackend>(
        new OpenALAudioBackend(device, context, true, kLoopbackSampleRate, floatOutput));
}

// The order matters: OpenAL refuses to delete a buffer that is still attached to a source, so the
// sources go first. The context is then released as current before it is destroyed, and the device
// closes last, since it cannot close while it still has a context.
OpenALAudioBackend::~OpenALAudioBackend() {
    for (Voice& v : voices_) {
        if (!v.live) continue;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(Device(device_));
}

// Gives 0, which is no valid source name, for an index out of range or a released voice. Callers
// rely on this as their only check of the index.
unsigned OpenALAudioBackend::SourceOf(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return 0;
    const Voice& v = voices_[static_cast<std::size_t>(voice)];
    return v.live ? v.source : 0;
}

int OpenALAudioBackend::CreateVoice() {
    // Clears any earlier error, so the check below reports on this call alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return -1;
    // Positions count from the listener, so a mix's direction can be set as the position unchanged
    // by any listener movement.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    int id;
    // Reuses a released slot before growing the table: with voices 0, 1 and 2 made and 1
    // destroyed, the next voice is 1 again.
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<int>(voices_.size());
        voices_.emplace_back();
    }
    voices_[static_cast<std::size_t>(id)] = Voice{source, nullptr, true};
    return id;
}

void OpenALAudioBackend::DestroyVoice(int voice) {
    ALuint source = SourceOf(voice);
    if (!source) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    // The slot is emptied but stays in the table, since removing it would shift the indexes of the
    // voices after it.
    voices_[static_cast<std::size_t>(voice)] = Voice{};
    free_.push_back(voice);
}

// Returns the clip's cached buffer or uploads one. The key is the clip's address, so ReleaseClip
// has to run before that address is reused, or a new clip would play the old sound. On failure it
// returns 0 and caches nothing, so a later play tries again.
unsigned OpenALAudioBackend::BufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto& data = clip.data();
    // The size is in bytes: 2000 samples are 4000 bytes. OpenAL copies them, so the buffer does
    // not depend on the clip's data afterwards.
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                 static_cast<ALsizei>(data.size() * sizeof(std::int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(&clip, buffer);
    return buffer;
}

void OpenALAudioBackend::Play(int voice, const AudioClip& clip, float offsetSeconds,
                              const VoiceMix& mix) {
    ALuint source = SourceOf(voice);
    if (!source) return;
    // A playing source does not accept another buffer, so it is stopped before the new one is
    // attached. This also ends the earlier sound when the new clip is empty.
    alSourceStop(source);
    if (clip.samples() == 0) return;
    ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    voices_[static_cast<std::size_t>(voice)].clip = &clip;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Set before the start, so the first samples already have the right gain, pitch and place.
    Mix(voice, mix);
    alSourcef(source, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip.length()));
    alSourcePlay(source);
}

void OpenALAudioBackend::Stop(int voice) {
    if (ALuint source = SourceOf(voice)) alSourceStop(source);
}

bool OpenALAudioBackend::IsPlaying(int voice) const {
    ALuint source = SourceOf(voice);
    if (!source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenALAudioBackend::Position(int voice) const {
    // AudioSource keeps its own start position for a voice that is not playing, so 0 is enough
    // here.
    if (!IsPlaying(voice)) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(SourceOf(voice), AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALAudioBackend::Seek(int voice, float seconds) {
    if (!IsPlaying(voice)) return;
    const AudioClip* clip = voices_[static_cast<std::size_t>(voice)].clip;
    const float end = clip ? clip->length() : 0.0f;
    alSourcef(SourceOf(voice), AL_SEC_OFFSET, std::clamp(seconds, 0.0f, end));
}

void OpenALAudioBackend::Mix(int voice, const VoiceMix& mix) {
    ALuint source = SourceOf(voice);
    if (!source) return;
    // OpenAL rejects negative gains and pitches and would keep the old value. With 0 as the first
    // argument, max turns NaN into 0 as well.
    alSourcef(source, AL_GAIN, std::max(0.0f, mix.gain));
    alSourcef(source, AL_PITCH, std::max(0.0f, mix.pitch));
    alSourcei(source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
    // OpenAL is right-handed with -z ahead; the engine is left-handed with +z ahead.
    alSource3f(source, AL_POSITION, mix.direction.x, mix.direction.y, -mix.direction.z);
}

void OpenALAudioBackend::ReleaseClip(const AudioClip& clip) {
    // Every voice holding the clip must let go of the buffer first, because OpenAL does not delete
    // one that is in use. Clearing the clip pointer also keeps Seek from reading a clip that is
    // gone.
    for (Voice& v : voices_) {
        if (v.live && v.clip == &clip) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            v.clip = nullptr;
        }
    }
    if (auto it = buffers_.find(&clip); it != buffers_.end()) {
        alDeleteBuffers(1, &it->second);
        buffers_.erase(it);
    }
}

// Advances the clock and, on loopback, renders up to it. The frames due come from the total time
// and not from each step, so rounding errors do not add up: at 44100 Hz, two steps of 0.01001 s
// render 441 and then 442 frames, where rounding each step alone would give 441 twice.
void OpenALAudioBackend::Render(float seconds) {
    clock_ += std::max(0.0f, seconds);
    // A real device pulls its audio by itself in real time; only loopback has to be driven.
    if (!loopback_) return;
    const auto due = static_cast<std::int64_t>(std::llround(clock_ * sampleRate_));
    while (renderedFrames_ < due) {
        // 10000 frames due are rendered as 4096, 4096 and 1808.
        const int frames =
            static_cast<int>(std::min<std::int64_t>(due - renderedFrames_, kRenderSlice));
        if (floatOutput_) {
            // Each frame holds two samples, left and right.
            floatScratch_.resize(static_cast<std::size_t>(frames) * 2);
            g_render(Device(device_), floatScratch_.data(), frames);
            // Rendering happens with or without a capture, because it is what moves the loopback
            // sources forward.
            if (capture_)
                capture_->insert(capture_->end(), floatScratch_.begin(), floatScratch_.end());
        } else {
            shortScratch_.resize(static_cast<std::size_t>(frames) * 2);
            g_render(Device(device_), shortScratch_.data(), frames);
            if (capture_)
                for (std::int16_t s : shortScratch_)
                    capture_->push_back(static_cast<float>(s) / 32768.0f);
        }
        renderedFrames_ += frames;
    }
}

}  // namespace platform
