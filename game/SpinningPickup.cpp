/*
 * Runs a pooled pickup from allocation to collection, with the kinds supplying their parts through
 * virtual hooks. OnAllocatedFromPool resets the state and starts the jump; Update then spins the
 * visual, draws the pickup to the player and calls Collect at close range. A kind's Collect is
 * expected to call BeginCollect for the shared feedback and to set _isCollected, which stops
 * Update.
 */
#include "game/SpinningPickup.h"

#include <algorithm>
#include <cmath>

#include "app/AudioHelper.h"
#include "app/HapticManager.h"
#include "game/CharacterBase.h"
#include "game/FixedWorld.h"
#include "game/FtueController.h"
#include "game/GameManager.h"
#include "game/GlobalDefines.h"
#include "game/ObjectPool.h"
#include "game/Tile.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"

using platform::Vector3;

namespace {

constexpr float DRAW_IN_DELAY = 2.0f;
constexpr float COLLECTED_SPIN = 20.0f;
constexpr float NAV_SEARCH_DISTANCE = 7.0f;
constexpr float FX_LIFETIME = 3.0f;
// Shorter than FX_LIFETIME, so the count limits how many effects start within half a second, not
// how many are still visible.
constexpr float FX_COUNT_SECONDS = 0.5f;

platform::Transform* StaticWorldTransform() {
    GameManager* manager = GameManager::_pInstance();
    FixedWorld* world = manager ? manager->_pStaticWorld() : nullptr;
    return world ? world->transform() : nullptr;
}

// With a cell of 7, 10 becomes 7, while the halves 3.5 and 10.5 become 0 and 14.
float RoundToGrid(float v) {
    const float cell = static_cast<float>(GlobalDefines::TILE_SIZE);
    return cell * std::nearbyint(v / cell);
}

}  // namespace

Vector3 SpinningPickup::GridTarget(const Vector3& position, const Vector3& direction) {
    const float cell = static_cast<float>(GlobalDefines::TILE_SIZE);
    return Vector3(RoundToGrid(position.x), RoundToGrid(position.y), RoundToGrid(position.z)) +
           direction * cell;
}

bool SpinningPickup::NearTileTarget(Vector3& target) const {
    const Tile* tile = GameManager::GetNearestUnlockedTile(transform()->position());
    if (!tile) return false;
    GameManager* manager = GameManager::_pInstance();
    const FixedWorld* world = manager ? manager->_pStaticWorld() : nullptr;
    const Vector3 tilePos = tile->transform()->position();
    const float worldX = world ? world->transform()->position().x : 0.0f;
    // Equal x counts as the positive side. With the world at x 0, a tile at x 14 and a draw of
    // 0.5, the target lies at x 10.5.
    const float side = worldX - tilePos.x >= 0.0f ? 1.0f : -1.0f;
    target = tilePos + Vector3(side * 7.0f * platform::Random::value(), 0.0f, -3.0f);
    return true;
}

void SpinningPickup::ToggleFtueArrow(bool isActive) {
    if (_ftueArrow) _ftueArrow->SetActive(isActive);
}

void SpinningPickup::ToggleTrailRenderer(bool isEnabled) {
    platform::TrailRenderer* trail = _trailRenderer.get();
    if (!trail) return;
    trail->enabled(isEnabled);
    // Drops the points already laid, so the next use does not draw a streak from the old place.
    if (!isEnabled) trail->Clear();
}

bool SpinningPickup::ShowArrowOnAllocation() const {
    return FtueController::_pIsFtueActive() && !FtueController::ShouldShowFtueArrows(false);
}

void SpinningPickup::OnAllocatedFromPool() {
    // The marker is made once and kept while the pickup goes in and out of its pool.
    if (!_positionMarker) {
        platform::GameObject* marker = platform::GameObject::Create(MarkerName());
        marker->SetActive(false);
        _positionMarker = platform::Ref(marker);
    }
    ToggleFtueArrow(ShowArrowOnAllocation());
    ToggleTrailRenderer(true);
    _isCollected = false;
    _isCollectable = false;
    // Holds the moment the draw-in may begin, not the moment of spawning.
    _spawnTime = platform::Time::time() + DRAW_IN_DELAY;
    _currentRotSpeed = _rotateSpeed;
    // Parenting precedes the jump because the jump runs in the parent's local space.
    if (platform::Transform* world = StaticWorldTransform()) transform()->SetParent(world, true);
    // The kind's hooks come after the shared reset, so what they change, such as switching the
    // trail off, is not overwritten.
    OnAllocated();
    if (ShouldJump()) JumpToNearbySpot();
}

