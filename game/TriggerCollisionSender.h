#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

// Raises an event with the other object on each trigger contact entering, staying or
// leaving.
class TriggerCollisionSender : public platform::Behaviour {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TriggerCollisionSender] ";

    platform::Event<platform::GameObject*> _OnTriggerEnter;
    platform::Event<platform::GameObject*> _OnTriggerStay;
    platform::Event<platform::GameObject*> _OnTriggerExit;

protected:
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerStay(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;
};
