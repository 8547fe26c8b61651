/*
 * Runs a computer team at a tent from spawn to the end of a battle. SpawnTeamIdle picks the tent
 * and team data and arms a timer; Update spawns the group when it runs out, then uses a second
 * timer to place the members in rows. StartGroupFormation moves the rows to the fighting position
 * and starts a coroutine in which the two sides take turns until one is empty or the attack flag
 * drops. SettleOutcome then sends the team back to idle or captures the tent. The phase flags are
 * static in AISpawner, so spawners share them.
 */
#include "capture/PVPTeamSpawner.h"

#include <cmath>
#include <string>

#include "app/AudioHelper.h"
#include "app/CameraManager.h"
#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/FakePlayerData.h"
#include "capture/Tent.h"
#include "game/CharacterBase.h"
#include "game/GameManager.h"
#include "game/GlobalDefines.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

using platform::Debug;
using platform::Ref;
using platform::Vector3;

namespace {
std::string Bool(bool value) {
    return value ? "True" : "False";
}

float Spacing() {
    GameManager* manager = GameManager::_pInstance();
    return manager ? manager->_pFormationSpacingPVP() : 3.0f;
}

platform::Transform* PlayerTransform() {
    platform::Component* player = GameManager::_pPlayer();
    return player ? player->transform() : nullptr;
}

void CameraOn(platform::Transform* target) {
    GameManager::SetCameraTarget(GameManager::ECamera::FOLLOW, target, target);
}
}  // namespace

void PVPTeamSpawner::Start() {
    _isValidTimeToSpawnAiGroup = _spawnerEnabled;
}

void PVPTeamSpawner::SpawnTeamIdle(Tent* tent) {
    if (_teamSpawning || !tent) return;
    _activeTent = Ref(tent);
    const Vector3 at = tent->transform()->position();
    // Starts 15 units from the tent towards the world origin: a tent at (0, 0, 40) gives (0, 0,
    // 25).
    _groupStartPos = at - at.normalized() * 15.0f;
    if (!_teamDatas.empty()) {
        const int count = static_cast<int>(_teamDatas.size());
        if (_activeTeamIndex < 0 || _activeTeamIndex >= count) {
            Debug::LogWarning("PVPTeamSpawner " + gameObject()->name() + " team index " +
                                  std::to_string(_activeTeamIndex) + " outside " +
                                  std::to_string(count) + " teams",
                              this);
            // The double modulo also wraps negatives: with 3 teams, 5 becomes 2, and -1 stays -1
            // until the added count makes it 2. The count is a signed int for this; an unsigned
            // one would turn -1 into a huge number.
            _activeTeamIndex = ((_activeTeamIndex % count) + count) % count;
        }
        _activeTeamData = _teamDatas[static_cast<std::size_t>(_activeTeamIndex)];
    }
    _currentSpawnDelayTime = platform::Random::Range(0.0f, 1.0f);
    _teamSpawning = true;
}

void PVPTeamSpawner::SelectNextTeam() {
    const int count = static_cast<int>(_teamDatas.size());
    // The empty check avoids a modulo by zero. The current team keeps its data; the new index
    // counts from the next SpawnTeamIdle.
    _activeTeamIndex = count > 0 ? (_activeTeamIndex + 1) % count : 0;
}

std::vector<BattleAI*> PVPTeamSpawner::GetPVPGroup() {
    std::vector<BattleAI*> out;
    // Prunes _teamAI itself, not a copy, so each call can shorten the list and shift indices. The
    // null test comes first because IsAlive needs an object.
    std::erase_if(_teamAI, [](const Ref<BattleAI>& s) {
        if (!s) {
            Debug::Log("GetPVPGroup: Trim null");
            return true;
        }
        if (!s->IsAlive()) {
            Debug::Log("GetPVPGroup: Trim dead");
            return true;
        }
        return false;
    });
    for (const Ref<BattleAI>& s : _teamAI) out.push_back(s.get());
    return out;
}

int PVPTeamSpawner::GetPVPGroupSize() {
    return static_cast<int>(GetPVPGroup().size());
}

