// The player's tents, carried stack and rope.

#include <algorithm>
#include <cmath>
#include <string>

#include "capture/AISpawner.h"
#include "capture/Rope.h"
#include "capture/Tent.h"
#include "game/GameManager.h"
#include "game/ObjectPool.h"
#include "game/Player.h"
#include "game/ResourceStackItem.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"

using platform::Debug;
using platform::Ref;
using platform::Vector3;

namespace {

std::string RopeText(const Tent* tent) {
    const Rope* rope = tent ? tent->_pRope() : nullptr;
    return " Rope:" + (rope ? rope->gameObject()->name() : std::string(" NULL"));
}

// Grid points to the nearest multiple of 15, halves to even.
int RopeGrid(float v) {
    // For 22 the quotient 1.47 rounds to 1 and gives 15; for 22.5 the quotient 1.5 goes to the
    // even 2 and gives 30, while 7.5 gives 0.
    return static_cast<int>(std::nearbyint(v / 15.0f)) * 15;
}

}  // namespace

void Player::ScheduleClosestTentSearch() {
    // One chain only, however often a recapture runs the search directly.
    CancelInvoke("UpdateClosestTent");
    Invoke("UpdateClosestTent", 1.0f);
}

// Takes up a new closest tent if there is one, then books its own next run, so a single first call
// keeps the search going.
void Player::UpdateClosestTent() {
    Tent* tent = GameManager::GetClosestTent(transform());
    // An unchanged tent is passed over, so its rope is not reset on each run. A tent the player
    // already holds counts only while the player is inside its perimeter.
    if (tent && tent != _closestTent.get() &&
        (!tent->_pCapturedByPlayer() || tent->_pPlayerInsideCirclePerimeter())) {
        _closestTent = Ref(tent);
        Debug::Log("UpdateClosestTent: AssignTent" + tent->gameObject()->name());
        AssignTent(tent);
        tent->ResetRope();
    }
    // Outside the condition on purpose of the chain: a run that finds no tent must still book the
    // next one, or the search would end.
    ScheduleClosestTentSearch();
}

void Player::AssignTent(Tent* tent) {
    if (!tent) return;
    Debug::Log("AssignTent:" + tent->gameObject()->name() + RopeText(tent));
    // The former tent loses its rope while _assignedTent still names it; the assignment below
    // overwrites that reference.
    if (Tent* previous = _assignedTent.get(); previous && previous != tent) previous->RemoveRope();
    AISpawner::SetActiveTent(tent);
    // The spawner has been told by now, so a repeated call for the same tent refreshes the active
    // tent but leaves the rope and the player assignment alone.
    if (tent == _assignedTent.get()) return;
    // Must be set before DetachRope, which hangs the rope's back end on _ropeTent; set later, the
    // end would go to the former tent.
    _ropeTent = Ref(tent);
    _assignedTent = Ref(tent);
    tent->AssignPlayer(this);
    DetachRope();
}

void Player::AssignToClosestTent() {
    // Looks for a tent only when none is remembered, so a choice already made by UpdateClosestTent
    // stands even if another tent is nearer by now.
    if (!_closestTent) _closestTent = Ref(GameManager::GetClosestTent(transform()));
    Tent* tent = _closestTent.get();
    if (!tent) return;
    Debug::Log("AssignToClosestTent:" + tent->gameObject()->name() + RopeText(tent));
    if (tent == _assignedTent.get()) return;
    _ropeTent = Ref(tent);
    _assignedTent = Ref(tent);
    DetachRope();
    tent->AssignPlayer(this);
}

// Compares squared distances, which order the tents as real distances do without a square root.
// Null entries are skipped, the earlier tent wins a tie, and a list with no tents gives null.
Tent* Player::GetClosestTent(const std::vector<Tent*>& tents, const Vector3& from) {
    Tent* best = nullptr;
    float bestDistance = 0.0f;
    for (Tent* tent : tents) {
        if (!tent) continue;
        const float d = (tent->transform()->position() - from).sqrMagnitude();
        if (!best || d < bestDistance) {
            best = tent;
            bestDistance = d;
        }
    }
    return best;
}

Tent* Player::GetClosestTent(const std::vector<Tent*>& tents) const {
    return GetClosestTent(tents, transform()->position());
}

void Player::OnCaptureTent(Tent* tent) {
    AssignTent(tent);
    // The closest tent can differ from the captured one, so its rope is reset separately.
    if (Tent* closest = _closestTent.get()) closest->ResetRope();
}

void Player::OnEnemyReCaptureTent(Tent* /*tent*/) {
    // Forgetting the closest tent lets the search pick the same one again, which its check for a
    // change would otherwise refuse.
    _closestTent.reset();
    UpdateClosestTent();
    // The search may have assigned this tent already; AssignTent then stops after telling the
    // spawner. If the search took none, nothing is assigned.
    if (Tent* closest = _closestTent.get()) AssignTent(closest);
}

void Player::DropMissingCarryItems() {
    std::erase_if(_carryItems, [](const Ref<platform::GameObject>& item) { return !item; });
}

