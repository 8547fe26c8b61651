// The tile's tilt towards the walking player, its grid snap and its idle grid helpers.

#include <algorithm>
#include <cmath>

#include "game/CharacterBase.h"
#include "game/GameManager.h"
#include "game/Tile.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMesh.h"

using platform::Quaternion;
using platform::Vector3;

void Tile::Update() {
    UpdateTilt(platform::Time::deltaTime());
}

// Tweens run after the components' updates, so a shake started here stays visible over the
// rotation written below.
void Tile::UpdateTilt(float deltaTime) {
    // With tilting removed the rotation is left exactly as it is, not levelled.
    if (_removeTilt) return;
    const CharacterBase* player = GameManager::_pPlayer();
    // Without a player, or with no tile under the player's foot, the tile holds its present
    // rotation and does not ease back.
    if (!player || !player->_pTileUnderFoot()) return;
    platform::Transform* t = transform();
    if (player->_pTileUnderFoot() == this &&
        player->GetBehaviour() == BehaviourBase::EBehaviour::PLAYER_MOVE_ON_WORLD) {
        // d points from the tile's centre to the player, and the axis lies flat, at right angles
        // to it.
        const Vector3 d = (player->transform()->position() - t->position()).normalized();
        const Vector3 axis = Vector3::Cross(d, Vector3::up());
        // Straight above (or on) the centre there is no axis to turn about: level out.
        const bool hasAxis = axis.sqrMagnitude() > 1e-10f;
        float target = 0.0f;
        if (hasAxis) {
            // The second vector is the horizontal part of d, so this is the player's elevation
            // seen from the centre: 3 across and 1 up gives about 18 degrees, before the clamp.
            target = Vector3::Angle(d, Vector3::Cross(Vector3::up(), axis));
            // A player above the centre gets a negative angle, which lowers the side they stand
            // on.
            if (Vector3::Dot(d, Vector3::up()) >= 0.0f) target = -target;
            target = std::clamp(target, -_tiltMaxAngle, _tiltMaxAngle);
        }
        // Only the angle is eased, by a share of the remaining gap each frame; the axis follows
        // the player at once.
        _currentAngle = platform::Mathf::Lerp(_currentAngle, target, deltaTime * TILT_SPEED);
        t->rotation(hasAxis ? Quaternion::AngleAxis(_currentAngle, axis.normalized())
                            : Quaternion::identity());
        return;
    }
    if (!(t->rotation() == _originalRotation))
        t->rotation(
            Quaternion::Lerp(t->rotation(), _originalRotation, deltaTime * TILT_REBOUND_SPEED));
    // The next tilt starts from level, whatever angle the last one reached.
    _currentAngle = 0.0f;
}

void Tile::SnapTileToGridAndSetColliderSize() {
    // Tiles that opt out keep both their position and their collider.
    if (!_snapToGrid) return;
    const Vector3 p = transform()->position();
    // Rounds to the nearest cell: with a size of 7, x = -10 gives -1.43, then -1, and lands on -7.
    const float n = std::nearbyint(p.x / static_cast<float>(GlobalDefines::TILE_SIZE));
    const float m = std::nearbyint(p.z / static_cast<float>(GlobalDefines::TILE_SIZE));
    transform()->position(Vector3(static_cast<float>(GlobalDefines::TILE_SIZE) * n, 0.0f,
                                  static_cast<float>(GlobalDefines::TILE_SIZE) * m));
    // An existing box is reused, so repeated calls do not pile up colliders.
    platform::BoxCollider* box = GetComponent<platform::BoxCollider>();
    if (!box) box = gameObject()->AddComponent<platform::BoxCollider>();
    const float across = static_cast<float>(GlobalDefines::TILE_SIZE) * SKIN_WIDTH;
    box->size(Vector3(across, 3.0f, across));
    box->isTrigger(true);
    _collider = platform::Ref(box);
}

// Gathers the living, unlocked neighbours that are not excluded and draws one of them; returns
// null when none is left. A null exclusion list excludes nothing.
Tile* Tile::GetRandomUnlockedNeighbourTile(const std::vector<Tile*>* excluedTiles) const {
    if (_neighbours.empty()) return nullptr;
    std::vector<Tile*> options;
    for (const auto& n : _neighbours) {
        Tile* tile = n.get();
        if (!tile || !tile->_pIsUnlocked()) continue;
        if (excluedTiles &&
            std::find(excluedTiles->begin(), excluedTiles->end(), tile) != excluedTiles->end())
            continue;
        options.push_back(tile);
    }
    if (options.empty()) return nullptr;
    return options[static_cast<std::size_t>(
        platform::Random::Range(0, static_cast<int>(options.size())))];
}

bool Tile::HasValidPathToMasterTile() const {
    if (!_masterTile) return false;
    return HasValidPathToTarget(_masterTile->transform()->position(), platform::NavMesh::AllAreas);
}

// The layer is a NavMesh area mask, not a physics layer. A partial path, which stops short of the
// target, counts as no path.
bool Tile::HasValidPathToTarget(const Vector3& target, int layer) const {
    platform::NavMeshPath path;
    platform::NavMesh::CalculatePath(transform()->position(), target, layer, path);
    return path.status() == platform::NavMeshPathStatus::PathComplete;
}
