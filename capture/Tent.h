#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Player;
class PVPTeamSpawner;
class Rope;
class WrappableObj;
namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// One capturable tent. Until the tents are built this is a placed stand-in: the game finds
// tents, measures distances to them and names the player's first tent; the player's side
// of the capture reads its flags, circle and rope, and what it asks of the tent is counted
// so that tests can see it.
class Tent : public platform::Behaviour {
public:
    // Designer-set: the tent number; 0 is the home tent.
    int ID = 0;
    bool _capturedByPlayer = false;
    // The circle's size for the level: a diameter.
    float _ropeCircleSize = 18.0f;
    platform::Vector3 _fightDirOffset;
    platform::Ref<PVPTeamSpawner> _pvpTeamSpawner;
    platform::Ref<Rope> _tentRope;
    // The tent's level from 1, and whether no side holds it (the tutorial reads both).
    int _lvl = 1;
    bool _isNeutral = false;

    // The item exchange with the player: a tent is handing items over, and how many.
    static bool& PLAYER_ITEMS_BEING_GIVEN();
    static int& PLAYER_ITEMS_BEING_GIVEN_COUNT();

    // The home tent always counts as the player's.
    bool _pCapturedByPlayer() const { return _capturedByPlayer || ID == 0; }
    float _pTentPerimeterRadius() const { return _ropeCircleSize; }
    const platform::Vector3& _pAttackDir() const { return _fightDirOffset; }
    PVPTeamSpawner* _pPVPTeamSpawner() const { return _pvpTeamSpawner.get(); }
    Rope* _pRope() const { return _tentRope.get(); }
    // The player is closer than half the circle's size.
    bool _pPlayerInsideCirclePerimeter() const;

    void AssignPlayer(Player* player);

    // What the wrap groups and wrapped objects ask of the tent (capture/TentRope.cpp). The
    // holder of the items it has gathered; the group road's completion, which captures the
    // rope's active group; one object's capture; a captured object's removal.
    platform::Ref<platform::GameObject> _items;
    platform::Transform* _pItemParent() const;
    bool _pWrapComplete() const { return _wrapComplete; }
    void RopeWrapComplete(const platform::Vector3& center);
    void RemoveWrappableWithAnim(WrappableObj* obj, bool dropResource);
    void OnWrappedRemoved();
    bool _wrapComplete = false;
    platform::Vector3 _ropeWrapCenter;
    int _wrapObjsToDestroy = 0;
    void ResetRope() { ++_resetRopeCalls; }
    void RemoveRope() { ++_removeRopeCalls; }
    // A won battle leaves the tent to no side.
    void MakeTentNeutral(bool /*setUp*/) { _isNeutral = true; }

    // What the stand-in was asked.
    int _resetRopeCalls = 0;
    int _removeRopeCalls = 0;
    platform::Ref<Player> _assignedPlayer;
};
