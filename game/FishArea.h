#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"

class Fish;

// A pond: a box volume whose child fish it moves every frame. The first time it is switched
// on after the game has started it splashes and records the pond as open.
class FishArea : public platform::Behaviour {
public:
    static constexpr float SPLASH_LEAVES_HEIGHT = 0.25f;
    static constexpr float SPLASH_LEAVES_SCALE = 6.0f;
    static constexpr float SPLASH_LEAVES_SECONDS = 3.0f;

    // Designer-set.
    std::vector<platform::Ref<platform::GameObject>> _templates;
    int _count = 0;
    float _speed = 10.0f;
    float _rotationSpeed = 5.0f;
    float _raycastDistance = 10.0f;
    platform::Ref<platform::BoxCollider> _collider;
    platform::Vector3 _center;

    int Count() const { return _count; }
    // A different value respawns the fish to match it.
    void Count(int value);

    void SpawnFishes();
    void SpawnFishInArea();
    void SpawnFish();
    void MixPositions();
    void RemoveAllFish();
    void UpdateFishes();
    platform::GameObject* GetRandomTemplate() const;
    // Uniform in the box, in world space.
    platform::Vector3 GetRandomPoint() const;

    const std::vector<platform::Ref<Fish>>& _pFishes() const { return _fishes; }
    const platform::Vector3& _pMax() const { return _max; }
    const platform::Vector3& _pMin() const { return _min; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override { UpdateFishes(); }

private:
    void ReadChildFish();
    void ComputeBounds();
    void PlayOpening();

    std::vector<platform::Ref<Fish>> _fishes;
    platform::Vector3 _max;
    platform::Vector3 _min;
};
