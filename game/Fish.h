#pragma once

#include <array>
#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EnumTable.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

class FishArea;

// A fish of a pond: it roams between random points of the pond's box, stops now and then and
// dives near the surface. The fishing states need a lure, which only the fishing operations
// set.
class Fish : public platform::Behaviour {
public:
    enum class FishState : std::int32_t { Roam = 0, Stop = 1, SwimTowardHook = 2, Hooked = 3 };

    static constexpr float STOP_CHANCE = 0.18f;
    static constexpr float RESUME_CHANCE = 0.382f;
    static constexpr float DRIFT_FRACTION = 1.0f / 18.0f;
    static constexpr float DIVE_MARGIN = 0.1f;

    float timer = 0.0f;
    float lureInterestTimer = 0.0f;

    void SetupFishInArea(FishArea* area);
    void Move();
    float GetHookedVel() const { return _reeledVelocityXZ; }
    void SetLure(platform::Transform* lure);
    void Bite();
    void SetHooked(const platform::Vector3& reelDir);
    void SetUnHooked();
    void SetDead();
    void Shrink();
    void SendToShop();

    FishState _pState() const { return _state; }
    FishArea* _pFishArea() const { return _fishArea.get(); }
    const platform::Vector3& _pTarget() const { return _target; }

protected:
    void Start() override;

private:
    // Moves the forward vector in a straight line towards v by at most maxStep; a zero
    // result keeps the old forward.
    void TurnTowards(const platform::Vector3& v, float maxStep);
    void SetForward(const platform::Vector3& forward);
    void SetAnimState(int state);
    void Roam(float dt);
    void Stop(float dt, const platform::Vector3& holdPoint);
    void SwimTowardHook(float dt);
    void Hooked(float dt, const platform::Vector3& p1, const platform::Vector3& p2);
    void PickNewTarget();

    platform::Ref<platform::Animator> _animator;
    FishState _state = FishState::Roam;
    platform::Ref<FishArea> _fishArea;
    platform::Ref<platform::Transform> _lureTransform;
    platform::Vector3 _target;
    platform::Vector3 _baseScale = platform::Vector3::one();
    float _reeledVelocityXZ = 0.0f;
    platform::Vector3 _previousPos;
    platform::Vector3 _reelDir;
    bool _isDead = false;
    bool _hasStartedFighting = false;
};

template <>
struct platform::EnumTable<Fish::FishState> {
    using E = Fish::FishState;
    static constexpr std::array<EnumEntry<E>, 4> entries{{{E::Roam, "Roam"},
                                                          {E::Stop, "Stop"},
                                                          {E::SwimTowardHook, "SwimTowardHook"},
                                                          {E::Hooked, "Hooked"}}};
};
