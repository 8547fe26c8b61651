#include "capture/AISpawner.h"

#include "capture/BattleAI.h"
#include "capture/Tent.h"
#include "foundation/StaticResets.h"
#include "platform/core/TypeRegistry.h"

namespace {
struct BattleFlags {
    bool pvpAttack = false;
    bool playerInit = false;
    int playerReadyCount = 0;
};
BattleFlags& Flags() {
    return ResettableStatic<BattleFlags>();
}
}  // namespace

AISpawner::Script& AISpawner::_pScript() {
    return ResettableStatic<Script>();
}

bool& AISpawner::PVP_ATTACK() {
    return Flags().pvpAttack;
}

bool& AISpawner::PLAYER_INIT() {
    return Flags().playerInit;
}

int& AISpawner::PLAYER_READY_COUNT() {
    return Flags().playerReadyCount;
}

void AISpawner::SpawnPVPMan(GlobalDefines::EInfantryType type, const platform::Vector3& position,
                            Tent* tent, bool animate) {
    if (auto& spawn = _pScript().onSpawnPVPMan) spawn(type, position, tent, animate);
}

std::vector<BattleAI*> AISpawner::GetGroup() {
    std::vector<BattleAI*> out;
    for (const auto& soldier : _pScript().group)
        if (soldier) out.push_back(soldier.get());
    return out;
}

int AISpawner::GetGroupSize() {
    int n = 0;
    for (const auto& soldier : _pScript().group)
        if (soldier) ++n;
    return n;
}

void AISpawner::SetActiveTent(Tent* tent) {
    _pScript().activeTent = platform::Ref(tent);
}

void AISpawner::InstantMoveToPlayerAndTent() {
    ++_pScript().instantMoves;
}

platform::Vector3 AISpawner::ApproximateGroupPos() {
    return _pScript().groupPos;
}

platform::Vector3 AISpawner::ApproximatePVPGroupPos() {
    return _pScript().pvpGroupPos;
}

void AISpawner::RefreshCachedGroupPos() {
    ++_pScript().groupPosRefreshes;
}

void AISpawner::InstantCelebrate() {
    ++_pScript().celebrations;
}

VEMLAK_REGISTER_TYPE(AISpawner, "AISpawner", "AISpawner") {
    type.Base<platform::Behaviour>();
}
