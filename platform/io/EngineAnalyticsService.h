#pragma once

namespace platform {

// The engine's own analytics service, which this platform does not have: the switch and
// the start-up calls are kept as state and do nothing else.
class EngineAnalyticsService {
public:
    static bool enabled();
    static void enabled(bool value);
    // Whether the service starts with the app; off here, so a caller resumes it.
    static bool initializeOnStartup();
    static void initializeOnStartup(bool value);
    static void ResumeInitialization();
    // Resumes so far, for tests.
    static int resumeCount();
};

}  // namespace platform
