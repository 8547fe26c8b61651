/*
 * Converts output choices to and from their lower-case names through one shared table, so both
 * directions agree.
 */
#include "platform/audio/AudioOutput.h"

#include <array>
#include <utility>

namespace platform {
namespace {

constexpr std::array<std::pair<AudioOutput, std::string_view>, 4> kNames{{
    {AudioOutput::Auto, "auto"},
    {AudioOutput::Device, "device"},
    {AudioOutput::Loopback, "loopback"},
    {AudioOutput::Silent, "silent"},
}};

}  // namespace

std::string_view AudioOutputName(AudioOutput output) {
    for (const auto& [value, name] : kNames)
        if (value == output) return name;
    return "";
}

// The match is exact and case-sensitive; on failure output keeps its value, so a caller can preset
// a default.
bool TryParseAudioOutput(std::string_view text, AudioOutput& output) {
    for (const auto& [value, name] : kNames) {
        if (name == text) {
            output = value;
            return true;
        }
    }
    return false;
}

}  // namespace platform
