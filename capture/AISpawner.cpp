/*
 * Makes soldiers for both sides and steps a battle from the attack order to the fight. The
 * battle's state is one process-wide BattleState handed out by reference, so soldiers change flags
 * directly and Update reacts on its next run. SetActiveTeamSpawner has to name the enemy site
 * before the forming time-out can run. The player's soldiers are kept in _aiSpawned and the enemy
 * team in _activeTeamAi; group orders walk copies of these lists, and a finished soldier leaves
 * through Death.
 */
#include "capture/AISpawner.h"

#include <algorithm>
#include <string>

#include "capture/BattleAI.h"
#include "capture/FakePVPLeaderAI.h"
#include "capture/FakePlayerData.h"
#include "capture/PVPTeamSpawner.h"
#include "capture/Tent.h"
#include "foundation/StaticResets.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

using platform::Ref;
using platform::Vector3;

namespace {
struct BattleState {
    bool busySpawning = false;
    bool pvpAttack = false;
    bool fightAccepted = false;
    bool pvpInit = false;
    bool playerInit = false;
    bool giveReward = false;
    bool attackInProgress = false;
    bool animalAttack = false;
    bool pvpGroupSpawned = false;
    int pvpReadyCount = 0;
    int playerReadyCount = 0;
    Ref<BattleAI> nextAiToAttack;
    Vector3 aiGroupFightDir;
    float nextAnimAttackCooldown = 0.0f;
    Ref<AISpawner> instance;
};
BattleState& State() {
    return ResettableStatic<BattleState>();
}

// Null when there is no player or when the object is not a Player, so callers test the result
// before using it.
Player* ThePlayer() {
    return dynamic_cast<Player*>(GameManager::_pPlayer());
}

// Stops at zero instead of going below: 0.01 left with a step of 0.016 gives 0. A timer that is
// already zero or negative is left as it is.
void CountDown(float& timer, float dt) {
    if (timer > 0.0f) timer = std::max(0.0f, timer - dt);
}
}  // namespace

bool& AISpawner::BUSY_SPAWNING() {
    return State().busySpawning;
}
bool& AISpawner::PVP_ATTACK() {
    return State().pvpAttack;
}
bool& AISpawner::FIGHT_ACCEPTED() {
    return State().fightAccepted;
}
bool& AISpawner::PVP_INIT() {
    return State().pvpInit;
}
bool& AISpawner::PLAYER_INIT() {
    return State().playerInit;
}
bool& AISpawner::GIVE_REWARD_AFTER_PVP() {
    return State().giveReward;
}
bool& AISpawner::ATTACK_IN_PROGRESS() {
    return State().attackInProgress;
}
bool& AISpawner::ANIMAL_ATTACK() {
    return State().animalAttack;
}
bool& AISpawner::PVP_GROUP_SPAWNED() {
    return State().pvpGroupSpawned;
}
int& AISpawner::PVP_READY_COUNT() {
    return State().pvpReadyCount;
}
int& AISpawner::PLAYER_READY_COUNT() {
    return State().playerReadyCount;
}
Ref<BattleAI>& AISpawner::NEXT_AI_TO_ATTACK() {
    return State().nextAiToAttack;
}
Vector3& AISpawner::aiGroupFightDir() {
    return State().aiGroupFightDir;
}
AISpawner* AISpawner::_pInstance() {
    return State().instance.get();
}

void AISpawner::Awake() {
    // A scene loaded during a battle starts in peace.
    State() = BattleState{};
    // Has to follow the reset, which clears the instance along with the flags.
    State().instance = Ref(this);
}

void AISpawner::OnDestroy() {
    // When a new spawner's Awake has run before the old one is destroyed, the instance already
    // points to the new one and must stay.
    if (State().instance.get() == this) State().instance = {};
}

void AISpawner::Start() {
    // For the first quarter second ApproximateGroupPos returns the cached value, unless a refresh
    // is asked for. The enemy group's timer starts at zero, so its first caller gets a fresh
    // centre.
    _useCachedPosCooldown = 0.25f;
}

