#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

// The game's shortcuts for playing effects by key. Each returns none, or does nothing, while
// no sound facade exists.
class AudioHelper {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[AudioHelper] ";

    static platform::AudioSource* PlaySfx(const std::string& audioGroup);
    static platform::AudioSource* PlaySfxAtPosition(const std::string& audioGroup,
                                                    const platform::Vector3& position);
    static platform::AudioSource* PlaySfxFollowTarget(const std::string& audioGroup,
                                                      platform::Transform* target);
    static platform::AudioSource* PlaySfxRetrigger(const std::string& audioGroup);
    static platform::AudioSource* PlaySfxAtPositionIncreasePitch(const std::string& audioGroup,
                                                                 const platform::Vector3& position);
    // Each play 0.01 higher than the one before; back to 1 once a second or more of game time
    // has passed since the last.
    static platform::AudioSource* PlaySfxIncreasePitch(const std::string& audioGroup);
    static platform::AudioSource* PlayLoopingSfx(const std::string& audioGroup, float delay = 0.0f);
    static platform::AudioSource* PlayLoopingSfxFollowTarget(const std::string& audioGroup,
                                                             platform::Transform* target,
                                                             float delay = 0.0f);
    static void StopLoopingSfx(const std::string& audioGroup);
    static void StopLoopingSfxByAudioSource(platform::AudioSource* source);
};
