#pragma once

#include "game/BehaviourBase.h"

// A knock-back: the character jumps back four units onto the navigation mesh and the
// behaviour completes. Nothing installs it in this game.
class BehaviourTakeDamage : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourTakeDamage] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::TAKE_DAMAGE; }
    void Begin(const std::vector<platform::Boxed>& parameters) override;

private:
    void Complete();

    bool _deathFX = false;
};