void AISpawner::Update() {
    const float dt = platform::Time::deltaTime();
    BattleState& s = State();
    // The enemy side is ordered to form up but nobody has reported yet.
    if (s.pvpAttack && !s.pvpInit && s.pvpReadyCount == 0 && _activeTeamSpawner) {
        // Counts while the order stands, an enemy site is set and no report has come in. When one
        // of these stops being true the time goes back to zero, so a later battle gets the full
        // wait.
        _pvpFormingTime += dt;
        if (_pvpFormingTime > PVP_INIT_TIMEOUT) {
            platform::Debug::LogWarning(
                "PVP_INIT: no enemy reported ready in time, the battle goes on without them", this);
            // Stands in for the missing report. The next check sees the count above zero, so
            // PVP_INIT is set in this same Update.
            s.pvpReadyCount = 1;
        }
    } else {
        _pvpFormingTime = 0.0f;
    }
    // Runs once per battle, since it sets the flag it tests. It does not look at PVP_ATTACK, which
    // is why EndPVP must clear the ready count together with the flag.
    if (s.pvpReadyCount > 0 && !s.pvpInit) {
        s.pvpInit = true;
        if (Player* player = ThePlayer()) player->StartGroupFormation();
    }
    if (s.pvpInit && !s.playerInit) {
        _pvpInitTime += dt;
        // With five soldiers and four reports the fight waits until 2.75 seconds have passed. With
        // no soldiers left 0 >= 0 holds, and the player's side is ready at once.
        if (s.playerReadyCount >= GetGroupSize() || _pvpInitTime > PLAYER_INIT_TIMEOUT) {
            _pvpInitTime = 0.0f;
            platform::Debug::Log("PLAYER_INIT: true", this);
            s.playerInit = true;
            if (Player* player = ThePlayer()) player->PVPStarted();
        }
    }
    // Once the timer has run out, ApproximateGroupPos no longer takes its cached path and works
    // out the centre anew. The 1/15 second set afterwards replaces the 1/30 that the call may have
    // set, and also applies when the group is empty.
    if (_useCachedPosCooldown > 0.0f) {
        _useCachedPosCooldown -= dt;
        if (_useCachedPosCooldown <= 0.0f) {
            ApproximateGroupPos();
            _useCachedPosCooldown = 1.0f / 15.0f;
        }
    }
    if (_useCachedPVPPosCooldown > 0.0f) {
        _useCachedPVPPosCooldown -= dt;
        if (_useCachedPVPPosCooldown <= 0.0f) {
            ApproximatePVPGroupPos();
            _useCachedPVPPosCooldown = 1.0f / 30.0f;
        }
    }
    CountDown(_nextAnimEnemyAttackCooldown, dt);
    CountDown(_nextAnimPlayerPVPAttackCooldown, dt);
    // This cooldown belongs to the shared battle state, so it is stepped here and not by the
    // soldiers, who would each take dt off it.
    CountDown(s.nextAnimAttackCooldown, dt);
}

// The type is not used: all kinds start as a copy of the foot soldier template, and
// SetInfantryType then switches the visible body.
platform::GameObject* AISpawner::GetSpawnTemplateByType(GlobalDefines::EInfantryType) {
    AISpawner* self = _pInstance();
    return self ? self->_footSoldierAITemplate.get() : nullptr;
}

void AISpawner::SpawnPVPMan(GlobalDefines::EInfantryType type, const Vector3& position, Tent* tent,
                            bool animate) {
    AISpawner* self = _pInstance();
    platform::GameObject* prefab = GetSpawnTemplateByType(type);
    if (!self || !prefab) return;
    platform::GameObject* copy = platform::Instantiate(prefab, self->transform());
    BattleAI* soldier = copy->GetComponent<BattleAI>();
    if (!soldier) {
        platform::Object::Destroy(copy);
        return;
    }
    // The id is the spawn count before it is raised, so the first soldier gets 0. SpawnAI comes
    // before SetInfantryType, so health and damage follow the template's type, not the requested
    // one.
    soldier->SpawnAI(nullptr, position, self->_spawnCount, tent, animate);
    soldier->SetInfantryType(type, GlobalDefines::ETeamType::PLAYER);
    ++self->_spawnCount;
    self->_aiSpawned.push_back(Ref(soldier));
}

