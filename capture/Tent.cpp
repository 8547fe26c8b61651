#include "capture/Tent.h"

#include "capture/PVPTeamSpawner.h"
#include "capture/Rope.h"
#include "foundation/StaticResets.h"
#include "game/CharacterBase.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "platform/core/TypeRegistry.h"

namespace {
struct TentStatics {
    bool itemsBeingGiven = false;
    int itemsBeingGivenCount = 0;
};
TentStatics& Statics() {
    return ResettableStatic<TentStatics>();
}
}  // namespace

bool& Tent::PLAYER_ITEMS_BEING_GIVEN() {
    return Statics().itemsBeingGiven;
}

int& Tent::PLAYER_ITEMS_BEING_GIVEN_COUNT() {
    return Statics().itemsBeingGivenCount;
}

bool Tent::_pPlayerInsideCirclePerimeter() const {
    const CharacterBase* player = GameManager::_pPlayer();
    if (!player) return false;
    return platform::Vector3::Distance(transform()->position(), player->_pPosition()) <
           _ropeCircleSize * 0.5f;
}

void Tent::AssignPlayer(Player* player) {
    _assignedPlayer = platform::Ref(player);
}

VEMLAK_REGISTER_TYPE(Tent, "Tent", "Tent") {
    using T = Tent;
    type.Base<platform::Behaviour>()
        .Field("ID", &T::ID)
        .Field("_capturedByPlayer", &T::_capturedByPlayer)
        .Field("_ropeCircleSize", &T::_ropeCircleSize)
        .Field("_fightDirOffset", &T::_fightDirOffset)
        .Field("_pvpTeamSpawner", &T::_pvpTeamSpawner)
        .Field("_tentRope", &T::_tentRope);
}
