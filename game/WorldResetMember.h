#pragma once

#include "platform/core/Behaviour.h"

// Something that moves back with the world when the world manager resets it along z.
class IWorldResetMember {
public:
    virtual void RegisterWorldResetMember() = 0;
    virtual void UnRegisterWorldResetMember() = 0;
    virtual void ResetWorldPosition(float offsetPosition) = 0;

protected:
    ~IWorldResetMember() = default;
};

// Takes part in world resets from creation to destruction: its object moves back by the
// reset's distance along z.
class WorldResetMember : public platform::Behaviour, public IWorldResetMember {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[WorldResetMember] ";

    void RegisterWorldResetMember() override;
    void UnRegisterWorldResetMember() override;
    void ResetWorldPosition(float offsetPosition) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
