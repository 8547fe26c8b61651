#pragma once

#include <string>

#include "foundation/TemplatePool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/TrailRenderer.h"

// What a pooled coin and a static-world pickup share: taken from its pool it jumps out to a
// walkable spot, spins, is drawn to the player once it may be and is collected within one
// unit. The kinds differ in their target, their auto-collection and what a collection adds.
class SpinningPickup : public platform::Behaviour, public TemplatePool::IPoolCallbacks {
public:
    static constexpr float ROTATE_SLOW_DOWN_RATE = 3.0f;
    static constexpr float MOVE_TO_PLAYER_SPEED = 20.0f;
    static constexpr float PLAYER_RANGE_DIST_SQRD = 10.0f;
    static constexpr float COLLECT_DIST_SQRD = 1.0f;
    static constexpr int MAX_FX_PLAYING = 2;

    // Designer-set.
    platform::Ref<platform::Transform> _visual;
    float _rotateSpeed = 100.0f;
    platform::Ref<platform::TrailRenderer> _trailRenderer;
    platform::Ref<platform::GameObject> _ftueArrow;

    void ToggleFtueArrow(bool isActive);
    void ToggleTrailRenderer(bool isEnabled);
    virtual void Collect() = 0;

    void OnInstantiated(TemplatePool* /*pool*/) override {}
    void OnAllocatedFromPool() override;
    void OnReturnToPool() override {}

    bool _pIsCollectable() const { return _isCollectable; }
    bool _pIsCollected() const { return _isCollected; }
    platform::GameObject* _pPositionMarker() const { return _positionMarker.get(); }

    // The point 7 units of grid from the position: rounded to the 7-grid, halves to even, on
    // every axis, plus 7 x direction.
    static platform::Vector3 GridTarget(const platform::Vector3& position,
                                        const platform::Vector3& direction);

protected:
    void Update() override;

    // The kind's parts of the jump-out and the collection.
    virtual const char* MarkerName() const = 0;
    virtual bool ShowArrowOnAllocation() const;
    virtual void OnAllocated() {}
    // False when the kind skips the jump.
    virtual bool ShouldJump() { return true; }
    virtual bool TryGetTarget(platform::Vector3& target) const = 0;
    // Without the wait and the distance limit.
    virtual bool IsAutoCollecting() const { return false; }
    virtual void AfterSpin() {}

    // The shared collection start: sound, haptic, trail off and an effect while fewer than
    // two of the kind play; fxCount counts them and fxFinished names the call that ends one.
    void BeginCollect(int& fxCount, const char* fxFinished);
    void JumpToNearbySpot();
    // Beside the nearest open tile: 3 units towards -z and up to 7 along x towards the static
    // world's x. False without an open tile.
    bool NearTileTarget(platform::Vector3& target) const;

    bool _isCollectable = false;
    bool _isCollected = false;
    float _spawnTime = 0.0f;
    float _currentRotSpeed = 0.0f;
    platform::Ref<platform::GameObject> _positionMarker;
};
