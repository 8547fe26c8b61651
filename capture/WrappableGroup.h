#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RopeSolver.h"

class Tent;
class WrappableObj;

// A cluster of trees or rocks, the parent of its members. It marks members as wrapped from
// the rope solver's contacts, makes itself the rope's active group, and once half of its
// members are wrapped it watches for a loop round them, with a fail-safe timer, and
// completes the wrap on the tent.
class WrappableGroup : public platform::Behaviour {
public:
    static constexpr float FIND_SOLVER_INTERVAL = 0.5f;
    static constexpr float CONTACT_DISTANCE = 0.25f;
    static constexpr float LOOP_WINDOW = 0.75f;
    static constexpr float COMPLETE_DISTANCE = 15.0f;
    static constexpr float WRAP_LENGTH_SMOOTHING = 0.375f;

    platform::Ref<platform::RopeSolver> solver;

    void OnSpawn(WrappableObj* obj);
    float GetWrapLength();
    void ResetWrapLength();
    // Hands every visible member to the tent; copies waiting to grow back stay members.
    void Wrapped(Tent* tent);
    bool CheckForLoopCondition();
    WrappableObj* GetClosestWrappableToPlayer() const;
    void UpdateDetectLoopWithFailSafe();
    platform::Vector3 CalcSqueezePosition() const;
    platform::RopeSolver* GetClosestSolver();
    void OnSolverContacts(platform::RopeSolver* from,
                          const std::vector<platform::RopeContact>& contacts);

    // The fail-safe's length for a group of n members.
    static float FailsafeTimeout(int memberCount);

    const std::vector<platform::Ref<WrappableObj>>& _pWrappables() const { return _wrappables; }
    int WrappedCount() const;
    int MemberCount() const;
    float _pWrapFailsafeTimeout() const { return _wrapFailsafeTimeout; }
    void _pWrapFailsafeTimeout(float value) { _wrapFailsafeTimeout = value; }
    WrappableObj* _pFirstWrappable() const { return _firstWrappable.get(); }
    Tent* _pActiveTent() const { return _activeTent.get(); }
    float _pWrapLength() const { return _wrapLength; }
    float _pSmoothedWrapLength() const { return _smoothedWrapLength; }
    float _pMaxWrapLength() const { return _maxWrapLength; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe(platform::RopeSolver* found);
    void Unsubscribe();

    std::vector<platform::Ref<WrappableObj>> _wrappables;
    platform::Ref<platform::RopeSolver> _subscribedSolver;
    float _findSolverCooldown = 0.0f;
    platform::Ref<Tent> _activeTent;
    float _wrapLength = 0.0f;
    float _smoothedWrapLength = 0.0f;
    float _wrapLengthVel = 0.0f;
    float _maxWrapLength = 0.0f;
    float _wrapFailsafeTimeout = 0.0f;
    platform::Ref<WrappableObj> _firstWrappable;
    [[maybe_unused]] int _destroyedObjAnimCount = 0;  // nothing uses it
};
