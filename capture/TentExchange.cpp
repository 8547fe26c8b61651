// The tent's item exchange with the player: gathered items handed onto his stack, and his
// stack handed in. Four statics shared by all tents keep the batches from overlapping.

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/AudioHelper.h"
#include "app/HapticManager.h"
#include "capture/AISpawner.h"
#include "capture/Tent.h"
#include "foundation/StaticResets.h"
#include "game/GameManager.h"
#include "game/GlobalDefines.h"
#include "game/ObjectPool.h"
#include "game/Player.h"
#include "game/ReactShock.h"
#include "game/ResourceManager.h"
#include "game/ResourceStackItem.h"
#include "game/SaveData.h"
#include "platform/core/Debug.h"
#include "platform/core/EnumTable.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/text/InvariantText.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"

using platform::Debug;
using platform::GameObject;
using platform::Ref;
using platform::Vector3;

namespace {

// Hands items between the tent and the player in batches of one resource kind. Each direction has
// a task that picks the batch, raises a shared count and starts one coroutine per item, with timed
// waits around those starts. The coroutine tells the player to add or remove the item and puts it
// under its new parent before moving it. The counts and flags kept here are checked before a batch
// is picked, so a call made while the count is still raised is turned away. Code that resumes
// after a wait looks at its item references or the tent's cancellation result before going on.
struct ExchangeStatics {
    int playerItemsBeingGivenCount = 0;
    bool playerItemsBeingGiven = false;
    int tentItemsBeingGivenCount = 0;
    bool tentBatchItemsBeingGiven = false;
};
ExchangeStatics& Statics() {
    return ResettableStatic<ExchangeStatics>();
}

// Flight progress per second: T falls from 1 to 0 in 1/6 s, about 0.17 s per item.
constexpr float FLIGHT_RATE = 6.0f;
// Scaled by at most 0.5 in the flight, so an item peaks 2 units above the straight line, at the
// halfway point.
constexpr float ARC_HEIGHT = 4.0f;
constexpr float FACING_THRESHOLD = 1.7f;
constexpr int HAND_IN_WAIT_MS = 475;
constexpr float MOVE_TIME = 0.5f;
constexpr float FEEDBACK_SECONDS = 6.0f;
constexpr float STACK_DROP_SECONDS = 0.375f;

std::string ResourceName(GlobalDefines::EResourceType type) {
    return platform::EnumToString(type);
}

// Gives 0 while no record is loaded, which leaves no room on the stack, so no batch starts towards
// the player.
int CarryLimit() {
    const SaveData* record = GameManager::_pSaveData();
    return record && record->_data ? record->_data->_playerCarryLimit : 0;
}

bool IsPlayer(const platform::Collider* other) {
    return other && other->gameObject()->CompareTag("Player");
}

// The stack item of a carried or gathered object, or none.
ResourceStackItem* StackItem(const GameObject* go) {
    return go ? go->GetComponent<ResourceStackItem>() : nullptr;
}

}  // namespace

int& Tent::PLAYER_ITEMS_BEING_GIVEN_COUNT() {
    return Statics().playerItemsBeingGivenCount;
}
bool& Tent::PLAYER_ITEMS_BEING_GIVEN() {
    return Statics().playerItemsBeingGiven;
}
int& Tent::TENT_ITEMS_BEING_GIVEN_COUNT() {
    return Statics().tentItemsBeingGivenCount;
}
bool& Tent::TENT_BATCH_ITEMS_BEING_GIVEN() {
    return Statics().tentBatchItemsBeingGiven;
}

void Tent::ResetItemExchange() {
    Statics() = ExchangeStatics{};
}

// The waits shrink through the batch, so the handover speeds up. For n = 5 they are 112, 72, 53,
// 42 and 35 ms; a single item (k = 0, n = 1) gets 35 ms. The check on n keeps the division from
// running on an empty batch.
int Tent::GiveItemWaitMilliseconds(int k, int n) {
    if (n <= 0) return 0;
    const float frac = static_cast<float>(k + 1) / static_cast<float>(n);
    return static_cast<int>(std::nearbyint(250.0f / (frac * 6.18f + 1.0f)));
}

