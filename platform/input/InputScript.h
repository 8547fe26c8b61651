#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

// Timed input events that replace the device, one per line (docs/INPUT.md):
//   <frame> key down|up|press <KeyName>
//   <frame> mouse move <x> <y>
//   <frame> mouse down|up|click <button> [<x> <y>]
//   <frame> scroll <dx> <dy>
//   <frame> touch down|move|up <finger> <x> <y>
//   <frame> quit [<exit code>]
// Frames count from 1; "press" and "click" release on the next frame. '#' starts a comment.
class InputScript {
public:
    struct Step {
        int frame = 0;
        bool quit = false;
        int exitCode = 0;
        InputEvent event;
    };

    // Returns none and sets `error` (with the line number) for a malformed script.
    static std::shared_ptr<InputScript> Parse(std::string_view text, std::string& error);
    static std::shared_ptr<InputScript> Load(const std::filesystem::path& path, std::string& error);

    // In frame order; steps of one frame keep their order in the file.
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

}  // namespace platform
