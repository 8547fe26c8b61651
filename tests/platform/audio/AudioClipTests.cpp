/*
 * Checks how WAV bytes become 16-bit samples and how clips load, from raw bytes or as named
 * resources. The reader tests need no engine: they build files in memory, so that a case can
 * contain exactly the layout or the defect it is about. The reader returns false with a reason,
 * whereas AudioClip returns null and logs it. The clip tests run the engine on the shipped
 * content.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/OggVorbisReader.h"
#include "platform/audio/WavReader.h"
#include "platform/core/Resources.h"
#include "support/AudioTestSupport.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A WAV file's bytes, chunk by chunk.
class Wav {
public:
    // An odd body gets a padding byte that its size field does not count, as RIFF requires. A
    // declared size other than 0xffffffff is written as given, so a chunk can claim more bytes
    // than it has.
    Wav& Chunk(const char id[5], const std::string& body, std::uint32_t declaredSize = 0xffffffff) {
        chunks_ += std::string(id, 4) +
                   U32(declaredSize == 0xffffffff ? body.size() : declaredSize) + body;
        if (body.size() % 2) chunks_ += '\0';
        return *this;
    }
    // The block size defaults to one whole frame: 2 channels of 16 bits make 4 bytes. Passing it
    // explicitly allows odd sample widths and contradictory headers.
    Wav& Fmt(int tag, int channels, int rate, int bits, int blockAlign = -1) {
        if (blockAlign < 0) blockAlign = channels * bits / 8;
        return Chunk("fmt ", U16(tag) + U16(channels) + U32(rate) + U32(rate * blockAlign) +
                                 U16(blockAlign) + U16(bits));
    }
    // The RIFF size leaves out its own eight-byte header but counts the four letters of "WAVE".
    std::string Bytes() const { return "RIFF" + U32(4 + chunks_.size()) + "WAVE" + chunks_; }

    // WAV numbers are little-endian, so the low byte comes first.
    static std::string U16(unsigned v) { return {char(v & 0xff), char((v >> 8) & 0xff)}; }
    static std::string U32(std::size_t v) {
        return {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                char((v >> 24) & 0xff)};
    }

private:
    std::string chunks_;
};

// Copies the values in the machine's own byte order, which matches WAV on a little-endian one.
std::string Floats(const std::vector<float>& values) {
    std::string out(values.size() * 4, '\0');
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}
std::string Doubles(const std::vector<double>& values) {
    std::string out(values.size() * 8, '\0');
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

TEST(WavReader, ReadsIntegerAndFloatSamplesIntoSixteenBits) {
    struct Case {
        const char* what;
        std::string bytes;
        int channels;
        // 8-bit input is unsigned around 128, so 0xff becomes (255 - 128) * 256 = 32512. Wider
        // integers keep their top 16 bits: 24-bit 0x400000 becomes 0x4000 = 16384. Floats are
        // limited to -1..1 and scaled by 32767, so 0.5 rounds to 16384 and -2 gives -32767.
        std::vector<std::int16_t> samples;
    } cases[] = {
        {"8-bit",
         Wav().Fmt(1, 1, 8000, 8).Chunk("data", std::string("\x80\xff\x00", 3)).Bytes(),
         1,
         {0, 32512, -32768}},
        {"16-bit stereo",
         Wav().Fmt(1, 2, 44100, 16).Chunk("data", Wav::U16(0x7fff) + Wav::U16(0x8000)).Bytes(),
         2,
         {32767, -32768}},
        {"24-bit",
         Wav().Fmt(1, 1, 48000, 24).Chunk("data", std::string("\x00\x00\x40", 3)).Bytes(),
         1,
         {16384}},
        {"32-bit",
         Wav().Fmt(1, 1, 48000, 32).Chunk("data", Wav::U32(0xc0000000u)).Bytes(),
         1,
         {-16384}},
        {"float",
         Wav().Fmt(3, 1, 48000, 32).Chunk("data", Floats({0.5f, -2.0f})).Bytes(),
         1,
         {16384, -32767}},
        {"double", Wav().Fmt(3, 1, 48000, 64).Chunk("data", Doubles({-0.5})).Bytes(), 1, {-16384}},
        {"extensible",
         Wav()
             .Chunk("fmt ", Wav::U16(0xfffe) + Wav::U16(1) + Wav::U32(22050) + Wav::U32(44100) +
                                Wav::U16(2) + Wav::U16(16) + Wav::U16(22) + Wav::U16(16) +
                                Wav::U32(4) + Wav::U16(1) + std::string(14, '\0'))
             .Chunk("data", Wav::U16(100))
             .Bytes(),
         1,
         {100}},
        {"other chunks first and an odd one padded",
         Wav().Chunk("LIST", "abc").Fmt(1, 1, 8000, 16).Chunk("data", Wav::U16(7)).Bytes(),
         1,
         {7}},
    };
    for (const Case& c : cases) {
        PcmData pcm;
        std::string error;
        ASSERT_TRUE(WavReader::Read(c.bytes, pcm, error)) << c.what << ": " << error;
        EXPECT_EQ(pcm.channels, c.channels) << c.what;
        EXPECT_EQ(pcm.samples, c.samples) << c.what;
    }
}

TEST(WavReader, RefusesWhatItCannotReadWithTheReason) {
    // Two bytes: a whole frame for 16-bit mono but only half of one for 16-bit stereo, which the
    // last row relies on.
    const std::string data = Wav::U16(1);
    struct Case {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "not a RIFF WAVE file"},
        {std::string("RIFF\x04\0\0\0AVI ", 12), "not a RIFF WAVE file"},
        {Wav().Fmt(1, 1, 8000, 16).Bytes(), "no data chunk"},
        {Wav().Chunk("data", data).Bytes(), "the data chunk comes before the fmt chunk"},
        {Wav().Fmt(1, 1, 8000, 16).Chunk("data", data, 1000).Bytes(),
         "the 'data' chunk runs past the end of the file"},
        {Wav().Chunk("fmt ", "short").Bytes(), "the fmt chunk is shorter than 16 bytes"},
        {Wav().Fmt(2, 1, 8000, 4).Chunk("data", data).Bytes(),
         "format 2 is neither integer PCM nor float"},
        {Wav().Fmt(1, 1, 8000, 12, 2).Chunk("data", data).Bytes(),
         "12 bits per sample are not supported"},
        {Wav().Fmt(1, 3, 8000, 16).Chunk("data", data).Bytes(), "3 channels"},
        {Wav().Fmt(1, 1, 0, 16).Chunk("data", data).Bytes(), "a sample rate of 0 Hz"},
        {Wav().Fmt(1, 2, 8000, 16, 2).Chunk("data", data).Bytes(), "a block size of 2"},
        {Wav().Fmt(1, 2, 8000, 16).Chunk("data", data).Bytes(),
         "the data chunk ends inside a sample frame"},
    };
    for (const Case& c : cases) {
        PcmData pcm;
        std::string error;
        EXPECT_FALSE(WavReader::Read(c.bytes, pcm, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

class AudioClipTest : public EngineTest {
protected:
    // Does not call the base SetUp, because the content directory has to be chosen before the
    // engine starts.
    void SetUp() override {
        StaticResets::ResetAll();
        EngineOptions options;
        options.contentDir = audiotest::ShippedContent();
        StartEngine(options);
    }
};

// Binary mode keeps the bytes unchanged; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(AudioClipTest, ShippedClipsLoadAsResourcesByName) {
    Ref<AudioClip> pickup = Resources::Load<AudioClip>("Sounds/Pickup");
    ASSERT_TRUE(pickup);
    EXPECT_EQ(pickup->name(), "Pickup");
    EXPECT_EQ(pickup->channels(), 1);
    EXPECT_EQ(pickup->frequency(), 22050);
    EXPECT_NEAR(pickup->length(), 0.16f, 0.001f);
    // Loading the same name again gives the same clip object, not a second decoded copy.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Pickup"), pickup);
    EXPECT_TRUE(Resources::Exists("Sounds/MusicLoop"));

    // The music is Ogg Vorbis: eight bars at 112 beats a minute.
    Ref<AudioClip> music = Resources::Load<AudioClip>("Sounds/MusicLoop");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->channels(), 1);
    // 32 beats at 112 a minute last about 17.14 s.
    EXPECT_NEAR(music->length(), 8 * 4 * 60.0f / 112.0f, 0.01f);
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/Nothing"));
    // The missing clip above is therefore reported by the null result alone, with nothing logged.
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(AudioClipTest, BrokenFilesAndShapesAreRefusedWithAnError) {
    std::string ogg = ReadFile(audiotest::ShippedContent() / "resources/Sounds/MusicLoop.ogg");
    ASSERT_TRUE(OggVorbisReader::Recognises(ogg));
    // The first 100 bytes still carry the Ogg signature, so the data goes to the Vorbis reader and
    // fails there. Text without that signature is treated as WAV, which explains the other
    // message.
    EXPECT_EQ(AudioClip::Decode("Cut", ogg.substr(0, 100)), nullptr);
    EXPECT_TRUE(log_.Contains("AudioClip 'Cut': not a readable Ogg Vorbis stream"));
    EXPECT_EQ(AudioClip::Decode("Text", "hello"), nullptr);
    EXPECT_TRUE(log_.Contains("AudioClip 'Text': not a RIFF WAVE file"));
    // Three channels, three samples that do not fill stereo frames, and a rate of 10 Hz are each
    // refused.
    EXPECT_EQ(AudioClip::Create("Wide", std::vector<std::int16_t>(6), 3, 48000), nullptr);
    EXPECT_EQ(AudioClip::Create("Odd", std::vector<std::int16_t>(3), 2, 48000), nullptr);
    EXPECT_EQ(AudioClip::Create("Slow", std::vector<std::int16_t>(3), 1, 10), nullptr);
    // Two failed decodes and three refused shapes, with one message each.
    EXPECT_EQ(log_.Count("AudioClip '"), 5u);
}

}  // namespace
