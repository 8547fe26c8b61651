#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Switches a child on `_delaySec` seconds after StartDelay; the child is off from the
// first frame.
class DelayActive : public platform::Behaviour {
public:
    DelayActive() = default;

    float _delaySec = 1.0f;
    platform::Ref<platform::GameObject> _childToActivate;

    void StartDelay();
    float _pDelayTime() const { return _delayTime; }

protected:
    void Start() override;
    void Update() override;

private:
    float _delayTime = 0.0f;
};
