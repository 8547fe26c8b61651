#pragma once

#include <string>

#include "platform/core/Behaviour.h"

// Passes physics contacts on by message name to its own object and its parents, with the
// other object; the same three names serve collisions and triggers.
class CollisionMessageRelay : public platform::Behaviour {
public:
    // Designer-set method names.
    std::string onEnter;
    std::string onStay;
    std::string onExit;

protected:
    void OnCollisionEnter(platform::Collision* collision) override;
    void OnCollisionStay(platform::Collision* collision) override;
    void OnCollisionExit(platform::Collision* collision) override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerStay(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

private:
    void Relay(const std::string& message, platform::GameObject* other);
};
