/*
 * Keeps a run-wide list of reset members and two events, and uses them to pull the world back
 * along z. ResetWorld starts a routine that raises the begin event, shifts the members and two
 * track sections, warps the cameras, then raises the end event after the frame. The track
 * functions share _activeTrackSections and _currentTrackZPos, and the reset rewrites that position
 * so that later moves carry on from the shifted track. Members are held as raw pointers, so they
 * must unregister before they are destroyed.
 */
#include "game/WorldManager.h"

#include <algorithm>
#include <cmath>

#include "app/LookAtCamera.h"
#include "foundation/StaticResets.h"
#include "game/CharacterBase.h"
#include "game/FtueController.h"
#include "game/GameManager.h"
#include "game/WorldResetMember.h"
#include "platform/core/Debug.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Outline.h"

using platform::GameObject;
using platform::Vector3;

namespace {

constexpr float TRACK_Y = -3.29f;
constexpr float OUTLINE_WIDTH = 2.25f;

struct Statics {
    std::vector<IWorldResetMember*> members;
    platform::Event<> onResetBegin;
    platform::Event<> onResetEnd;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

platform::Event<>& WorldManager::_OnWorldResetBegin() {
    return S().onResetBegin;
}

platform::Event<>& WorldManager::_OnWorldResetEnd() {
    return S().onResetEnd;
}

void WorldManager::RegisterWorldResetMember(IWorldResetMember* member) {
    if (!member) return;
    auto& members = S().members;
    // A member listed twice would be shifted twice in one reset, so a repeat is dropped here.
    if (std::find(members.begin(), members.end(), member) != members.end()) return;
    members.push_back(member);
}

void WorldManager::UnRegisterWorldResetMember(IWorldResetMember* member) {
    // Compares the pointer only and never calls the member, which makes this usable from a
    // destructor path.
    std::erase(S().members, member);
}

const std::vector<IWorldResetMember*>& WorldManager::_pWorldResetMembers() {
    // This is the live list, not a copy: registering or unregistering while iterating it
    // invalidates the iterators.
    return S().members;
}

void WorldManager::Awake() {
    ZarvikSceneSingleton<WorldManager>::Awake();
    // Init runs either now or when the game manager reports ready, whichever of the two was
    // created first.
    if (GameManager::_pIsInitialised())
        Init();
    else
        GameManager::_OnInitialised() += platform::Delegate<void()>(this, &WorldManager::Init);
}

void WorldManager::OnDestroy() {
    ZarvikSceneSingleton<WorldManager>::OnDestroy();
    // The event would otherwise keep a delegate to a destroyed manager.
    GameManager::_OnInitialised() -= platform::Delegate<void()>(this, &WorldManager::Init);
    // The statics outlive this object, so members and listeners are dropped by hand. A member that
    // is still alive is not listed again unless it registers itself once more.
    S().members.clear();
    S().onResetBegin.Clear();
    S().onResetEnd.Clear();
}

void WorldManager::Init() {
    platform::Debug::Log(std::string(DEBUG_LOG_PREFIX) + " Init");
}

void WorldManager::ResetWorld() {
    platform::Debug::Log(std::string(DEBUG_LOG_PREFIX) + " ResetWorld");
    StartCoroutine(ResetWorldRoutine());
}

platform::Routine WorldManager::ResetWorldRoutine() {
    _OnWorldResetBegin().Invoke();
    CharacterBase* player = GameManager::_pPlayer();
    // Taken after the begin event and before any member moves, so the later difference holds just
    // the shift made by the reset.
    const Vector3 before = player ? player->transform()->position() : Vector3();
    // A member that leaves during the reset is not moved after it left.
    const std::vector<IWorldResetMember*> members = S().members;
    for (IWorldResetMember* member : members) {
        const auto& live = S().members;
        // Looked up again before each call, because an earlier member's move may have unregistered
        // this one and its pointer may no longer be valid.
        if (std::find(live.begin(), live.end(), member) == live.end()) continue;
        member->ResetWorldPosition(_zResetPos);
    }
    _currentZPos = 0.0f;
    _currentTrackZPos = 0.0f;
    if (_activeTrackSections.size() >= 2) {
        for (int i = 0; i < 2; ++i) {
            GameObject* section = _activeTrackSections[i].get();
            if (!section) continue;
            Vector3 p = section->transform()->position();
            // With a _trackSize of 10 the shift is -45, so a section at z 50 lands on 5.
            p.z += -4.5f * _trackSize;
            section->transform()->position(p);
        }
        // Section 1 is the leading one, and MoveOldestTrack counts on from its position. If it is
        // gone the value stays 0.
        if (GameObject* second = _activeTrackSections[1].get())
            _currentTrackZPos = second->transform()->position().z;
    }
    // Fetched again since the player may have changed while the members moved. Without one the
    // difference is zero and the cameras stay put.
    player = GameManager::_pPlayer();
    const Vector3 after = player ? player->transform()->position() : before;
    GameManager::WarpCameras(after - before);
    co_await platform::WaitForEndOfFrame{};
    _OnWorldResetEnd().Invoke();
}

bool WorldManager::IsDestinationReachedable(const Vector3& from, const Vector3& to, int navLayer) {
    platform::NavMeshPath path;
    platform::NavMesh::CalculatePath(from, to, navLayer, path);
    // A partial path, which stops short of the target, counts as unreachable.
    return path.status() == platform::NavMeshPathStatus::PathComplete;
}

void WorldManager::SpawnTrack(float z) {
    // The position is recorded even when no track object is set and nothing is spawned.
    _currentTrackZPos = z;
    if (!_trainTrackObj) return;
    GameObject* copy = platform::Instantiate(_trainTrackObj.get(), Vector3(0.0f, TRACK_Y, z),
                                             platform::Quaternion::identity());
    _activeTrackSections.emplace_back(copy);
}

void WorldManager::SpawnTerrain(float z) {
    // Records the position only; no terrain object is created.
    _currentZPos = z;
}

void WorldManager::MoveOldestTrack() {
    // Two sections are needed to leapfrog; with fewer, the position does not advance either.
    if (_activeTrackSections.size() < 2) return;
    // With sections at z 0 and 10 and a _trackSize of 10, the first goes to 20 and the swap leaves
    // them ordered as 10, 20. Index 0 thus stays the rearmost one, ready for the next call.
    _currentTrackZPos += _trackSize;
    if (GameObject* first = _activeTrackSections[0].get()) {
        Vector3 p = first->transform()->position();
        p.z = _currentTrackZPos;
        first->transform()->position(p);
    }
    std::swap(_activeTrackSections[0], _activeTrackSections[1]);
}

void WorldManager::AddOutlineIfNeeded(const std::vector<GameObject*>& objects) {
    for (GameObject* obj : objects) {
        if (!obj) continue;
        auto* outline = obj->GetComponent<platform::Outline>();
        if (!outline) {
            outline = obj->AddComponent<platform::Outline>();
            // The width is set just on a new outline; one already on the object keeps its own.
            outline->OutlineWidth(OUTLINE_WIDTH);
        }
        outline->enabled(false);
        // The arrow is for tutorial stages up to 1 and while at most one terrain section is
        // listed.
        if (FtueController::GetFtueStage() > 1 || _activeTerrainSections.size() > 1) continue;
        if (!_pickupArrowObj || obj->GetComponentInChildren<LookAtCamera>(true)) continue;
        const Vector3 local = obj->transform()->localPosition();
        // The bounds are exclusive: a local x of 0.1 with z 0.5 gets the arrow, while z 0 or x
        // 0.25 does not.
        if (std::fabs(local.x) < 0.25f && local.z > 0.0f && local.z < 0.75f)
            platform::Instantiate(_pickupArrowObj.get(), obj->transform());
    }
}

void WorldManager::DisableResources(const std::vector<GameObject*>& objects) {
    for (GameObject* obj : objects)
        if (obj) obj->SetActive(false);
}

VEMLAK_REGISTER_TYPE(WorldManager, "WorldManager", "WorldManager") {
    using T = WorldManager;
    type.Base<platform::Behaviour>();
    DescribeSceneSingletonFields<WorldManager>(type);
    type.Field("_zResetPos", &T::_zResetPos)
        .Field("_terrainSize", &T::_terrainSize)
        .Field("_trackSize", &T::_trackSize)
        .Field("_pickupArrowObj", &T::_pickupArrowObj)
        .Field("_trainTrackObj", &T::_trainTrackObj)
        .Field("_startTerrain", &T::_startTerrain);
}
