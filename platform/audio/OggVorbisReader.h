#pragma once

#include <string>
#include <string_view>

#include "platform/audio/PcmData.h"

namespace platform {

// Decodes a whole Ogg Vorbis file (mono or stereo) into 16-bit samples, with stb_vorbis.
class OggVorbisReader {
public:
    // The bytes start like an Ogg stream.
    static bool Recognises(std::string_view bytes);
    static bool Read(std::string_view bytes, PcmData& out, std::string& error);
};

}  // namespace platform
