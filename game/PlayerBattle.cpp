// The player's side of a battle: the formation, the start check and the camera point.

#include <cmath>
#include <limits>
#include <string>

#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/PVPTeamSpawner.h"
#include "capture/Tent.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

using platform::Debug;
using platform::Vector3;

namespace {
// Distance between neighbours in the formation, 3 when there is no game manager.
float Spacing() {
    GameManager* manager = GameManager::_pInstance();
    return manager ? manager->_pFormationSpacingPVP() : 3.0f;
}
}  // namespace

// Only works out the start point and the facing, then sets a countdown; UpdatePlayerGroup lays the
// soldiers out when it ends. Calling it again during the countdown restarts the wait.
void Player::StartGroupFormation() {
    Tent* tent = _assignedTent.get();
    Debug::Log("Player StartGroupFormation, assigned tent:" +
               (tent ? tent->gameObject()->name() : std::string("NULL")));
    const int n = AISpawner::GetGroupSize();
    const float s = Spacing();
    const Vector3 tentPos = tent ? tent->transform()->position() : Vector3::zero();
    const Vector3 offset = tent ? tent->_pAttackDir() : Vector3::zero();
    // Ten units from the tent along its attack direction, then back along -z by a distance that
    // grows with the group. With spacing 3, a group of 9 gives 3 * 1.618 * 2, about 9.7 units, and
    // a group of 18 about 14.6.
    _groupStartPos =
        tentPos + offset * 10.0f +
        Vector3(0.0f, 0.0f, -1.0f) * (s * 1.618f * (static_cast<float>(n) / 9.0f + 1.0f));
    // The soldiers face against the other team's direction. Without a spawner, _teamDir keeps its
    // earlier value.
    if (const PVPTeamSpawner* spawner = tent ? tent->_pPVPTeamSpawner() : nullptr)
        _teamDir = -spawner->_pFightDir();
    AISpawner::PLAYER_READY_COUNT() = 0;
    AISpawner::PLAYER_INIT() = false;
    for (BattleAI* soldier : AISpawner::GetGroup()) soldier->ResetAfterPVP(false);
    _currentFormationDelayTime = 0.25f;
}

void Player::UpdatePlayerGroup() {
    // Zero means that no countdown is running, so Update can call this every frame.
    if (!(_currentFormationDelayTime > 0.0f)) return;
    _currentFormationDelayTime -= platform::Time::deltaTime();
    // A countdown that lands exactly on 0 lays out too.
    if (_currentFormationDelayTime > 0.0f) return;
    // The subtraction usually ends below zero; storing 0 keeps a negative time out of the public
    // getter.
    _currentFormationDelayTime = 0.0f;
    LayOutFormation();
}

// Fills rows across the larger axis of _teamDir, moving one place before each soldier. With the
// start at 0, spacing 3 and a direction along z, the (x, z) places are (3, 0), (-3, 3), (0, 3),
// (3, 3), (-3, 6): one soldier in the first row, then three per row.
void Player::LayOutFormation() {
    const float s = Spacing();
    const Vector3 start = _groupStartPos;
    float x = start.x;
    const float y = start.y;
    float z = start.z;
    const Tent* tent = _assignedTent.get();
    const Vector3 tentPos = tent ? tent->transform()->position() : Vector3::zero();
    int index = 0;
    for (BattleAI* soldier : AISpawner::GetGroup()) {
        AISpawner::RefreshCachedGroupPos();
        Debug::Log(std::to_string(index++) + " _groupStartPos:" + start.ToString() +
                   " tent pos:" + tentPos.ToString());
        const Vector3 d = _teamDir;
        Vector3 facing;
        // Equal sizes, including a zero direction, take the other branch. The facing keeps only
        // the larger axis, so the soldiers look straight along x or z.
        if (std::fabs(d.z) > std::fabs(d.x)) {
            x += s;
            if (std::fabs(x - start.x) > s) {
                z += s;
                x = start.x - s;
            }
            facing = Vector3(0.0f, 0.0f, d.z);
        } else {
            z += s;
            if (std::fabs(z - start.z) > s) {
                x += s;
                z = start.z - s;
            }
            facing = Vector3(d.x, 0.0f, 0.0f);
        }
        // The place was advanced before this check, so a missing soldier leaves a gap instead of
        // shifting the others.
        if (soldier) soldier->MoveToFormationPoint({x, y, z}, facing, AISpawner::PVP_ATTACK());
    }
}

void Player::UpdateStartPVP() {
    Tent* tent = _closestTent.get();
    if (!tent || tent->_pCapturedByPlayer() || AISpawner::PVP_ATTACK()) return;
    // Only the inner half counts: with a perimeter radius of 10 the player must be closer than 5,
    // and exactly 5 does not start anything.
    if (Vector3::Distance(transform()->position(), tent->transform()->position()) >=
        tent->_pTentPerimeterRadius() * 0.5f)
        return;
    PVPTeamSpawner* spawner = tent->_pPVPTeamSpawner();
    // A tent whose team has nobody left starts no battle.
    if (!spawner || spawner->GetPVPGroupSize() <= 0) return;
    Debug::Log("UpdateStartPVP:" + tent->gameObject()->name() + " " +
               spawner->gameObject()->name());
    spawner->StartGroupFormation();
}

void Player::UpdatePVPFormationPos() {
    platform::Transform* point = GameManager::GetPVPFightCamTransform();
    if (!point) return;
    // A weighted average whose weights add up to 1: 0.618 for the PVP group, about 0.236 for the
    // player and 0.146 for the player's group. With the PVP group at 10 on an axis and the others
    // at 0, the target is 6.18.
    const Vector3 target =
        AISpawner::ApproximatePVPGroupPos() * 0.618f +
        (transform()->position() * 0.618f + AISpawner::ApproximateGroupPos() * 0.382f) * 0.382f;
    point->position(Vector3::SmoothDamp(point->position(), target, smoothPVPFightVel, 0.5f,
                                        std::numeric_limits<float>::infinity(),
                                        platform::Time::deltaTime()));
}

void Player::PVPStarted() {
    // Moves the point one smoothing step before the camera takes it as its target; it does not
    // jump to the final place.
    UpdatePVPFormationPos();
    platform::Transform* point = GameManager::GetPVPFightCamTransform();
    GameManager::SetCameraTarget(GameManager::ECamera::FOLLOW, point, point);
}
