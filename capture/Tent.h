#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/PointInsidePolygon.h"
#include "game/GlobalDefines.h"

#include "platform/core/Behaviour.h"
#include "platform/core/DelayedTasks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/math/VectorInt.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

class Player;
class PVPTeamSpawner;
class Rope;
class RopeBetweenTwoPoints;
class RopeLengthController;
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

    // The tent's rope (capture/TentRope.cpp): its reset, its life at the tent (attach and
    // detach slides, length, tint target, camera, tightening after a wrap), and the two
    // roads by which a wrap completes: the wrap groups' (RopeWrapComplete) and the knee
    // points' (AddKneePoint, RemoveKneePoint, WrapComplete).
    static constexpr float ATTACH_ANIM_START = 0.75f;
    static constexpr float ROPE_ANIM_SPEED = 3.0f;
    static constexpr float TIGHTEN_SPEED = 1.618f;
    static constexpr float DETACH_COOL_DOWN = 0.25f;
    static constexpr float ATTACH_MOVE_FRAC = 0.82f;
    static constexpr float ROPE_WIDTH = 0.5f;
    static constexpr float TINT_AFTER_SECONDS = 3.0f;
    static constexpr float CAMERA_SMOOTH_SECONDS = 0.46875f;
    static constexpr float MIN_CAMERA_FOV = 53.0f;

    // The length the rope is fed for an estimate L: shortened as it grows past 15 units or
    // while knees hold it, and eased in over a fresh rope's first half second.
    static float RopeFeedLength(float ropeLength, int kneeCount, float ropeLifeTime);
    // The grid point of a position: x and z rounded to the nearest integer, halves to even.
    static PointInsidePolygon::Point WrapGridPoint(const platform::Vector3& pos);
    // A bend point snapped to the knees' 3-unit grid, halves to even.
    static platform::Vector2Int KneeOnGrid(const platform::Vector3& bend);

    // How one capture animates at a squared distance d2 from the tent.
    struct CaptureTimings {
        float scale;         // 0.75 / (d2 x 0.005 + 0.82) + 0.5
        float punchSeconds;  // scale x 2.5 for trees, x 5 otherwise
        float jumpSeconds;   // scale - 0.5
    };
    static CaptureTimings CaptureTimingsFor(float distanceSq, GlobalDefines::EResourceType type);

    bool _pWrapComplete() const { return _wrapComplete; }
    void UpdateRope();
    void UpdateCameraZoomLevel();
    void RopeWrapComplete(const platform::Vector3& center);
    void AddKneePoint(const platform::Vector2Int& knee);
    void RemoveKneePoint(const platform::Vector2Int& knee);
    void UpdateCheckNearlyWrapped();
    void UpdateRopeCenter();
    void WrapComplete();
    bool CheckPosIsInsideWrapArea(const platform::Vector3& pos);
    // Captures one object: it punches, jumps to the wrap centre, shatters or sheds leaves,
    // and drops its items here. A copy waiting to grow back is never captured.
    void RemoveWrappableWithAnim(WrappableObj* obj, bool dropResource);
    void OnWrappedRemoved();
    bool IsWrappableVisible(const WrappableObj* obj) const;

    platform::Ref<RopeBetweenTwoPoints> _ropeBuilder;
    platform::Ref<RopeLengthController> _ropeLengthController;
    platform::Vector3 _startRopeSpawnPosition;
    platform::Vector3 _startRopeAnimPosition;
    platform::Ref<platform::Transform> _targetRopeAnimTransform;
    float _attachRopeAnimTime = 0.0f;
    float _detachRopeAnimTime = 0.0f;
    float _detachRopeCoolDown = 0.0f;
    float _tightenRopeAnimTime = 0.0f;
    float _ropeLength = 0.0f;
    float _smoothedRopeLength = 0.0f;
    float smoothRopeLengthVel = 0.0f;
    bool _wrapComplete = false;
    platform::Vector3 _ropeWrapCenter;
    // Known knees with their numbers (1, 2, ... in order of arrival).
    std::unordered_map<platform::Vector2Int, int> _knees;
    int _kneeCount = 0;
    int _containKneeCount = 0;
    int _sequentialCount = 0;
    platform::Vector2Int _initialKneePoint;
    float _wrappendEndPointDistance = 0.0f;
    std::vector<PointInsidePolygon::Point> _wrapKneePoints{PointInsidePolygon::Point(0, 0, 0)};
    int _wrapKneesCount = 0;
    int _destroyedObjAnimCount = 0;
    int _wrapObjsToDestroy = 0;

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
    void HideGuideArrows() const;

    bool _subscribedToSave = false;
    bool _enemyLookTaken = false;
    // Cancelled with the tent, so no task of its resumes on it.
    platform::CancellationToken _tasks;
};