void PVPTeamSpawner::Update() {
    if (!_isValidTimeToSpawnAiGroup || !_activeTeamData) return;
    const float dt = platform::Time::deltaTime();
    if (_currentSpawnDelayTime > 0.0f) {
        _currentSpawnDelayTime -= dt;
        if (_currentSpawnDelayTime <= 0.0f) {
            _teamAI = AISpawner::SpawnFollowerEnemyGroup(this, _activeTeamData.get(),
                                                         _activeTent.get(), _groupStartPos);
            _teamSpawning = false;
            _teamSpawned = true;
            const platform::Transform* player = PlayerTransform();
            const Tent* tent = _activeTent.get();
            // Points from the tent to the player; if either is missing, the previous or
            // designer-set direction stays in use.
            if (player && tent)
                _teamDir = (player->position() - tent->transform()->position()).normalized();
            _currentFormationDelayTime = 0.125f;
        }
    }
    if (_currentFormationDelayTime > 0.0f) {
        _currentFormationDelayTime -= dt;
        if (_currentFormationDelayTime <= 0.0f) {
            _currentFormationDelayTime = 0.0f;
            LayOutFormation(Spacing());
        }
    }
}

// Fills slots row by row. With d 3, a start at the origin and z the stronger direction, the first
// slot is (3, 0, 0); the next step to 6 passes the limit, so x restarts at -3 and z moves to 3,
// giving (-3, 0, 3), (0, 0, 3), (3, 0, 3), then (-3, 0, 6).
void PVPTeamSpawner::LayOutFormation(float d) {
    const Vector3 s = _groupStartPos;
    float x = s.x, z = s.z;
    const platform::Transform* player = PlayerTransform();
    for (BattleAI* member : GetPVPGroup()) {
        AISpawner::RefreshCachedPVPTeamGroupPos();
        Debug::Log("Player pos:" + (player ? player->position() : Vector3::zero()).ToString() +
                       " tent pos:" + transform()->position().ToString(),
                   this);
        Vector3 facing;
        // Rows run across the stronger axis of _teamDir and members face along it: (0.6, 0, 0.8)
        // gives rows along x and facing (0, 0, 0.8). Equal components take the other branch.
        if (std::fabs(_teamDir.z) > std::fabs(_teamDir.x)) {
            x += d;
            if (std::fabs(x - s.x) > d) {
                x = s.x - d;
                z += d;
            }
            facing = Vector3(0.0f, 0.0f, _teamDir.z);
        } else {
            z += d;
            if (std::fabs(z - s.z) > d) {
                z = s.z - d;
                x += d;
            }
            facing = Vector3(_teamDir.x, 0.0f, 0.0f);
        }
        if (member) member->MoveToFormationPoint({x, s.y, z}, facing, AISpawner::PVP_ATTACK());
    }
}

void PVPTeamSpawner::StartGroupFormation() {
    if (AISpawner::GetGroupSize() < 1) return;
    AISpawner::SetActiveTeamSpawner(this);
    Debug::Log("PVP StartGroupFormation", this);
    // Fixed along negative z, so LayOutFormation uses rows along x whatever direction the spawn
    // had set.
    _teamDir = Vector3(0.0f, 0.0f, -1.0f);
    AISpawner::PVP_ATTACK() = true;
    const Tent* tent = _activeTent.get();
    const Vector3 at = tent ? tent->transform()->position() : transform()->position();
    const Vector3 offset = tent ? tent->_pAttackDir() : Vector3::zero();
    // With spacing 3, a tent at (0, 0, 20) and attack direction (0, 0, -1), z becomes 20 - 10 +
    // 4.854 = 14.854. Without a tent the spawner's own position is used and the 10 unit offset
    // drops out.
    _groupStartPos = at + offset * 10.0f + Vector3(0.0f, 0.0f, 1.0f) * Spacing() * 1.618f;
    _currentFormationDelayTime = 0.125f;
    // One fight at a time: two routines would give both teams orders at once.
    if (_fightRoutine) StopCoroutine(_fightRoutine);
    _fightRoutine = StartCoroutine(PVPFightFlowProjectiles());
}