// ---------------------------------------------------------------- tent to player

void Tent::GiveItemToPlayer() {
    // The returned task is dropped: the caller goes on without waiting for the batch and gets no
    // word on whether one started.
    GiveItemToPlayerTask();
}

platform::Task Tent::GiveItemToPlayerTask() {
    ExchangeStatics& s = Statics();
    Player* player = ThePlayer();
    if (!player || s.playerItemsBeingGivenCount > 0 || s.playerItemsBeingGiven) co_return;
    // With a limit of 10 and 7 items carried, room is 3 and the loop below stops after three
    // matching items, leaving the others under the holder.
    const int room = CarryLimit() - player->_pItemsCarried();
    if (room <= 0 || !_items) co_return;

    // One kind per batch, and no more than the player has room for: items left out would
    // keep the count raised and lock the exchange.
    std::vector<Ref<GameObject>> batch;
    GlobalDefines::EResourceType type = GlobalDefines::EResourceType::NUM_RESOURCES;
    platform::Transform* holder = _items->transform();
    for (int i = 0; i < holder->childCount() && static_cast<int>(batch.size()) < room; ++i) {
        GameObject* child = holder->GetChild(i)->gameObject();
        const ResourceStackItem* item = StackItem(child);
        if (!item) continue;
        // The first stack item found decides the kind of the whole batch; NUM_RESOURCES stands in
        // only until then. Items of other kinds stay where they are for a later call.
        if (batch.empty()) type = item->_pVisualType();
        if (item->_pVisualType() != type) continue;
        batch.push_back(Ref(child));
        // Raised while picking, before the first wait, so a second call meets a count above 0 and
        // returns at the guard.
        ++s.playerItemsBeingGivenCount;
    }
    const int n = static_cast<int>(batch.size());
    if (n == 0) co_return;
    Debug::Log("Batch of " + ResourceName(type) + " items To Stack:" + std::to_string(n));

    // A local copy lives in the coroutine's own frame, so the loop does not have to read the token
    // from the tent after a wait.
    const platform::CancellationToken token = _tasks;
    for (int k = 0; k < n; ++k) {
        if (batch[static_cast<std::size_t>(k)])
            StartCoroutine(GiveItemAnim(batch[static_cast<std::size_t>(k)]));
        const bool alive = co_await platform::Delay(GiveItemWaitMilliseconds(k, n), token);
        // Lowered before the cancellation test, so item k is settled either way and only n - 1 - k
        // items remain to be taken off. With n = 5 cancelled at k = 1, the count has gone from 5
        // to 3, and 5 - 1 - 1 = 3 brings it to 0.
        --s.playerItemsBeingGivenCount;
        if (!alive) {
            // The tent is gone: its unsent items no longer hold the count.
            s.playerItemsBeingGivenCount -= n - 1 - k;
            s.playerItemsBeingGiven = false;
            co_return;
        }
    }
}

