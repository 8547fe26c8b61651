/*
 * Picks the back-end by trying a window, then offscreen drawing, then a plain headless one, and
 * returns it with a borrowed pointer for drawing.
 */
#include "main/BackendChoice.h"

#include <cstdio>
#include <string>

#include "platform/render/OffscreenBackend.h"
#include "platform/render/WindowBackend.h"

BackendChoice BackendChoice::Make(const CommandLine& cl) {
    BackendChoice choice;
    // An explicit headless run skips both attempts and prints nothing.
    if (cl.headless) {
        choice.backend = std::make_unique<platform::Backend>();
        return choice;
    }
    std::string why;
    if (auto window = platform::WindowBackend::Create(cl.width, cl.height, why)) {
        // Taken before the move empties the local pointer. It stays valid as long as whoever owns
        // the backend keeps it.
        choice.drawing = window.get();
        choice.backend = std::move(window);
        choice.window = true;
        return choice;
    }
    std::string offscreenWhy;
    if (auto offscreen = platform::OffscreenBackend::Create(offscreenWhy)) {
        std::fprintf(stderr, "vemlak: no window (%s); drawing offscreen\n", why.c_str());
        choice.drawing = offscreen.get();
        choice.backend = std::move(offscreen);
        return choice;
    }
    std::fprintf(stderr, "vemlak: no window (%s) and no offscreen drawing (%s); running headless\n",
                 why.c_str(), offscreenWhy.c_str());
    choice.backend = std::make_unique<platform::Backend>();
    return choice;
}
