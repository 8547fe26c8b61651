#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/DelayedTasks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

class Player;
class PVPTeamSpawner;
class Rope;
class TentUpgrader;
class TileLocked;
class WrappableObj;
namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// One capturable tent: held by an enemy team, neutral once its team is beaten, or the
// player's, with a level from 1. Its level, flags and team index are saved under keys made
// from its position, its parent's tag and its ID; its recapture timer is the game record's
// _tentRecaptureTimes[ID]. It hands gathered items to the player and takes his stack in
// (TentExchange.cpp).
class Tent : public platform::Behaviour {
public:
    static constexpr int RECAPTURE_TIMER_SLOTS = 3;

    // Designer-set.
    int ID = 0;
    int _lvl = 1;
    bool _capturedByPlayer = false;
    bool _isNeutral = false;
    platform::Ref<platform::GameObject> _items;
    float _tentHeight = 1.75f;
    std::vector<platform::Ref<platform::GameObject>> _tentVisualByLvl;
    // Our renderers have one material slot each: the owner's colour is the trim renderer's
    // material, and its parent object is the enemy body.
    platform::Ref<platform::MeshRenderer> _mainTentMeshRend;
    platform::Ref<platform::MeshRenderer> _radiusSphereMeshRend;
    platform::Ref<platform::MeshRenderer> _dottedRadiusMeshRend;
    platform::Ref<platform::Material> _greyscaleTentMaterial;
    platform::Ref<platform::Material> _playerTentSphereMaterial;
    platform::Ref<platform::Material> _playerTentDottedPerimeterMaterial;
    platform::Ref<platform::GameObject> _ropeAreaRadiusFX;
    platform::Ref<platform::SphereCollider> _triggerSphere;
    platform::Vector3 _fightDirOffset;
    platform::Ref<TileLocked> _localShop;
    platform::Ref<platform::GameObject> _tentRopeTemplate;
    platform::Ref<platform::GameObject> _ropeTemplate;

    // Run-time.
    int _activePVPTeamIndex = 0;
    bool _shouldCaptureTentOnInit = false;
    // The circle's size for the level: a diameter.
    float _ropeCircleSize = 18.0f;
    float _initialRopeCircleSize = 0.0f;
    bool _loadDone = false;
    platform::Ref<platform::Material> _baseEnemyTentSphereMaterial;
    platform::Ref<platform::Material> _baseEnemyTentDottedPerimeterMaterial;
    platform::Ref<platform::Material> _baseEnemyTentMaterial;
    platform::Ref<PVPTeamSpawner> _pvpTeamSpawner;
    platform::Ref<TentUpgrader> _upgrader;
    platform::Ref<Player> _player;
    platform::Ref<Rope> _tentRope;
    float _startRopeTightness = 0.0f;
    float _ropeLifeTime = 0.0f;
    bool allowFailSafeRopeReset = false;
    float _prevStackHeight = 0.0f;

    // The item exchange, shared by all tents: the tent-to-player batch's items not yet
    // handed over and whether one is flying; the player-to-tent batch's items not yet
    // started and whether it runs.
    static int& PLAYER_ITEMS_BEING_GIVEN_COUNT();
    static bool& PLAYER_ITEMS_BEING_GIVEN();
    static int& TENT_ITEMS_BEING_GIVEN_COUNT();
    static bool& TENT_BATCH_ITEMS_BEING_GIVEN();
    // A game scene starts with no batch running.
    static void ResetItemExchange();
    // The wait after the k-th of n items handed to the player, in milliseconds.
    static int GiveItemWaitMilliseconds(int k, int n);

    // "T-{x}_{z}_" + parent tag + "tent" + ID, x and z truncated toward zero.
    std::string _pSaveKey() const;
    // The holder of the items the tent has gathered.
    platform::Transform* _pItemParent() const;
    int _pLvl() const { return _lvl; }
    // The home tent always counts as the player's.
    bool _pCapturedByPlayer() const { return _capturedByPlayer || ID == 0; }
    float _pTentPerimeterRadius() const { return _ropeCircleSize; }
    const platform::Vector3& _pAttackDir() const { return _fightDirOffset; }
    PVPTeamSpawner* _pPVPTeamSpawner() const { return _pvpTeamSpawner.get(); }
    Rope* _pRope() const { return _tentRope.get(); }
    // The player is closer than half the circle's size.
    bool _pPlayerInsideCirclePerimeter() const;

    void AssignPlayer(Player* player);

    // What the wrap groups and wrapped objects ask of the tent (capture/TentRope.cpp): the
    // group road's completion, which captures the rope's active group; one object's
    // capture; a captured object's removal.
    bool _pWrapComplete() const { return _wrapComplete; }
    void RopeWrapComplete(const platform::Vector3& center);
    void RemoveWrappableWithAnim(WrappableObj* obj, bool dropResource);
    void OnWrappedRemoved();
    bool _wrapComplete = false;
    platform::Vector3 _ropeWrapCenter;
    int _wrapObjsToDestroy = 0;
    // How often the rope was asked to start again (for tests and the developer pages).
    int _ropeResetCount = 0;

    void RemoveRope();
    void ResetRope();
    void MakeTentNeutral(bool doSetup);
    void UpgradeTent();
    void SetupTent();

    void Load();
    void Save();
    void UpdateTentVisual();
    void RevealReact(platform::GameObject* visual);
    void CaptureTentRadius();
    void EnemyReCaptureTentRadius();
    void PlayerCaptureTent(bool onLoad);
    void EnemyCaptureTent();
    void UpdateRecapture();

    // The item exchange.
    void GiveItemToPlayer();
    platform::Routine GiveItemAnim(platform::Ref<platform::GameObject> item);
    void GiveResourceToTent();
    platform::Routine GiveResourceToTentAnim(platform::Ref<platform::GameObject> item);

    // Trigger hooks, public so a contact can be handed in directly.
    void OnTriggerStay(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine OnCapturePlayerTent();
    platform::Task GiveItemToPlayerTask();
    platform::Task GiveResourceToTentTask();
    // This tent's slot in the record's timers, or none for an ID out of range.
    float* RecaptureTimer() const;
    float RadiusForLvl(int lvl) const;
    Player* ThePlayer() const;
    void SetOwnerMaterial(platform::Material* material);

    bool _subscribedToSave = false;
    bool _enemyLookTaken = false;
    // Cancelled with the tent, so no task of its resumes on it.
    platform::CancellationToken _tasks;
};
