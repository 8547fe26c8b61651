#pragma once

#include "platform/core/Behaviour.h"

// Makes the sound facade's listener follow this object, from its creation on; this works
// before the facade has started too.
class MakeAudioListenerFollowThisOnCreate : public platform::Behaviour {
public:
    MakeAudioListenerFollowThisOnCreate() = default;

protected:
    void Awake() override;
};
