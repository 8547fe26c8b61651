#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class ScreenLoader;

// Holds a reference to a screen loader; nothing more.
class ScreenDownloader : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[ScreenDownloader] ";

    ScreenDownloader() = default;

    // Designer-set.
    platform::Ref<ScreenLoader> _loader;
};
