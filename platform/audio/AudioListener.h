#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

// The ears of the scene: 3D sounds are heard from this object's position and rotation.
// Only an enabled listener of an active object hears; with several, the one enabled first.
class AudioListener final : public Behaviour {
public:
    AudioListener() = default;
    ~AudioListener() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
