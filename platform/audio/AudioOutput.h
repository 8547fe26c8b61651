#pragma once

#include <string_view>

namespace platform {

// Where the engine's sound goes.
enum class AudioOutput {
    // The device with a window, the loopback device without one.
    Auto = 0,
    // OpenAL Soft's default output device, mixed in real time.
    Device = 1,
    // OpenAL Soft's loopback device: mixed into memory, one frame's worth per frame, so what
    // is heard follows the frame clock and can be measured.
    Loopback = 2,
    // Nothing is mixed; play positions and is-playing still follow the frame clock.
    Silent = 3,
};

// "auto", "device", "loopback", "silent".
std::string_view AudioOutputName(AudioOutput output);
bool TryParseAudioOutput(std::string_view text, AudioOutput& output);

}  // namespace platform