void SpinningPickup::JumpToNearbySpot() {
    Vector3 target;
    // Without a target or a walkable spot the pickup stays where it is. Update can still collect
    // it, as it tests the time and distance and not _isCollectable.
    if (!TryGetTarget(target)) return;
    GameManager* manager = GameManager::_pInstance();
    FixedWorld* world = manager ? manager->_pStaticWorld() : nullptr;
    // Without a world the mask is -1, which has every bit set and so excludes no layer.
    const int mask = world ? world->GetNavMeshLayerMask() : -1;
    Vector3 landing;
    if (!GameManager::TryGetValidPositionOnNavMesh(target, NAV_SEARCH_DISTANCE, mask, landing))
        return;
    // Under the same parent as the pickup, the marker turns the world-space landing point into the
    // local one the tween needs.
    platform::Transform* marker = _positionMarker->transform();
    marker->SetParent(world ? world->transform() : nullptr, true);
    marker->position(landing);
    // The callback holds a Ref and checks it, since the pickup may be gone before the tween ends.
    platform::Ref<SpinningPickup> self(this);
    platform::TransformTweens::LocalJump(transform(), marker->localPosition(), 4.0f, 1, 1.5f)
        ->SetEase(platform::Ease::OutBounce)
        .OnComplete([self] {
            if (SpinningPickup* p = self.get()) {
                p->ToggleTrailRenderer(false);
                p->_isCollectable = true;
            }
        });
}

void SpinningPickup::Update() {
    const CharacterBase* player = GameManager::_pPlayer();
    if (_isCollected || !_visual || !player) return;
    const float dt = platform::Time::deltaTime();
    // Eases the spin towards COLLECTED_SPIN once the pickup has landed: from 100 with dt 0.02, one
    // step closes 6% of the gap and gives 95.2.
    if (_isCollectable)
        _currentRotSpeed =
            platform::Mathf::Lerp(_currentRotSpeed, COLLECTED_SPIN, dt * ROTATE_SLOW_DOWN_RATE);
    platform::Transform* visual = _visual.get();
    visual->rotation(platform::Quaternion::AngleAxis(_currentRotSpeed * dt, transform()->up()) *
                     visual->rotation());
    AfterSpin();
    const bool autoCollect = IsAutoCollecting();
    if (!autoCollect && platform::Time::time() < _spawnTime) return;
    const Vector3 playerPos = player->transform()->position();
    const Vector3 pos = transform()->position();
    // Squared distances avoid a root: the limit of 10 is about 3.16 units. The distance is taken
    // before the move, so a pickup that arrives this frame is collected in the next.
    const float distSq = (pos - playerPos).sqrMagnitude();
    if (autoCollect || distSq <= PLAYER_RANGE_DIST_SQRD)
        transform()->position(
            Vector3::Lerp(pos, playerPos, std::min(1.0f, dt * MOVE_TO_PLAYER_SPEED)));
    if (distSq <= COLLECT_DIST_SQRD) Collect();
}

void SpinningPickup::BeginCollect(int& fxCount, const char* fxFinished) {
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_PICKUP);
    HapticManager::DoHaptic(eHapticType::SELECTION);
    ToggleTrailRenderer(false);
    // Sound and haptic come before this limit, so a pickup without an effect still gives feedback.
    if (fxCount >= MAX_FX_PLAYING) return;
    ++fxCount;
    // The count has already risen, and the call below lowers it again even when the pool yields no
    // effect.
    if (platform::GameObject* fx = ObjectPool::AllocatePickupPfxFromPool(transform()->position())) {
        if (platform::Transform* world = StaticWorldTransform())
            fx->transform()->SetParent(world, true);
        ObjectPool::ReturnPickupPfxToPool(fx, FX_LIFETIME);
    }
    // A delayed call outlives the pickup's return to its pool, so the count always drops.
    Invoke(fxFinished, FX_COUNT_SECONDS);
}
