#pragma once

#include <vector>

#include "foundation/ZarvikSceneSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class IWorldResetMember;

// The world's small services: shifting every registered member back along z (a world reset,
// announced before and after), a scrolling track, and marking pickable objects. The member
// list and both events are shared by the whole run and cleared when the manager goes.
class WorldManager : public ZarvikSceneSingleton<WorldManager> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[WorldManager] ";
    static constexpr float GROUND_LEVEL = -4.5f;

    // Designer-set.
    float _zResetPos = 0.0f;
    float _terrainSize = 0.0f;
    float _trackSize = 0.0f;
    platform::Ref<platform::GameObject> _pickupArrowObj;
    platform::Ref<platform::GameObject> _trainTrackObj;
    platform::Ref<platform::GameObject> _startTerrain;

    std::vector<platform::Ref<platform::GameObject>> _activeTerrainSections;
    std::vector<platform::Ref<platform::GameObject>> _activeTrackSections;
    float _currentZPos = 0.0f;
    float _currentTrackZPos = 0.0f;

    static platform::Event<>& _OnWorldResetBegin();
    static platform::Event<>& _OnWorldResetEnd();

    // Registering a listed member, or unregistering one not listed, does nothing.
    static void RegisterWorldResetMember(IWorldResetMember* member);
    static void UnRegisterWorldResetMember(IWorldResetMember* member);
    static const std::vector<IWorldResetMember*>& _pWorldResetMembers();

    // Moves the members back by _zResetPos and the first two track sections by 4.5 track
    // lengths, warps the cameras by the player's move, and raises the end event once the
    // frame is over.
    void ResetWorld();
    // A complete path between the points over the areas of the mask.
    static bool IsDestinationReachedable(const platform::Vector3& from, const platform::Vector3& to,
                                         int navLayer);
    void SpawnTrack(float z);
    void SpawnTerrain(float z);
    void MoveOldestTrack();
    void RemoveOldestTerrain() {}
    // Each object gets a disabled outline; during the first tutorial stages a pickable
    // object near its parent's origin also gets the pickup arrow.
    void AddOutlineIfNeeded(const std::vector<platform::GameObject*>& objects);
    static void DisableResources(const std::vector<platform::GameObject*>& objects);

    void Init();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine ResetWorldRoutine();
};