// Fills a team from its composition list: entries with amounts 3 and 2 give five members with ids
// 0 to 4. The members are not added to _aiSpawned; they become the active group when the site is
// passed to SetActiveTeamSpawner. Without a spawner, team or template the result is empty.
std::vector<Ref<BattleAI>> AISpawner::SpawnFollowerEnemyGroup(PVPTeamSpawner* site,
                                                              const PVP::FakePlayerData* team,
                                                              Tent* tent, const Vector3& position) {
    std::vector<Ref<BattleAI>> members;
    AISpawner* self = _pInstance();
    if (!self || !team) return members;
    self->_parentSpawner = Ref(site);
    self->_nextAI_ID = 0;
    platform::GameObject* prefab = self->_footSoldierAITemplate.get();
    Player* player = ThePlayer();
    for (const PVP::FakePlayerData::GroupComposition& entry : team->_FollowerGroupComposition) {
        for (int i = 0; i < entry._amount; ++i) {
            if (!prefab) continue;
            platform::GameObject* copy = platform::Instantiate(prefab);
            BattleAI* member = copy->GetComponent<BattleAI>();
            if (!member) {
                platform::Object::Destroy(copy);
                continue;
            }
            member->SpawnAI(site, position, self->_nextAI_ID++, tent, false);
            member->SetColor(team->playerColor);
            member->_teamLeaderName = team->playerName;
            // Marks the enemy side. Death reads it to keep this member out of the player's losses,
            // and BattleAI reads it to choose whose fight direction and group size to use.
            member->_isPartOfPVPFightGroup = true;
            if (player) member->FaceTargetPos(player->transform()->position());
            members.push_back(Ref(member));
        }
    }
    return members;
}

// Reading the group also shortens _aiSpawned, so a loop that runs directly over that list must not
// call this or GetGroupSize. The returned pointers are meant for use at once, not for keeping.
std::vector<BattleAI*> AISpawner::GetGroup() {
    std::vector<BattleAI*> out;
    AISpawner* self = _pInstance();
    if (!self) return out;
    auto& list = self->_aiSpawned;
    std::erase_if(list, [](const Ref<BattleAI>& s) { return !s || !s->IsAlive(); });
    for (const Ref<BattleAI>& s : list) out.push_back(s.get());
    return out;
}

int AISpawner::GetGroupSize() {
    return static_cast<int>(GetGroup().size());
}

// The last step of a soldier's life, called when its body has sunk or it has walked out of view. A
// player's soldier is counted and taken off the list before it is destroyed; an enemy member is
// just destroyed, and its entry in _activeTeamAi is skipped by the null tests in the loops.
void AISpawner::Death(BattleAI* soldier) {
    if (!soldier) return;
    AISpawner* self = _pInstance();
    if (self && !soldier->_isPartOfPVPFightGroup) {
        ++self->_deathCount;
        std::erase_if(self->_aiSpawned,
                      [soldier](const Ref<BattleAI>& s) { return !s || s.get() == soldier; });
    }
    if (self)
        platform::Debug::Log("PVP PLAYER " + std::to_string(self->_deathCount) + " / " +
                                 std::to_string(self->_spawnCount),
                             self);
    soldier->RemoveSelfAndCleanUp();
}

// Flags and counts have to fall together: a ready count left at 1 would make the next Update set
// PVP_INIT again and order a new formation. GIVE_REWARD_AFTER_PVP is left alone here and cleared
// when the rivals walk off.
void AISpawner::EndPVP() {
    GameManager::inputMoveFrac() = 1.0f;
    BattleState& s = State();
    s.pvpAttack = s.attackInProgress = s.pvpGroupSpawned = s.fightAccepted = false;
    s.playerReadyCount = s.pvpReadyCount = 0;
    s.playerInit = s.pvpInit = false;
}

void AISpawner::StartPVP() {
    if (GetGroupSize() == 0) return;
    GameManager::inputMoveFrac() = 1.0f;
    ResumeFakePVPLeaderPlayer();
    for (BattleAI* soldier : GetGroup()) soldier->PVPStarted();
    for (const Ref<BattleAI>& s : GetActiveGroup())
        if (BattleAI* member = s.get()) member->PVPStarted();
    BattleState& s = State();
    s.pvpAttack = true;
    s.attackInProgress = false;
    s.animalAttack = false;
}

void AISpawner::ResetPlayersTeam(bool won) {
    AISpawner* self = _pInstance();
    if (!self) return;
    for (const Ref<BattleAI>& s : std::vector(self->_aiSpawned))
        if (BattleAI* soldier = s.get()) soldier->ResetAfterPVP(won);
    // The method is looked up by name, so the string must match the one registered at the end. The
    // move comes 2.5 seconds on, shortly before the winners' 3 second cheer runs out.
    self->Invoke("DelayedMoveToPlayer", 2.5f);
}