platform::Routine Tent::GiveItemAnim(Ref<GameObject> item) {
    ExchangeStatics& s = Statics();
    Player* player = ThePlayer();
    if (!player || !item) co_return;
    s.playerItemsBeingGiven = true;
    // This must be tested before AddCarryItem, since only the first item onto an empty stack
    // restarts the height from the bottom.
    if (player->_pItemsCarried() == 0) {
        player->ResetStack();
        _prevStackHeight = player->_pStackHeight();
    }
    const float h0 = _prevStackHeight;
    // The item joins the stack at take-off, not on landing. The next item can start while this one
    // is still in the air, and by then it must see the raised count and height. h0 keeps the
    // height from before the item, which is where it has to land.
    player->AddCarryItem(item.get());
    const ResourceStackItem* stackItem = StackItem(item.get());
    const auto type =
        stackItem ? stackItem->_pVisualType() : GlobalDefines::EResourceType::NUM_RESOURCES;
    Debug::Log("Batch items carried:" + std::to_string(player->_pItemsCarried()) +
               " ResourceStackItem:" + ResourceName(type) +
               " height:" + platform::InvariantText::ToString(h0) +
               " Delta:" + platform::InvariantText::ToString(player->_pStackHeight() - h0));

    platform::Transform* carry =
        player->_pCarryTransform() ? player->_pCarryTransform() : player->transform();
    platform::Transform* t = item->transform();
    // The world position is kept, so the local position read below is where the item lay and the
    // flight starts there without a jump. Rotation is cleared before the yaw is read, so the turn
    // runs from 0 to 180 degrees.
    t->SetParent(carry, true);
    t->localRotation(platform::Quaternion::identity());
    const Vector3 start = t->localPosition();
    const float startYaw = t->localEulerAngles().y;
    const Vector3 target = Vector3::back() * 0.75f + Vector3::up() * (0.5f + h0);
    const float targetYaw = startYaw + 180.0f;
    _prevStackHeight = player->_pStackHeight();

    float T = 1.0f;
    while (T > 0.0f) {
        co_await platform::WaitForEndOfFrame{};
        if (!item) {
            s.playerItemsBeingGiven = false;
            co_return;
        }
        // Clamping at 0 makes the last step exact however long the frame was: the start's weight
        // and the arc are then both 0, and the item sits on the target.
        T = std::max(0.0f, T - FLIGHT_RATE * platform::Time::deltaTime());
        Vector3 p = start * T + target * (1.0f - T);
        p.y += (0.5f - std::fabs(0.5f - T)) * ARC_HEIGHT;
        t->localPosition(p);
        Vector3 euler = t->localEulerAngles();
        euler.y = platform::Mathf::LerpAngle(startYaw, targetYaw, 1.0f - T);
        t->localEulerAngles(euler);
    }
    if (ResourceStackItem* landed = StackItem(item.get())) landed->OnStacked();
    HapticManager::DoHaptic(eHapticType::LIGHT_IMPACT);
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_GRAB);
    s.playerItemsBeingGiven = false;
}

// ---------------------------------------------------------------- player to tent

void Tent::OnTriggerStay(platform::Collider* other) {
    if (!IsPlayer(other)) return;
    const platform::Transform* who = other->transform();
    const Vector3 f = who->forward();
    const Vector3 u = (who->position() - transform()->position()).normalized();
    const ExchangeStatics& s = Statics();
    // u points from the tent to the player, so facing the tent gives a dot product near -1.
    // Looking straight at it gives 2, which passes; looking sideways gives 1, which does not. The
    // threshold of 1.7 allows about 45 degrees to either side.
    if (1.0f - Vector3::Dot(f, u) > FACING_THRESHOLD && s.tentItemsBeingGivenCount <= 0 &&
        s.playerItemsBeingGivenCount <= 0)
        GiveResourceToTent();
}

void Tent::OnTriggerExit(platform::Collider* other) {
    // Leaving clears the count but not the batch flag, so a batch that is still running keeps
    // blocking the next one.
    if (IsPlayer(other)) Statics().tentItemsBeingGivenCount = 0;
}

void Tent::GiveResourceToTent() {
    GiveResourceToTentTask();
}

