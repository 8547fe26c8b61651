/*
 * Rope contacts are turned into a wrapped state for the group's members, and from that the code
 * decides when the rope around them is complete. LateUpdate finds a solver and subscribes to it;
 * OnSolverContacts then marks members, and Update reads those marks to claim the tent's rope and
 * run the timer. The timer ends early when the player returns to the first wrapped member, and
 * either ending completes the wrap or resets the rope, depending on how near the player is.
 * GetWrapLength and Update share the rope length: one sets the target, the other eases toward it.
 */
#include "capture/WrappableGroup.h"

#include <algorithm>

#include "capture/Rope.h"
#include "capture/Tent.h"
#include "capture/WrappableObj.h"
#include "game/CharacterBase.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"

using platform::Debug;
using platform::Ref;
using platform::Vector3;

namespace {

// Null when there is no player or when the current character is not a Player, so callers have to
// check.
Player* ThePlayer() {
    return dynamic_cast<Player*>(GameManager::_pPlayer());
}

Rope* RopeOf(const Tent* tent) {
    return tent ? tent->_pRope() : nullptr;
}

}  // namespace

// No members gives 5, cut to 4 seconds; one gives 5 / 1.75, about 2.86; two give 2, raised to
// 2.75. Larger groups stay at 2.75, so the cap of 4 members does not alter the result.
float WrappableGroup::FailsafeTimeout(int memberCount) {
    const float n = static_cast<float>(std::min(4, std::max(0, memberCount)));
    return std::clamp(5.0f / (n * 0.75f + 1.0f), 2.75f, 4.0f);
}

int WrappableGroup::WrappedCount() const {
    int n = 0;
    for (const Ref<WrappableObj>& member : _wrappables)
        if (member && member->IsWrapped()) ++n;
    return n;
}

void WrappableGroup::Update() {
    _smoothedWrapLength = platform::Mathf::SmoothDamp(
        _smoothedWrapLength, _wrapLength, _wrapLengthVel, WRAP_LENGTH_SMOOTHING,
        platform::Mathf::Infinity, platform::Time::deltaTime());
    const int wrapped = WrappedCount();
    Tent* tent = _activeTent.get();
    if (wrapped > 0 && tent) {
        if (Rope* rope = RopeOf(tent)) {
            // Repeated on each frame with a wrapped member, so the rope keeps pointing at this
            // group.
            rope->SetActiveWrapGroup(this);
        } else {
            const Player* player = ThePlayer();
            Tent* other = player ? player->_pClosestTent() : nullptr;
            // The player's closest tent is preferred; the tent closest to this group is tried only
            // when there is none.
            if (!other) other = GameManager::GetClosestTent(transform());
            if (Rope* otherRope = RopeOf(other)) {
                _activeTent = Ref(other);
                otherRope->SetActiveWrapGroup(this);
            } else {
                Debug::LogError("WrappableGroup: no rope on the active tent " +
                                tent->gameObject()->name());
            }
        }
    }
    // The fallback above may have switched to another tent, so it is read again.
    tent = _activeTent.get();
    if (wrapped == 0) {
        // Only the group that holds the rope may release it; otherwise an idle group would clear a
        // neighbour's claim.
        if (Rope* rope = RopeOf(tent); rope && rope->_pActiveWrapGroup() == this)
            rope->ClearActiveWrapGroup();
    }
    // Half the members, rounded down, and at least one: a group of one or none would
    // otherwise arm its timer with nothing wrapped.
    if (wrapped == 0 || wrapped < MemberCount() / 2 || !tent || tent->_pWrapComplete()) return;
    // Runs before the timer is armed, so a fresh timer loses no time in the frame that starts it.
    UpdateDetectLoopWithFailSafe();
    // A completion has emptied the list by now.
    if (_wrapFailsafeTimeout <= 0.0f) _wrapFailsafeTimeout = FailsafeTimeout(MemberCount());
}

// Counts live references only, so it can be smaller than the size of _wrappables.
int WrappableGroup::MemberCount() const {
    int n = 0;
    for (const Ref<WrappableObj>& member : _wrappables)
        if (member) ++n;
    return n;
}

void WrappableGroup::LateUpdate() {
    if (!solver) {
        if (platform::RopeSolver* found = GetClosestSolver()) solver = Ref(found);
    }
    // Unsubscribe clears _subscribedSolver, so a group that was disabled and enabled again
    // subscribes here on its next LateUpdate.
    if (solver && _subscribedSolver != solver) Subscribe(solver.get());
    if (!_activeTent) {
        if (const Player* player = ThePlayer()) _activeTent = Ref(player->_pAssignedTent());
    }
}

void WrappableGroup::OnDisable() {
    Unsubscribe();
}

