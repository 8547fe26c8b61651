/*
 * Runs the life cycle of one capturable object: it joins its group on spawn, is captured into a
 * tent, and is replaced by a hidden copy that later grows back. RemoveOnWrapped drops the items,
 * makes the copy and schedules its own destruction, and OnDestroy then plays the impact effect and
 * informs the tent. The copy starts from SetRespawnTimer, counts down in Update and returns to its
 * group through GrowBack, Reset and Respawn. The countdown doubles as the state: above zero means
 * hidden and waiting.
 */
#include "capture/WrappableObj.h"

#include "capture/Tent.h"
#include "capture/WrappableGroup.h"
#include "game/CharacterBase.h"
#include "game/GameManager.h"
#include "game/ObjectPool.h"
#include "game/ReactBounce.h"
#include "platform/core/Debug.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/tween/TransformTweens.h"

using platform::Debug;
using platform::Ref;
using platform::Vector3;

namespace {

// The pools and the tent may already be gone while the scene goes away.
bool SceneGoingAway(const platform::GameObject* go) {
    // A missing world counts as going away, while an object without scene data does not, as long
    // as the world is up.
    const platform::World* world = platform::World::CurrentOrNull();
    if (!world || world->tearingDown()) return true;
    const platform::SceneData* scene = go->sceneData();
    return scene && scene->unloading;
}

}  // namespace

void WrappableObj::Awake() {
    _wrappableGroup = Ref(GetComponentInParent<WrappableGroup>(true));
}

// Reports to the group at once if the game is ready, otherwise when the initialised event fires.
// The flag prevents a second subscription and tells OnDestroy whether there is one to remove.
void WrappableObj::Start() {
    if (GameManager::_pIsInitialised()) {
        Respawn();
    } else if (!_subscribedToInitialised) {
        _subscribedToInitialised = true;
        GameManager::_OnInitialised().Add({this, &WrappableObj::Respawn});
    }
    // Every original records where it grows back, whether or not its visual came with a
    // bounce reaction.
    if (!_isClone) _respawnPosition = transform()->position();
    if (platform::GameObject* visual = _visual.get()) {
        ReactBounce* react = visual->GetComponent<ReactBounce>();
        if (!react) react = visual->AddComponent<ReactBounce>();
        _respawnReact = Ref(react);
    }
}

void WrappableObj::Respawn() {
    if (WrappableGroup* group = _wrappableGroup.get()) group->OnSpawn(this);
}

// With bypassSpawnCheck true this only clears the wrapped flag. Otherwise the group's OnSpawn runs
// first, while IsWrapped still gives the old answer.
void WrappableObj::Reset(bool bypassSpawnCheck) {
    if (!bypassSpawnCheck && _wrappableGroup) Respawn();
    _wrapped = false;
}

void WrappableObj::Update() {
    if (!(_respawnCountdown > 0.0f)) return;
    const CharacterBase* player = GameManager::_pPlayer();
    // The countdown pauses, without starting over, while the player is within 3 units. With a
    // delay of 6 seconds, 4 seconds away, a visit, then 2 more seconds away complete it. With no
    // player it keeps running.
    if (!player || Vector3::Distance(player->transform()->position(), transform()->position()) >
                       RESPAWN_PLAYER_DISTANCE)
        _respawnCountdown -= platform::Time::deltaTime();
    if (_respawnCountdown <= 0.0f) GrowBack();
}

// The countdown is cleared before Reset, so IsWaitingToGrowBack is already false when the group's
// OnSpawn runs. The poof is placed before the move, so it appears where the copy stood until now.
void WrappableObj::GrowBack() {
    _respawnCountdown = 0.0f;
    const Vector3 up = Vector3::up();
    platform::GameObject* poof = ObjectPool::AllocatePoofPfxFromPool(transform()->position() + up);
    ObjectPool::ReturnPoofPfxToPool(poof, 3.0f);
    Debug::Log("Move to respawn pos:" + _respawnPosition.ToString() + " " + gameObject()->name());
    transform()->position(_respawnPosition);
    Reset(false);
    if (platform::GameObject* visual = _visual.get()) visual->SetActive(true);
    platform::TransformTweens::Scale(transform(), 1.0f, 0.5f);
    if (ReactBounce* react = _respawnReact.get()) react->Bounce(1.0f, true);
}

// The delay must be above zero, because Update ignores a countdown that is not positive and would
// never show the visual again. Marking the object as a clone makes Start keep the copied respawn
// position instead of recording the current one.
void WrappableObj::SetRespawnTimer(float delay) {
    _respawnCountdown = delay;
    if (platform::GameObject* visual = _visual.get()) visual->SetActive(false);
    _isClone = true;
}

// Remembers the tent first, since OnDestroy needs it to report the removal after the delay. A null
// tent is accepted: the items then get no new parent and nobody is informed.
void WrappableObj::RemoveOnWrapped(float delay, Tent* tent) {
    _tent = Ref(tent);
    platform::Transform* holder = tent ? tent->_pItemParent() : nullptr;
    const Vector3 at = transform()->position();
    for (int i = 0; i < ITEMS_PER_CAPTURE; ++i) {
        platform::GameObject* item = GameManager::AllocateResourceFromPool(_dropResource);
        if (!item) {
            Debug::LogError("WrappableObj: no item to drop for " + gameObject()->name());
            continue;
        }
        const Vector3 r = platform::Random::insideUnitSphere();
        // Items land at height 0, whatever the object's own height, and at most 1.618 units from
        // it along x and z.
        item->transform()->position({at.x + ITEM_SPREAD * r.x, 0.0f, at.z + ITEM_SPREAD * r.z});
        if (holder) item->transform()->SetParent(holder, true);
    }
    platform::GameObject* copy = platform::Instantiate(gameObject(), transform()->parent());
    copy->name(gameObject()->name());
    if (auto* wrappable = copy->GetComponent<WrappableObj>())
        wrappable->SetRespawnTimer(_respawnDelay);
    platform::Object::Destroy(gameObject(), delay);
}

// The subscription is removed before the early return, so the initialised event keeps no delegate
// to a destroyed object even during scene teardown. The tent is set only by RemoveOnWrapped, so an
// object destroyed for another reason plays the effect but informs no tent.
void WrappableObj::OnDestroy() {
    if (_subscribedToInitialised)
        GameManager::_OnInitialised().Remove({this, &WrappableObj::Respawn});
    if (SceneGoingAway(gameObject())) return;
    platform::GameObject* fx =
        ObjectPool::AllocateRockImpactPfxFromPool(transform()->position() + Vector3::up() * 2.0f);
    ObjectPool::ReturnRockImpactToPool(fx, 4.0f);
    if (Tent* tent = _tent.get()) tent->OnWrappedRemoved();
}

VEMLAK_REGISTER_TYPE(WrappableObj, "WrappableObj", "WrappableObj") {
    using T = WrappableObj;
    type.Base<platform::Behaviour>()
        .Field("_dropResource", &T::_dropResource)
        .Field("_visual", &T::_visual)
        .Field("_respawnDelay", &T::_respawnDelay)
        .Field("_respawnPosition", &T::_respawnPosition)
        .Field("_isClone", &T::_isClone)
        .Field("localMaterial", &T::localMaterial)
        .Field("normalColor", &T::normalColor)
        .Field("wrappedColor", &T::wrappedColor);
}