platform::Task Tent::GiveResourceToTentTask() {
    ExchangeStatics& s = Statics();
    Player* player = ThePlayer();
    if (!player || s.tentItemsBeingGivenCount > 0 || s.tentBatchItemsBeingGiven) co_return;
    platform::Transform* carry = player->_pCarryTransform();
    if (!carry) co_return;

    std::vector<Ref<GameObject>> batch;
    GlobalDefines::EResourceType type = GlobalDefines::EResourceType::NUM_RESOURCES;
    // Unlike the other direction, there is no limit: every carried item of the first kind found
    // goes in. With wood first and another kind above it, the wood goes now and the rest needs
    // another batch.
    for (int i = 0; i < carry->childCount(); ++i) {
        GameObject* child = carry->GetChild(i)->gameObject();
        const ResourceStackItem* item = StackItem(child);
        if (!item) continue;
        if (batch.empty()) type = item->_pVisualType();
        if (item->_pVisualType() != type) continue;
        batch.push_back(Ref(child));
        ++s.tentItemsBeingGivenCount;
    }
    if (batch.empty()) co_return;
    const int n = static_cast<int>(batch.size());
    Debug::Log("Batch of " + ResourceName(type) + " to go in tent:" + std::to_string(n));
    s.tentBatchItemsBeingGiven = true;

    const platform::CancellationToken token = _tasks;
    if (!co_await platform::Delay(HAND_IN_WAIT_MS, token)) {
        // Floored at 0 because the player may have left during the wait and cleared the count
        // already; taking n off that would push it below zero.
        s.tentItemsBeingGivenCount = std::max(0, s.tentItemsBeingGivenCount - n);
        s.tentBatchItemsBeingGiven = false;
        co_return;
    }
    int count = 0;
    // No wait between the starts: the whole batch leaves the stack together.
    for (const Ref<GameObject>& item : batch) {
        if (item) StartCoroutine(GiveResourceToTentAnim(item));
        --s.tentItemsBeingGivenCount;
        ++count;
    }
    if (!co_await platform::Delay(HAND_IN_WAIT_MS, token)) {
        s.tentBatchItemsBeingGiven = false;
        co_return;
    }

    const float r = (platform::Random::value() + platform::Random::value()) * 0.5f;
    const Vector3 at = transform()->position() + Vector3::up() * (r + 2.0f + _tentHeight);
    if (GameObject* feedback = ObjectPool::AllocateTextFeedbackFromPool(at)) {
        if (auto* label = feedback->GetComponentInChildren<platform::Text>(true)) {
            std::string plus = std::to_string(count);
            plus.insert(plus.begin(), '+');
            label->text(plus);
        }
        if (auto* shock = feedback->GetComponent<ReactShock>()) shock->Bounce(1.0f, true);
        ObjectPool::ReturnTextFeedbackToPool(feedback, FEEDBACK_SECONDS);
    }

    // What is left of the stack drops to rest at height 1.
    if (Player* holder = ThePlayer(); holder && holder->_pCarryTransform()) {
        // The player is looked up again, since two waits have passed since the first lookup.
        platform::Transform* point = holder->_pCarryTransform();
        std::vector<platform::Transform*> rest;
        float lowest = 0.0f;
        for (int i = 0; i < point->childCount(); ++i) {
            platform::Transform* child = point->GetChild(i);
            const bool handedIn = std::any_of(batch.begin(), batch.end(), [&](const auto& b) {
                return b.get() == child->gameObject();
            });
            if (handedIn || !StackItem(child->gameObject())) continue;
            const float y = child->localPosition().y;
            // The first item sets the minimum, so the starting 0 never counts as a height. All
            // remaining items then drop by the same amount and keep their spacing: at heights 2.5
            // and 3 the drop is 1.5, giving 1 and 1.5.
            lowest = rest.empty() ? y : std::min(lowest, y);
            rest.push_back(child);
        }
        if (!rest.empty() && lowest > 1.0f)
            for (platform::Transform* child : rest)
                platform::TransformTweens::LocalMoveY(
                    child, child->localPosition().y - (lowest - 1.0f), STACK_DROP_SECONDS)
                    ->SetEase(platform::Ease::OutBounce);
    }
    AISpawner::InstantCelebrate();
    // Lowered last, so no new batch can pick items before the drop of the remaining stack has been
    // set going.
    s.tentBatchItemsBeingGiven = false;
}