void AISpawner::DelayedMoveToPlayer() {
    InstantMoveToPlayerAndTent();
}

namespace {
// Walks a copy because an order may lead to Death or GetGroup, which erase from _aiSpawned. Each
// entry is tested when its turn comes, since an earlier order may have removed it. Dead soldiers
// whose objects still exist get the order too.
template <typename F>
void ForEachSoldier(F order) {
    AISpawner* self = AISpawner::_pInstance();
    if (!self) return;
    for (const Ref<BattleAI>& s : std::vector(self->_aiSpawned))
        if (BattleAI* soldier = s.get()) order(*soldier);
}
}  // namespace

void AISpawner::InstantMoveToPlayerAndTent() {
    ForEachSoldier([](BattleAI& s) { s.ForceMoveToPlayer(); });
}

void AISpawner::InstantCelebrate() {
    ForEachSoldier([](BattleAI& s) { s.Celebrate(3.0f); });
}

void AISpawner::SetActiveTent(Tent* tent) {
    ForEachSoldier([tent](BattleAI& s) { s.SetActiveTent(tent); });
}

void AISpawner::SetActiveTeamSpawner(PVPTeamSpawner* site) {
    AISpawner* self = _pInstance();
    if (!self) return;
    self->_activeTeamSpawner = Ref(site);
    self->_pvpFormingTime = 0.0f;
    // The team list is copied, so members the site adds later are not in the active group until
    // this is called again. A null site empties the group.
    SetActiveGroup(site ? site->_teamAI : std::vector<Ref<BattleAI>>{});
}

void AISpawner::SetActiveGroup(const std::vector<Ref<BattleAI>>& group) {
    if (AISpawner* self = _pInstance()) self->_activeTeamAi = group;
}

std::vector<Ref<BattleAI>> AISpawner::GetActiveGroup() {
    AISpawner* self = _pInstance();
    return self ? self->_activeTeamAi : std::vector<Ref<BattleAI>>{};
}

PVPTeamSpawner* AISpawner::GetActiveTeamSpawner() {
    AISpawner* self = _pInstance();
    return self ? self->_activeTeamSpawner.get() : nullptr;
}

namespace {
// The average position of the existing soldiers, or nothing when none exists.
bool Centre(const std::vector<Ref<BattleAI>>& list, Vector3& out) {
    Vector3 sum;
    int n = 0;
    for (const Ref<BattleAI>& s : list)
        if (BattleAI* soldier = s.get()) {
            sum += soldier->transform()->position();
            ++n;
        }
    // Leaves out untouched, so an emptied group keeps its last known centre. For soldiers at x =
    // 0, 2 and 7 the sum is 9 and the centre 3.
    if (n == 0) return false;
    out = sum / static_cast<float>(n);
    return true;
}
}  // namespace

Vector3 AISpawner::ApproximateGroupPos() {
    AISpawner* self = _pInstance();
    if (!self) return Vector3::zero();
    if (self->_useCachedPosCooldown > 0.0f) return self->_cachedGroupPos;
    if (Centre(self->_aiSpawned, self->_cachedGroupPos)) self->_useCachedPosCooldown = 1.0f / 30.0f;
    return self->_cachedGroupPos;
}

Vector3 AISpawner::ApproximatePVPGroupPos() {
    AISpawner* self = _pInstance();
    if (!self) return Vector3::zero();
    if (self->_useCachedPVPPosCooldown > 0.0f) return self->_cachedPVPGroupPos;
    if (Centre(self->_activeTeamAi, self->_cachedPVPGroupPos))
        self->_useCachedPVPPosCooldown = 1.0f / 15.0f;
    return self->_cachedPVPGroupPos;
}

// A value below zero makes the next ApproximateGroupPos call compute anew. Update counts down from
// positive values and skips this one, so nothing is computed until somebody asks.
void AISpawner::RefreshCachedGroupPos() {
    if (AISpawner* self = _pInstance()) self->_useCachedPosCooldown = -1.0f;
}

void AISpawner::RefreshCachedPVPTeamGroupPos() {
    if (AISpawner* self = _pInstance()) self->_useCachedPVPPosCooldown = -1.0f;
}

