#include "app/DelayActive.h"

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

void DelayActive::StartDelay() {
    platform::Debug::Log("Delay Active: StartDelay()");
    _delayTime = _delaySec;
}

void DelayActive::Start() {
    if (platform::GameObject* child = _childToActivate.get()) child->SetActive(false);
}

void DelayActive::Update() {
    if (_delayTime <= 0.0f) return;
    _delayTime -= platform::Time::deltaTime();
    // A countdown that lands exactly on 0 fires too; otherwise a fixed step that divides the
    // delay would never switch the child on.
    if (_delayTime > 0.0f) return;
    _delayTime = 0.0f;
    if (platform::GameObject* child = _childToActivate.get()) child->SetActive(true);
    platform::Debug::Log("Delay Active: setActive TRUE");
}

VEMLAK_REGISTER_TYPE(DelayActive, "DelayActive", "DelayActive") {
    type.Base<platform::Behaviour>()
        .Field("_delaySec", &DelayActive::_delaySec)
        .Field("_childToActivate", &DelayActive::_childToActivate)
        .Method("StartDelay", &DelayActive::StartDelay);
}