platform::Routine Tent::GiveResourceToTentAnim(Ref<GameObject> item) {
    Player* player = ThePlayer();
    if (!item) co_return;
    const ResourceStackItem* stackItem = StackItem(item.get());
    const auto type =
        stackItem ? stackItem->_pVisualType() : GlobalDefines::EResourceType::NUM_RESOURCES;
    if (player) {
        player->RemoveCarryItem(item.get());
        Debug::Log("Batch animals carried:" + std::to_string(player->_pItemsCarried()) +
                   " ResourceStackItem:" + ResourceName(type) +
                   " height:" + platform::InvariantText::ToString(player->_pStackHeight()));
    }

    const float m = MOVE_TIME;
    const Vector3 restRotation{0.0f, 0.0f, -1.0f};
    Vector3 p = platform::Random::insideUnitSphere() * (2.0f * (platform::Random::value() - 0.5f));
    // Only the sideways scatter of the random point is kept; the height is fixed. The point is
    // local to the tent, which becomes the item's parent below.
    p.y = _tentHeight;

    platform::Transform* t = item->transform();
    t->SetParent(transform(), true);
    const Vector3 top = transform()->position() + Vector3::up() * _tentHeight * 1.382f;
    // The callbacks capture values and the item reference but not the tent, so none of the later
    // steps reads a tent member. Each step tests the item again because it may have been destroyed
    // in the meantime.
    platform::TransformTweens::Move(t, top, m * 0.618f)
        ->OnComplete([item, p, restRotation, type, m]() mutable {
            if (!item) return;
            platform::Transform* moved = item->transform();
            const float s = (platform::Random::value() + platform::Random::value()) * 0.5f;
            if (ResourceStackItem* consumed = StackItem(item.get())) consumed->OnConsumed();
            platform::TransformTweens::LocalMove(moved, p, m * 0.618f)
                ->SetEase(platform::Ease::OutQuad);
            platform::TransformTweens::LocalRotate(moved, restRotation, s)
                ->OnComplete([item, p, restRotation, type, s]() mutable {
                    if (!item) return;
                    platform::Transform* turned = item->transform();
                    // The resource is credited here, one per item, once the turn lasting s has
                    // finished.
                    ResourceManager::AddResource(type, 1, Vector3::zero(), false);
                    const Vector3 w = platform::Random::insideUnitSphere();
                    platform::TransformTweens::LocalRotate(turned,
                                                           (restRotation + w * 2.618f).normalized(),
                                                           s * 1.382f, platform::RotateMode::Fast)
                        ->SetEase(platform::Ease::InElastic);
                    // With the default tent height of 1.75 this gives 8.375; with s = 0.5 the next
                    // line adds 6.545, so the item shoots up to about 14.9 above the tent's
                    // origin.
                    p.y = (p.y + 15.0f) * 0.5f;
                    platform::TransformTweens::LocalMove(
                        turned, p + Vector3::up() * (s + 2.0f) * 2.618f, s * 1.559f)
                        ->SetEase(platform::Ease::OutFlash)
                        .OnComplete([item]() {
                            if (!item) return;
                            const Vector3 at = item->transform()->position() + Vector3::up();
                            if (GameObject* fx = ObjectPool::AllocateRockImpactPfxFromPool(at))
                                ObjectPool::ReturnRockImpactToPool(
                                    fx, 3.0f + platform::Random::value());
                            // Destroyed only after its position has placed the impact effect.
                            platform::Object::Destroy(item.get());
                            HapticManager::DoHaptic(eHapticType::LIGHT_IMPACT);
                            AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_PLACE_HEAVY);
                        });
                });
        });
    // The coroutine ends after 0.5 s while the tweens carry on by themselves: with s = 0.5 they
    // take 0.309 + 0.5 + 0.78, about 1.59 s.
    co_await platform::WaitForSeconds{m};
}
