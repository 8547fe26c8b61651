/*
 * Turns sound file bytes or raw samples into clips owned by the world. Resource loading goes
 * through Decode, which unpacks the bytes, and then Create, which checks the shape and hands the
 * clip over. On destruction a clip tells the audio system to forget it.
 */
#include "platform/audio/AudioClip.h"

#include <fmt/format.h>

#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/OggVorbisReader.h"
#include "platform/audio/PcmData.h"
#include "platform/audio/WavReader.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// Serves both extensions, since Decode goes by the bytes and not by the file name.
Object* LoadClip(std::string name, std::string_view bytes) {
    return AudioClip::Decode(std::move(name), bytes);
}

// Clips are resources by name: NAME.wav or NAME.ogg under the resources folder.
[[maybe_unused]] const bool kLoadersRegistered =
    Resources::RegisterLoader(".wav", &LoadClip) && Resources::RegisterLoader(".ogg", &LoadClip);

}  // namespace

AudioClip::AudioClip(std::vector<std::int16_t> samples, int channels, int frequency)
    : data_(std::move(samples)), channels_(channels), frequency_(frequency) {}

AudioClip::~AudioClip() {
    // A voice still holding this clip's data lets go of it first.
    AudioSystem::Instance().ForgetClip(*this);
}

AudioClip* AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int channels,
                             int frequency) {
    std::string problem;
    // The channel test must come first: it keeps zero out of the remainder below and out of the
    // division in samples(). Five samples in two channels leave one over and are refused; no
    // samples at all pass.
    if (channels < 1 || channels > kMaxChannels)
        problem = fmt::format("{} channels (1 or 2 are played)", channels);
    else if (frequency < kMinFrequency || frequency > kMaxFrequency)
        problem = fmt::format("a frequency of {} Hz", frequency);
    else if (samples.size() % static_cast<std::size_t>(channels) != 0)
        problem = "a partial sample frame";
    if (!problem.empty()) {
        Debug::LogError(fmt::format("AudioClip '{}': cannot make a clip with {}", name, problem));
        return nullptr;
    }
    // Without a world there is no owner, so no clip is made, and no error is logged.
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    auto clip = std::unique_ptr<AudioClip>(new AudioClip(std::move(samples), channels, frequency));
    clip->name(std::move(name));
    return static_cast<AudioClip*>(world->AdoptAsset(std::move(clip)));
}

AudioClip* AudioClip::Decode(std::string name, std::string_view bytes) {
    PcmData pcm;
    std::string error;
    bool ok;
    // Only Ogg is recognised here; anything else goes to the WAV reader, whose error is then the
    // one logged.
    if (OggVorbisReader::Recognises(bytes))
        ok = OggVorbisReader::Read(bytes, pcm, error);
    else
        ok = WavReader::Read(bytes, pcm, error);
    if (!ok) {
        Debug::LogError(fmt::format("AudioClip '{}': {}", name, error));
        return nullptr;
    }
    return Create(std::move(name), std::move(pcm.samples), pcm.channels, pcm.frequency);
}

}  // namespace platform
