/*
 * Tells the type registry about the two test components, each with its base class. The tweener's
 * frame counts and blocking flags are listed as fields; its counters and running state are not.
 */
#include "ScreenFixture.h"

#include "platform/core/TypeRegistry.h"

// Registered, so that template copies carry them.
VEMLAK_REGISTER_TYPE(screentest::FakeTweener, "FakeTweener", "tests.FakeTweener") {
    type.Base<platform::Behaviour>()
        .Field("inFrames", &screentest::FakeTweener::inFrames)
        .Field("outFrames", &screentest::FakeTweener::outFrames)
        .Field("inBlocking", &screentest::FakeTweener::inBlocking)
        .Field("outBlocking", &screentest::FakeTweener::outBlocking);
}

VEMLAK_REGISTER_TYPE(screentest::ProbeScreen, "ProbeScreen", "tests.ProbeScreen") {
    type.Base<ScreenBase>();
}
