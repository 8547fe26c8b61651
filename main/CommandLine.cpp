/*
 * Turns the program's arguments into a CommandLine, one option at a time, and stops at the first
 * mistake with a message. Values are checked for range as they are read, while rules that involve
 * two options wait until all the arguments are in, so their order on the line does not matter. On
 * failure the output may already hold the options read before the mistake, so it should be used
 * only after a true result.
 */
#include "main/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// Accepts a text only if all of it is the number: "12" passes, while "12x", " 12", "+12" and the
// empty text fail. The output can change even on failure, since "12x" stores 12 before the end
// check rejects it.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* CommandLine::Usage() {
    // The defaults quoted in this text are written by hand and must be kept in step with the field
    // initialisers of CommandLine.
    return "Usage: vemlak [options]\n"
           "  --headless        run without a window (the default when there is no display)\n"
           "  --frames N        stop after N frames\n"
           "  --seconds S       stop after S seconds of game time\n"
           "                    (without either it runs in real time until Ctrl-C)\n"
           "  --fixed-dt S      length of one frame in seconds (headless: default 1/60)\n"
           "  --seed N          seed of the random source\n"
           "  --data-dir DIR    folder for saves and the key-value store\n"
           "  --no-save         a throw-away run: the store stays in memory, nothing is written\n"
           "  --scene NAME      scene to load first instead of the build's first scene\n"
           "  --audio OUT       auto, device, loopback or silent (auto: the device with a\n"
           "                    window, the loopback device headless)\n"
           "  --width N         width of the window or offscreen frame in pixels (default 540)\n"
           "  --height N        height in pixels (default 960)\n"
           "  --screenshot FILE write the run's last frame as a PNG (window or offscreen)\n"
           "  --draw-every N    draw one frame in N, and the last (default 1: every frame)\n"
           "  --input-script FILE  drive the input from a script of timed events (docs/INPUT.md)\n"
           "  --autopilot [FILE]   steer the player along a route of goals (docs/AUTOPILOT.md);\n"
           "                    without FILE the shipped tutorial route\n"
           "  --quit-after-log TEXT  with --autopilot: quit once a log line holds TEXT\n"
           "  --quit-delay S    ... S seconds of game time after that line (default 0)\n"
           "  --help            show this text\n";
}

bool CommandLine::Parse(int argc, char** argv, CommandLine& out, std::string& error) {
    // Starts at 1 because argv[0] is the program name. When an option is repeated the later one
    // wins.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Fetches the word after the current option and moves i past it, so that the loop does not
        // read the value as an option. The word is taken as it stands, even with a leading dash:
        // "--frames --headless" fails as a bad number, not as a missing value.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so "--help --bogus" is still reported as an error.
            out.help = true;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // Zero is allowed and means no limit, the same as leaving the option out.
            if (!ParseNumber(v, out.frames) || out.frames < 0) {
                error = "--frames needs a whole number of frames, 0 or more";
                return false;
            }
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            // from_chars reads "inf" and "nan" as valid doubles, so finiteness needs its own test;
            // a NaN would also slip past the comparison with 0.
            if (!ParseNumber(v, out.seconds) || !std::isfinite(out.seconds) || out.seconds < 0) {
                error = "--seconds needs a number of seconds, 0 or more";
                return false;
            }
        } else if (arg == "--fixed-dt") {
            if (!value(v)) return false;
            // Read into a local so that fixedDt stays unset unless the value is good; main uses
            // its presence to choose the clock.
            double dt = 0;
            if (!ParseNumber(v, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1) {
                error = "--fixed-dt needs a frame length above 0 and at most 1 second";
                return false;
            }
            out.fixedDt = dt;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            std::uint32_t seed = 0;
            // The unsigned type does the range check: "-1" does not parse and 4294967296
            // overflows, so both are refused.
            if (!ParseNumber(v, seed)) {
                error = "--seed needs a whole number from 0 to 4294967295";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            // An empty folder name is refused because an empty dataDir is what the field holds
            // when the option is absent.
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            out.dataDir = std::string(v);
        } else if (arg == "--no-save") {
            out.noSave = true;
        } else if (arg == "--scene") {
            if (!value(v)) return false;
            out.scene = std::string(v);
        } else if (arg == "--audio") {
            if (!value(v)) return false;
            if (!platform::TryParseAudioOutput(v, out.audio)) {
                error = "--audio needs auto, device, loopback or silent";
                return false;
            }
        } else if (arg == "--width" || arg == "--height") {
            if (!value(v)) return false;
            // Both sizes share one check, and the limits 16 and 8192 are themselves allowed.
            int pixels = 0;
            if (!ParseNumber(v, pixels) || pixels < 16 || pixels > 8192) {
                error = std::string(arg) + " needs a whole number of pixels from 16 to 8192";
                return false;
            }
            (arg == "--width" ? out.width : out.height) = pixels;
        } else if (arg == "--draw-every") {
            if (!value(v)) return false;
            // Zero is refused here, unlike for --frames: the value means one frame in N.
            if (!ParseNumber(v, out.drawEvery) || out.drawEvery < 1) {
                error = "--draw-every needs a whole number of frames, 1 or more";
                return false;
            }
        } else if (arg == "--screenshot" || arg == "--input-script") {
            if (!value(v)) return false;
            // An empty path marks these options as not given, so an empty word cannot be accepted
            // as a file.
            if (v.empty()) {
                error = std::string(arg) + " needs a file";
                return false;
            }
            (arg == "--screenshot" ? out.screenshot : out.inputScript) = std::string(v);
        } else if (arg == "--autopilot") {
            // The file is optional: a next word that is no option is it.
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                // An empty word has no leading dash and so gets this far. Stored as a path it
                // would silently mean the shipped route, hence the error. A file whose name starts
                // with a dash has to be written with a folder, as in "./-route".
                if (argv[++i][0] == '\0') {
                    error = "--autopilot needs a file, or nothing for the shipped route";
                    return false;
                }
                out.autopilot = std::filesystem::path(argv[i]);
            } else {
                // A present but empty path asks for the shipped route, whereas no value at all
                // means no autopilot.
                out.autopilot = std::filesystem::path();
            }
        } else if (arg == "--quit-after-log") {
            if (!value(v)) return false;
            // The empty text means that the option was not given, so it cannot be searched for.
            if (v.empty()) {
                error = "--quit-after-log needs a text to look for";
                return false;
            }
            out.quitAfterLog = std::string(v);
        } else if (arg == "--quit-delay") {
            if (!value(v)) return false;
            // The same finite and non-negative test as for --seconds. Given without
            // --quit-after-log, the delay is accepted and has no effect.
            if (!ParseNumber(v, out.quitDelay) || !std::isfinite(out.quitDelay) ||
                out.quitDelay < 0) {
                error = "--quit-delay needs a number of seconds, 0 or more";
                return false;
            }
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    // Tests whether the option is present, not whether its path is filled, so the shipped route
    // conflicts with a script too.
    if (out.autopilot && !out.inputScript.empty()) {
        error = "--autopilot and --input-script both drive the input; give one of them";
        return false;
    }
    if (!out.quitAfterLog.empty() && !out.autopilot) {
        error = "--quit-after-log works with --autopilot";
        return false;
    }
    // Catches only an explicit --headless. A run that falls back to headless for want of a display
    // is found out later, once the back-end has been chosen.
    if (out.headless && !out.screenshot.empty()) {
        error = "--screenshot needs drawing; a --headless run draws nothing";
        return false;
    }
    return true;
}