platform::Routine PVPTeamSpawner::PVPFightFlowProjectiles() {
    const std::string name = gameObject()->name();
    Debug::Log("PVPTeamSpawner " + name + " WAIT FOR BOTH TEAMS READY: PLAYER INIT " +
                   Bool(AISpawner::PLAYER_INIT()) + " PVP INIT" + Bool(AISpawner::PVP_INIT()),
               this);
    while (!(AISpawner::PLAYER_INIT() && AISpawner::PVP_INIT())) co_yield nullptr;
    AISpawner::PVP_ATTACK() = true;
    // p indexes the player's group and e this team. With three on each side and every throw
    // starting at once, p0 throws at e1, e1 at p2, p2 at e0, e0 at p1, p1 at e2, e2 at p0, and
    // then the round repeats.
    int p = 0, e = 0;
    Debug::Log("PVPTeamSpawner " + name + " TEAMS READY: PLAYER INIT " +
                   Bool(AISpawner::PLAYER_INIT()) + " PVP INIT" + Bool(AISpawner::PVP_INIT()),
               this);
    // Both groups are fetched anew at every use, as members can die or vanish whenever the
    // coroutine is suspended; stored lists would go stale.
    auto players = [] { return AISpawner::GetGroup(); };
    auto members = [this] { return GetPVPGroup(); };
    while (AISpawner::PVP_ATTACK() && !players().empty() && !members().empty()) {
        bool started = false;
        while (!started && !players().empty() && !members().empty()) {
            const auto mine = players();
            const auto theirs = members();
            // A failed try moves on to the next target a frame later with the same thrower. The
            // loop test just above rules out a modulo by zero.
            e = (e + 1) % static_cast<int>(theirs.size());
            p = p % static_cast<int>(mine.size());
            started = mine[p]->ThrowRockAt(theirs[e]);
            if (started)
                Debug::Log("player " + std::to_string(p) +
                               " canShootAtTarget:" + std::to_string(e) + " PVP:" + name,
                           this);
            co_yield nullptr;
        }
        if (!players().empty()) p = (p + 1) % static_cast<int>(players().size());
        started = false;
        while (!started && !players().empty() && !members().empty()) {
            const auto mine = players();
            const auto theirs = members();
            p = (p + 1) % static_cast<int>(mine.size());
            e = e % static_cast<int>(theirs.size());
            started = theirs[e]->ThrowRockAt(mine[p]);
            if (started)
                Debug::Log("CPU " + std::to_string(e) + " canShootAtTarget:" + std::to_string(p) +
                               " PVP:" + name,
                           this);
            co_yield nullptr;
        }
        if (!members().empty()) e = (e + 1) % static_cast<int>(members().size());
    }
    Debug::Log("PVPFightFlowProjectiles FINISHED", this);
    CameraOn(PlayerTransform());
    const bool playerDead = players().empty();
    const bool cpuDead = members().empty();
    Debug::Log("playerTeamDead:" + Bool(playerDead) + " cpuTeamDead:" + Bool(cpuDead), this);
    SettleOutcome(playerDead, cpuDead, this);
}

// The player's side is tested first, so if both teams are gone it is a loss; if neither is,
// nothing happens. idleSite is the spawner sent back to idle after a loss, and may be null.
void PVPTeamSpawner::SettleOutcome(bool playerDead, bool cpuDead, PVPTeamSpawner* idleSite) {
    if (playerDead) {
        AISpawner::EndPVP();
        AISpawner::GIVE_REWARD_AFTER_PVP() = false;
        // The reset stops the fight routine after its step; the sound and log still run.
        if (idleSite) idleSite->ResetTeamToIdle();
        AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_EVIL_LAUGH);
        Debug::Log(" ### PVP ### : ### LOSE ###", this);
    } else if (cpuDead) {
        AISpawner::EndPVP();
        AISpawner::ResetPlayersTeam(true);
        // Runs as its own coroutine, so its 4.5 seconds of waiting delay neither the sound nor the
        // flag below, and stopping _fightRoutine does not cut it short.
        StartCoroutine(CaptureEnemyTent());
        AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_CHEER);
        Debug::Log(" ### PVP ### : ### WIN ### ", this);
        AISpawner::PVP_GROUP_SPAWNED() = false;
    }
}