namespace {
// An item without a ResourceStackItem, or a null one, counts as 1.0 high, both when it is added
// and when it is removed.
float StackHeightOf(const platform::GameObject* item) {
    const ResourceStackItem* stackItem = item ? item->GetComponent<ResourceStackItem>() : nullptr;
    return stackItem ? stackItem->GetStackHeight() : 1.0f;
}
}  // namespace

void Player::AddCarryItem(platform::GameObject* item) {
    _carryItems.push_back(Ref(item));
    _stackHeight += StackHeightOf(item);
    Debug::Log("Batch AddCarryItem CaryItem:" + std::to_string(_carryItems.size()));
}

void Player::RemoveCarryItem(platform::GameObject* item) {
    auto it = std::find_if(_carryItems.begin(), _carryItems.end(),
                           [item](const Ref<platform::GameObject>& r) { return r.get() == item; });
    // Without the test of item, a null argument would match an emptied reference and lower the
    // stack for it.
    if (item && it != _carryItems.end()) {
        _carryItems.erase(it);
        DropMissingCarryItems();
        _stackHeight = std::max(0.0f, _stackHeight - StackHeightOf(item));
    }
    Debug::Log("RemoveCarryItem CaryItemPre:" + std::to_string(_carryItems.size()));
    DropMissingCarryItems();
    Debug::Log("CaryItemPost:" + std::to_string(_carryItems.size()));
}

// Reads the attachment from the hierarchy, since DetachRope moves the back end away but leaves
// _rope set.
bool Player::_pIsRopeAttached() const {
    const Rope* rope = _rope.get();
    const platform::GameObject* back = rope ? rope->BackEnd.get() : nullptr;
    const platform::Transform* visual = _pVisualTransform();
    return back && visual && back->transform()->parent() == visual;
}

void Player::AttachRope(Rope* rope) {
    const platform::Transform* parent = rope ? rope->transform()->parent() : nullptr;
    Debug::Log("AttachRope:" + (parent ? parent->gameObject()->name() : std::string("NULL")));
    _rope = Ref(rope);
    if (!rope) return;
    if (platform::GameObject* front = rope->FrontEnd.get()) {
        platform::Transform* t = front->transform();
        t->localPosition(t->localPosition() + Vector3(1.0f, 1.0f, 0.0f));
    }
    // The back end of an earlier rope hangs under the player, not under its rope, so it is
    // destroyed here unless the new rope brings the same one.
    if (_prevRopeBackEnd && _prevRopeBackEnd != rope->BackEnd)
        platform::Object::Destroy(_prevRopeBackEnd.get());
    if (platform::GameObject* back = rope->BackEnd.get()) {
        platform::Transform* visual = _pVisualTransform() ? _pVisualTransform() : transform();
        back->transform()->SetParent(visual, false);
        // Set after the parenting, so the offset of 1 upwards is measured from the new parent.
        back->transform()->localPosition({0.0f, 1.0f, 0.0f});
    }
    _prevRopeBackEnd = rope->BackEnd;
    Invoke("ShowRopeBelt", 0.5f);
}

void Player::ShowRopeBelt() {
    AISpawner::InstantMoveToPlayerAndTent();
    if (_ropeBelt) _ropeBelt->SetActive(true);
}

// Hides the belt and hands the back end to _ropeTent, or to no parent if there is none. _rope
// itself is kept.
void Player::DetachRope() {
    HideRopeBelt();
    if (Rope* rope = _rope.get()) {
        if (platform::GameObject* back = rope->BackEnd.get())
            back->transform()->SetParent(_ropeTent ? _ropeTent->transform() : nullptr);
    }
    AISpawner::InstantMoveToPlayerAndTent();
}

void Player::HideRopeBelt() {
    // A belt already hidden returns here, so repeated detaching does not set off the impact effect
    // again.
    if (!_ropeBelt || !_ropeBelt->activeSelf()) return;
    _ropeBelt->SetActive(false);
    platform::GameObject* fx =
        ObjectPool::AllocateRockImpactPfxFromPool(_ropeBelt->transform()->position());
    ObjectPool::ReturnRockImpactToPool(fx, 3.0f + platform::Random::value());
}

void Player::UpdateAddRopeNodes() {
    // The spline package's rope is never set here; the grid bookkeeping stays.
    const Vector3 local = transform()->localPosition();
    // A local position of x 22 and z -8 gives the point (15, -15), because -8/15 is -0.53 and
    // rounds to -1.
    const std::pair<int, int> point{RopeGrid(local.x), RopeGrid(local.z)};
    if (_ropeNodes.contains(point)) return;
    // The size is read before the subscript inserts the key, so nodes are numbered from 0 in the
    // order they were first reached.
    _ropeNodes[point] = static_cast<int>(_ropeNodes.size());
    const Vector3 node(static_cast<float>(point.first), 0.5f, static_cast<float>(point.second));
    Debug::Log("ROPE: Add node at pos: " + node.ToString());
}
