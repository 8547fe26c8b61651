#pragma once

#include <filesystem>
#include <string>

#include "Synth.h"

namespace soundgen {

// 16-bit mono PCM WAV.
bool WriteWav(const std::filesystem::path& path, const Buffer& buffer, std::string& error);
// Mono Ogg Vorbis at the given quality (0..1); the stream serial is fixed, so the same
// sound always gives the same file.
bool WriteOgg(const std::filesystem::path& path, const Buffer& buffer, float quality,
              std::string& error);

}  // namespace soundgen
