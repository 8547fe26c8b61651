/*
 * Tracks which wrap group a tent's rope is working on and which one lies nearest the player, and
 * estimates the rope's length from that. Update refreshes the nearest group and runs down the
 * cooldown that SetActiveWrapGroup checks before it resets the tent's rope. Wrapping itself is
 * left to the active group, which receives the attached tent. Groups, ends and tent are held
 * through Refs and looked up at each use, so each use handles a null.
 */
#include "capture/WrappableRope.h"

#include <algorithm>

#include "capture/Tent.h"
#include "capture/WrappableGroup.h"
#include "game/CharacterBase.h"
#include "game/GameManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

using platform::Debug;
using platform::Ref;
using platform::Vector3;

namespace {
constexpr float kResetRopeCooldown = 1.0f;
}

// Ends 4 units apart with no active group give 5, and a missing end gives 1.
float WrappableRope::GetRopeLength() {
    if (WrappableGroup* group = _activeWrapGroup.get()) return group->GetWrapLength();
    const platform::GameObject* front = FrontEnd.get();
    const platform::GameObject* back = BackEnd.get();
    if (!front || !back) return 1.0f;
    return Vector3::Distance(front->transform()->position(), back->transform()->position()) + 1.0f;
}

WrappableGroup* WrappableRope::_pClosestWrapGroup() const {
    if (WrappableGroup* closest = _closestWrapGroup.get()) return closest;
    return _activeWrapGroup.get();
}

// The active group is replaced on each call; the cooldown only decides whether the old group's
// wrap length and the tent's rope are reset too. Passing null while a group is active counts as a
// switch.
void WrappableRope::SetActiveWrapGroup(WrappableGroup* group) {
    if (WrappableGroup* active = _activeWrapGroup.get()) {
        if (group != active && _resetRopeCooldown <= 0.0f) {
            // Set before ResetRope, so that a rope created by the reset can take over the running
            // cooldown.
            _resetRopeCooldown = kResetRopeCooldown;
            active->ResetWrapLength();
            // The reset may destroy this rope; destruction waits for the end of the frame,
            // so the assignment below still lands on a live object.
            if (Tent* tent = _attachedTent.get()) tent->ResetRope();
        }
    } else if (group) {
        Debug::Log("SetActiveWrapGroup: " + group->gameObject()->name());
    }
    _activeWrapGroup = Ref(group);
}

// Unlike a switch, this leaves the tent's rope and the cooldown alone.
void WrappableRope::ClearActiveWrapGroup() {
    if (WrappableGroup* active = _activeWrapGroup.get()) active->ResetWrapLength();
    _activeWrapGroup.reset();
}

void WrappableRope::WrapActiveGroup() {
    if (WrappableGroup* active = _activeWrapGroup.get()) active->Wrapped(_attachedTent.get());
}

void WrappableRope::AnchoringMode(int mode) {
    // Going from mode 1 to 2 measures again, while setting 2 twice or going to 0 keeps the earlier
    // initial length.
    if (mode != _anchoringMode && mode != 0) _initialLength = GetRopeLength();
    _anchoringMode = mode;
}

void WrappableRope::Update() {
    UpdateClosesetWrapGroup();
    _resetRopeCooldown = std::max(0.0f, _resetRopeCooldown - platform::Time::deltaTime());
}

void WrappableRope::UpdateClosesetWrapGroup() {
    // The scene is searched only once, on the first update, so groups that appear later are not
    // considered.
    if (!_wrapGroupsFound) {
        _wrapGroupsFound = true;
        for (WrappableGroup* group : platform::World::Current().FindObjectsOfType<WrappableGroup>())
            _wrapGroups.push_back(Ref(group));
    }
    if (_wrapGroups.empty()) {
        Debug::LogError("WrappableRope: no wrappable groups found");
        return;
    }
    const CharacterBase* player = GameManager::_pPlayer();
    // Without a player the previous nearest group stays in place.
    if (!player) return;
    const Vector3 from = player->transform()->position();
    WrappableGroup* best = nullptr;
    float bestDistance = 0.0f;
    for (const Ref<WrappableGroup>& ref : _wrapGroups) {
        WrappableGroup* group = ref.get();
        if (!group) continue;
        // Squared distances order the groups as true distances would and need no square root. On a
        // tie the earlier group in the list wins.
        const float d = (group->transform()->position() - from).sqrMagnitude();
        if (!best || d < bestDistance) {
            best = group;
            bestDistance = d;
        }
    }
    // If no listed group is left this stores null, and _pClosestWrapGroup falls back to the active
    // group.
    _closestWrapGroup = Ref(best);
}

VEMLAK_REGISTER_TYPE(WrappableRope, "WrappableRope", "WrappableRope") {
    using T = WrappableRope;
    type.Base<platform::Behaviour>()
        .Field("FrontEnd", &T::FrontEnd)
        .Field("BackEnd", &T::BackEnd)
        .Field("WrapDistance", &T::WrapDistance)
        .Field("Width", &T::Width)
        .Field("ElasticModulus", &T::ElasticModulus)
        .Field("TexturingMode", &T::TexturingMode);
}
