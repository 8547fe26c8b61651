/*
 * Two switches, both off at first, and a resume counter live in one function-local static that all
 * the accessors share.
 */
#include "platform/io/EngineAnalyticsService.h"

namespace platform {
namespace {

struct State {
    bool enabled = false;
    bool initializeOnStartup = false;
    int resumes = 0;
};

// Built on the first call, so a caller running during static initialization still finds it
// constructed.
State& S() {
    static State state;
    return state;
}

}  // namespace

bool EngineAnalyticsService::enabled() {
    return S().enabled;
}

void EngineAnalyticsService::enabled(bool value) {
    S().enabled = value;
}

bool EngineAnalyticsService::initializeOnStartup() {
    return S().initializeOnStartup;
}

void EngineAnalyticsService::initializeOnStartup(bool value) {
    S().initializeOnStartup = value;
}

void EngineAnalyticsService::ResumeInitialization() {
    ++S().resumes;
}

int EngineAnalyticsService::resumeCount() {
    return S().resumes;
}

}  // namespace platform
