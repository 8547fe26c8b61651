#pragma once

#include "platform/core/Behaviour.h"

// Keeps its object across scene loads; the engine keeps the object's whole root.
class PersistentObject : public platform::Behaviour {
public:
    PersistentObject() = default;

protected:
    void Awake() override;
};