void AISpawner::RemoveAIGroupAndCleanUp() {
    AISpawner* self = _pInstance();
    if (!self) return;
    // Members go through the usual launch and sink, and are destroyed when their own animation
    // ends, not here.
    for (const Ref<BattleAI>& s : std::vector(self->_activeTeamAi))
        if (BattleAI* member = s.get()) member->DeathAnimStart(1.0f);
}

void AISpawner::InstantMoveToFakePVPPlayer() {
    for (const Ref<BattleAI>& s : GetActiveGroup())
        if (BattleAI* member = s.get()) {
            member->ResetAnimationToIdle();
            member->ForceMoveToFakePlayerLeader();
        }
}

FakePVPLeaderAI* AISpawner::GetFakePVPLeaderPlayer() {
    AISpawner* self = _pInstance();
    if (!self || self->_followerPVPLeaderSpawned.empty()) return nullptr;
    return self->_followerPVPLeaderSpawned.front().get();
}

void AISpawner::PauseFakePVPLeaderPlayer() {
    if (FakePVPLeaderAI* leader = GetFakePVPLeaderPlayer()) leader->PauseAI();
}

void AISpawner::ResumeFakePVPLeaderPlayer() {
    if (FakePVPLeaderAI* leader = GetFakePVPLeaderPlayer()) leader->ResumeAI();
}

void AISpawner::RemoveFakePVPLeaderPlayerByWalkingOffScreen() {
    AISpawner* self = _pInstance();
    if (!self) return;
    State().giveReward = false;
    // Members pick a point out of view and remove themselves from LateUpdate on the way there.
    for (const Ref<BattleAI>& s : std::vector(self->_activeTeamAi))
        if (BattleAI* member = s.get()) member->MoveOffScreenAfterPVP();
    --self->_PVPLeaderSpawnCount;
    if (FakePVPLeaderAI* leader = GetFakePVPLeaderPlayer()) leader->MoveOffScreenAfterPVP();
}

// Called with a positive or negative amount as enemies come near or leave. The cooldown holds back
// the attack order when more than three are near: going from 3 to 4 with 0.1 seconds left does
// nothing, while at 3 or fewer the order goes out on each call.
void AISpawner::AdjustNearEnemyCount(int amount) {
    AISpawner* self = _pInstance();
    if (!self) return;
    self->_nearEnemy =
        std::clamp(self->_nearEnemy + amount, 0, static_cast<int>(self->_aiSpawned.size()));
    if (self->_nextAnimEnemyAttackCooldown > 0.0f && self->_nearEnemy > 3) return;
    self->_nextAnimEnemyAttackCooldown = self->PVP_ENEMY_ATTACK_INTERVAL;
    ForEachSoldier([](BattleAI& s) { s.ForceAttackEnemy(); });
}

void AISpawner::AdjustNearPlayerPVPEnemyCount(int amount) {
    AISpawner* self = _pInstance();
    if (!self) return;
    self->_nearPlayerPVP =
        std::clamp(self->_nearPlayerPVP + amount, 0, static_cast<int>(self->_activeTeamAi.size()));
    // The same gate as for the player's soldiers, but the cooldown already counts from three near
    // members upward.
    if (self->_nextAnimPlayerPVPAttackCooldown > 0.0f && self->_nearPlayerPVP > 2) return;
    self->_nextAnimPlayerPVPAttackCooldown = self->PVP_PLAYER_ATTACK_INTERVAL;
    for (const Ref<BattleAI>& s : std::vector(self->_activeTeamAi))
        if (BattleAI* member = s.get()) member->ForceAttackPlayerPVPFollower();
}

VEMLAK_REGISTER_TYPE(AISpawner, "AISpawner", "AISpawner") {
    using T = AISpawner;
    type.Base<platform::Behaviour>()
        .Field("PVP_PLAYER_ATTACK_INTERVAL", &T::PVP_PLAYER_ATTACK_INTERVAL)
        .Field("PVP_ENEMY_ATTACK_INTERVAL", &T::PVP_ENEMY_ATTACK_INTERVAL)
        .Field("ANIMAL_ATTACK_INTERVAL", &T::ANIMAL_ATTACK_INTERVAL)
        .Field("_footSoldierAITemplate", &T::_footSoldierAITemplate)
        .Method("DelayedMoveToPlayer", &T::DelayedMoveToPlayer);
}
