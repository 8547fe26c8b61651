#pragma once

#include "game/BehaviourBase.h"

// The player's walking: every frame from the update dispatcher it moves the player, finds
// the tile under foot and pays into the tile in front.
class BehaviourPlayerMoveOnWorld : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourPlayerMoveOnWorld] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::PLAYER_MOVE_ON_WORLD; }
    void Begin(const std::vector<platform::Boxed>& parameters) override;
    void OnUpdate(float deltaTime) override;
};