// Takes turns as the throwing version does, but by approach, after FIGHT_ACCEPTED as well, and
// with a 0.125 second pause per round. It does not set PVP_ATTACK itself, so the loop is skipped
// unless that is already true.
platform::Routine PVPTeamSpawner::PVPFightFlowMelee() {
    while (!(AISpawner::PLAYER_INIT() && AISpawner::PVP_INIT() && AISpawner::FIGHT_ACCEPTED()))
        co_yield nullptr;
    int p = 0, e = 0;
    auto players = [] { return AISpawner::GetGroup(); };
    auto members = [this] { return GetPVPGroup(); };
    while (AISpawner::PVP_ATTACK() && !players().empty() && !members().empty()) {
        bool started = false;
        while (!started && !players().empty() && !members().empty()) {
            const auto mine = players();
            const auto theirs = members();
            e = (e + 1) % static_cast<int>(theirs.size());
            p = p % static_cast<int>(mine.size());
            started = mine[p]->ApproachAI(theirs[e]);
            co_yield nullptr;
        }
        if (!players().empty()) p = (p + 1) % static_cast<int>(players().size());
        started = false;
        while (!started && !players().empty() && !members().empty()) {
            const auto mine = players();
            const auto theirs = members();
            p = (p + 1) % static_cast<int>(mine.size());
            e = e % static_cast<int>(theirs.size());
            started = theirs[e]->ApproachAI(mine[p]);
            co_yield nullptr;
        }
        if (!members().empty()) e = (e + 1) % static_cast<int>(members().size());
        co_await platform::WaitForSeconds{0.125f};
    }
    Debug::Log("PVPFightFlowMelee FINISHED", this);
    const bool playerDead = players().empty();
    const bool cpuDead = members().empty();
    Debug::Log("playerTeamDead:" + Bool(playerDead) + " cpuTeamDead:" + Bool(cpuDead), this);
    SettleOutcome(playerDead, cpuDead, AISpawner::GetActiveTeamSpawner());
}

void PVPTeamSpawner::MoveTeamOffScreen() {
    if (PVPTeamSpawner* site = AISpawner::GetActiveTeamSpawner())
        for (BattleAI* member : site->GetPVPGroup()) member->MoveOffScreenAfterPVP();
    CameraManager::AdjustScreenHorizontalBias(0.5f, false);
    CameraManager::AdjustScreenVerticalBias(0.5f, false);
    AISpawner::ResetPlayersTeam(false);
    AISpawner::EndPVP();
}

platform::Routine PVPTeamSpawner::CaptureEnemyTent() {
    co_await platform::WaitForSeconds{2.25f};
    // Looked up after the wait, since the tent can disappear in those 2.25 seconds.
    if (Tent* tent = _activeTent.get()) {
        CameraOn(tent->transform());
        tent->MakeTentNeutral(true);
    }
    GameManager::ShakeCamera(0.5f, 1.0f, 2.5f);
    co_await platform::WaitForSeconds{2.25f};
    CameraOn(PlayerTransform());
}

void PVPTeamSpawner::ResetTeamToIdle() {
    for (BattleAI* member : GetPVPGroup()) member->ResetPVPAIAfterBattle();
    MoveTeamIdle(_activeTent.get());
    CameraManager::AdjustScreenHorizontalBias(0.5f, false);
    CameraManager::AdjustScreenVerticalBias(0.5f, false);
    AISpawner::ResetPlayersTeam(false);
    AISpawner::EndPVP();
    if (_fightRoutine) StopCoroutine(_fightRoutine);
}

// Just moves the start point and arms the timer; the placing happens in Update about 0.25 seconds
// later. A tent at (0, 0, 40) gives (0, 0, 30), closer to the tent than the spawn point. Without a
// tent the old layout stays.
void PVPTeamSpawner::MoveTeamIdle(Tent* tent) {
    if (!tent) return;
    const Vector3 at = tent->transform()->position();
    _groupStartPos = at - at.normalized() * 10.0f;
    _currentFormationDelayTime = 0.25f;
}

VEMLAK_REGISTER_TYPE(PVPTeamSpawner, "PVPTeamSpawner", "PVPTeamSpawner") {
    using T = PVPTeamSpawner;
    type.Base<platform::Behaviour>()
        .Field("_teamDatas", &T::_teamDatas)
        .Field("_spawnerEnabled", &T::_spawnerEnabled)
        .Field("_teamDir", &T::_teamDir);
}
