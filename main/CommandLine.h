#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/AudioOutput.h"

// The executable's options.
struct CommandLine {
    bool headless = false;
    bool help = false;
    std::int64_t frames = 0;  // 0: no limit
    double seconds = 0.0;     // 0: no limit
    std::optional<double> fixedDt;
    std::optional<std::uint32_t> seed;
    std::filesystem::path dataDir;
    bool noSave = false;
    std::string scene;
    platform::AudioOutput audio = platform::AudioOutput::Auto;
    // Drawing and input.
    int width = 540;
    int height = 960;
    std::filesystem::path screenshot;
    int drawEvery = 1;
    std::filesystem::path inputScript;
    // A route for the autopilot; an empty path plays the shipped one.
    std::optional<std::filesystem::path> autopilot;
    // The autopilot ends the run this long after the first log line holding the text.
    std::string quitAfterLog;
    double quitDelay = 0.0;

    // Returns false with a message for a bad command line.
    static bool Parse(int argc, char** argv, CommandLine& out, std::string& error);
    static const char* Usage();
};
