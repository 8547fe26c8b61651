#pragma once

#include <memory>

#include "main/CommandLine.h"
#include "platform/core/Engine.h"

namespace platform {
class GLBackend;
}

// The back-end a run gets: a window when a display is there, else offscreen drawing,
// else headless. Says in one line on standard error when it falls back.
struct BackendChoice {
    std::unique_ptr<platform::Backend> backend;
    platform::GLBackend* drawing = nullptr;  // none headless
    bool window = false;

    static BackendChoice Make(const CommandLine& cl);
};
