#pragma once

#include <functional>

#include "platform/math/Rect.h"

namespace platform {

// The drawing surface: its size in pixels, the safe area (all of it on the desktop), and
// the sleep setting. Headless runs keep a size too, so cameras project the same.
class Screen {
public:
    struct SleepTimeout {
        static constexpr int NeverSleep = -1;
        static constexpr int SystemSetting = -2;
    };

    static int width();
    static int height();
    static float dpi() { return 96.0f; }
    // All of the screen unless a safe area was set.
    static Rect safeArea();
    static bool fullScreen();
    // Asks the back-end for a new size; headless takes it at once.
    static void SetResolution(int width, int height, bool fullScreen);
    static int sleepTimeout();
    static void sleepTimeout(int value);

    // Internal: the back-end reports the size it has, and takes resolution requests.
    static void SetSize(int width, int height);
    static void SetResolutionHandler(std::function<void(int, int, bool)> handler);
    // Internal: a device's safe area (tests stand in for a phone with a notch); Reset clears it.
    static void SetSafeArea(const Rect& area);
    static void Reset(int width, int height);
};

}  // namespace platform