void WrappableGroup::OnDestroy() {
    Unsubscribe();
}

void WrappableGroup::Subscribe(platform::RopeSolver* found) {
    // The old solver has to be dropped first, or its contacts would still arrive next to those of
    // the new one.
    Unsubscribe();
    found->OnCollision().Add({this, &WrappableGroup::OnSolverContacts});
    _subscribedSolver = Ref(found);
}

void WrappableGroup::Unsubscribe() {
    if (platform::RopeSolver* s = _subscribedSolver.get())
        s->OnCollision().Remove({this, &WrappableGroup::OnSolverContacts});
    _subscribedSolver.reset();
}

// A null result can mean that the cooldown is still running, not just that there is no solver. The
// search walks through all solvers, so the interval keeps it from running every frame. Squared
// distances are enough to find the nearest.
platform::RopeSolver* WrappableGroup::GetClosestSolver() {
    if (_findSolverCooldown > 0.0f) {
        _findSolverCooldown -= platform::Time::deltaTime();
        return nullptr;
    }
    _findSolverCooldown = FIND_SOLVER_INTERVAL;
    const Vector3 at = transform()->position();
    platform::RopeSolver* best = nullptr;
    float bestDistance = 0.0f;
    for (platform::RopeSolver* s : platform::RopeSolver::All()) {
        const float d = (s->transform()->position() - at).sqrMagnitude();
        if (!best || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

// The marks are rebuilt from each batch of contacts: the old ones are cleared, then the touching
// members are set again. A first member that loses contact keeps its role through that batch and
// gives it up in the next one, when it is found unwrapped. While other members were still wrapped
// before the batch, no new first is chosen, so the role is given out again only after the rope has
// let go of the whole group.
void WrappableGroup::OnSolverContacts(platform::RopeSolver* /*from*/,
                                      const std::vector<platform::RopeContact>& contacts) {
    bool wrappedBefore = false;
    for (const Ref<WrappableObj>& ref : _wrappables) {
        WrappableObj* member = ref.get();
        if (!member) continue;
        if (member->IsWrapped()) {
            member->Reset(true);
            wrappedBefore = true;
        } else if (member == _firstWrappable.get()) {
            _firstWrappable.reset();
        }
    }
    for (const platform::RopeContact& contact : contacts) {
        if (!(contact.distance < CONTACT_DISTANCE)) continue;
        const platform::Collider* collider = contact.collider();
        if (!collider) continue;
        // The collider may sit on a child of the wrappable object.
        auto* obj = collider->gameObject()->GetComponentInParent<WrappableObj>();
        // Every group hears the same solver: each marks its own members only, so a
        // neighbour's tree never becomes this group's first.
        if (!obj || obj->_pWrappableGroup() != this) continue;
        obj->SetWrapped();
        if (!wrappedBefore && !_firstWrappable) _firstWrappable = Ref(obj);
    }
}

void WrappableGroup::UpdateDetectLoopWithFailSafe() {
    if (!(_wrapFailsafeTimeout > 0.0f)) return;
    _wrapFailsafeTimeout -= platform::Time::deltaTime();
    // A closed loop is turned into an expired timer, so both endings share the code below.
    if (CheckForLoopCondition()) _wrapFailsafeTimeout = -1.0f;
    if (!(_wrapFailsafeTimeout < 0.0f)) return;
    Tent* tent = _activeTent.get();
    const CharacterBase* player = GameManager::_pPlayer();
    if (tent) {
        const bool near = player && Vector3::Distance(player->transform()->position(),
                                                      transform()->position()) < COMPLETE_DISTANCE;
        if (near) {
            // Reached on a plain timeout too: a player who stays near completes the wrap without
            // closing the loop.
            tent->RopeWrapComplete(CalcSqueezePosition());
        } else {
            tent->ResetRope();
        }
    }
    _wrapFailsafeTimeout = 0.0f;
}

// At the start of a wrap the player is often still beside the first member, so the loop counts
// only once the remaining time has fallen below LOOP_WINDOW.
bool WrappableGroup::CheckForLoopCondition() {
    const WrappableObj* closest = GetClosestWrappableToPlayer();
    const WrappableObj* first = _firstWrappable.get();
    if (first) Debug::Log("CheckForLoopCondition _firstWrappable:" + first->gameObject()->name());
    if (closest && first && closest == first && _wrapFailsafeTimeout < LOOP_WINDOW) {
        Debug::Log("CheckForLoopCondition LOOP COMPLETE");
        return true;
    }
    return false;
}

WrappableObj* WrappableGroup::GetClosestWrappableToPlayer() const {
    const CharacterBase* player = GameManager::_pPlayer();
    if (!player) return nullptr;
    const Vector3 from = player->transform()->position();
    WrappableObj* best = nullptr;
    float bestDistance = 0.0f;
    for (const Ref<WrappableObj>& ref : _wrappables) {
        WrappableObj* member = ref.get();
        if (!member) continue;
        const float d = (member->transform()->position() - from).sqrMagnitude();
        if (!best || d < bestDistance) {
            best = member;
            bestDistance = d;
        }
    }
    return best;
}

// A weighted mean of the player and the members. In a list shorter than three each member counts
// double, so the point lies closer to them: with the player at 0 and one member at 3 it is (0 + 6)
// / 3 = 2. With neither player nor members it is the group's own place.
Vector3 WrappableGroup::CalcSqueezePosition() const {
    Vector3 sum = Vector3::zero();
    float weights = 0.0f;
    if (const CharacterBase* player = GameManager::_pPlayer()) {
        sum += player->transform()->position();
        weights += 1.0f;
    }
    const float weight = _wrappables.size() < 3 ? 2.0f : 1.0f;
    for (const Ref<WrappableObj>& ref : _wrappables) {
        if (const WrappableObj* member = ref.get()) {
            sum += member->transform()->position() * weight;
            weights += weight;
        }
    }
    return weights > 0.0f ? sum / weights : transform()->position();
}

float WrappableGroup::GetWrapLength() {
    const Player* player = ThePlayer();
    _activeTent = Ref(player ? player->_pAssignedTent() : nullptr);
    const Tent* tent = _activeTent.get();
    if (!tent) return 2.0f;
    const Vector3 tentAt = tent->transform()->position();
    // The player is not null here, because a tent can only have come from one.
    const Vector3 playerAt = player->transform()->position();
    bool any = false;
    float a = 0.0f;
    float b = 0.0f;
    for (const Ref<WrappableObj>& ref : _wrappables) {
        const WrappableObj* member = ref.get();
        if (!member || !member->IsWrapped()) continue;
        const Vector3 at = member->transform()->position();
        const float fromTent = Vector3::Distance(tentAt, at);
        // b is the distance from the tent to its nearest wrapped member, a the distance from the
        // player to the farthest.
        b = any ? std::min(b, fromTent) : fromTent;
        a = std::max(a, Vector3::Distance(playerAt, at));
        any = true;
    }
    if (!any) b = 2.0f;
    // The largest length so far feeds into the next one. With a = 4 and b = 6 repeated calls give
    // 3.82, 6.18, 7.64 and close in on a + b = 10. The maximum does not shrink until Wrapped
    // clears it, so the rope does not snap short when the player steps closer.
    _wrapLength = (a + b) * 0.382f + _maxWrapLength * 0.618f;
    _maxWrapLength = std::max(_maxWrapLength, _wrapLength);
    // The first length is taken at once, so the rope does not grow from zero.
    if (_smoothedWrapLength == 0.0f) _smoothedWrapLength = _wrapLength;
    return _smoothedWrapLength;
}

void WrappableGroup::ResetWrapLength() {
    _firstWrappable.reset();
    _wrapFailsafeTimeout = 0.0f;
    // Only the target is shortened; Update eases the real length down to it.
    _wrapLength = _smoothedWrapLength * 0.618f;
}

void WrappableGroup::Wrapped(Tent* tent) {
    if (!tent) {
        Debug::LogError("WrappableGroup: Wrapped without a tent " + gameObject()->name());
        return;
    }
    std::vector<Ref<WrappableObj>> waiting;
    // The loop runs over a copy, so a removal that changes _wrappables cannot break the iteration.
    const std::vector<Ref<WrappableObj>> members = _wrappables;
    for (const Ref<WrappableObj>& ref : members) {
        WrappableObj* member = ref.get();
        if (!member) continue;
        // A copy waiting to grow back is invisible: it gives nothing and stays a member.
        if (member->IsWaitingToGrowBack()) {
            waiting.push_back(ref);
            continue;
        }
        tent->RemoveWrappableWithAnim(member, true);
    }
    _firstWrappable.reset();
    _maxWrapLength = 0.0f;
    _wrappables = std::move(waiting);
}

// A member that spawns again is not added twice. A null object adds nothing, but the empty
// references are still cleared out.
void WrappableGroup::OnSpawn(WrappableObj* obj) {
    if (obj && std::none_of(_wrappables.begin(), _wrappables.end(),
                            [obj](const Ref<WrappableObj>& r) { return r.get() == obj; }))
        _wrappables.push_back(Ref(obj));
    std::erase_if(_wrappables, [](const Ref<WrappableObj>& r) { return !r; });
}

VEMLAK_REGISTER_TYPE(WrappableGroup, "WrappableGroup", "WrappableGroup") {
    type.Base<platform::Behaviour>().Field("solver", &WrappableGroup::solver);
}
