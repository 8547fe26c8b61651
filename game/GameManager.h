#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InitialisationObject.h"
#include "game/GameManagerParams.h"
#include "game/GlobalDefines.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraNoise.h"
#include "platform/core/DelayedTasks.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Sprite.h"

class CharacterBase;
class DirectionArrow;
class FixedWorld;
class GuideArrows;
class SaveData;
class Tent;
class Tile;
class TileWorld;

// The game scene's manager: a start-up job that builds the tile world from the save
// record, makes the player, respawns the saved soldiers, finds the tents and switches the
// game into play. Its statics hold what the whole game reads (the sorted tiles, tents,
// player, stage, game state, save record, movement input), and they survive scene loads.
// During play it runs the camera shake, the joystick fade and the field-of-view animation,
// and serves the cameras, the tile grid, purchasing and resource icons.
class GameManager : public InitialisationObject {
public:
    using ECamera = GameManagerECamera;
    using EGameState = GameManagerEGameState;
    using ParamBase = GameManagerParamBase;
    using ResourceParams = GameManagerResourceParams;
    using CameraParams = GameManagerCameraParams;
    using TentParams = GameManagerTentParams;
    using BlueprintParams = GameManagerBlueprintParams;
    using NTestMapping = GameManagerNTestMapping;

    static constexpr const char* DEBUG_LOG_PREFIX = "[GameManager] ";
    static constexpr const char* JOYSTICK_NAME = "Joystick";

    GameManager() = default;

    // Designer-set.
    platform::Ref<DirectionArrow> _ftueArrow;
    platform::Ref<platform::GameObject> _playerTemplate;
    platform::Ref<FixedWorld> _staticWorld;
    platform::Ref<TileWorld> _tileWorld;
    platform::Ref<Tent> _playerTentStart;
    platform::Ref<GuideArrows> _guideArrows;
    std::vector<std::shared_ptr<ResourceParams>> _resourceParams;
    std::vector<std::shared_ptr<CameraParams>> _cameraParams;
    platform::Ref<platform::Transform> _PVPFormationPointTransform;
    bool _joystickEnabled = true;
    platform::Ref<platform::GameObject> _debugSphere;
    platform::Ref<platform::MeshRenderer> _debugSphereRend;
    platform::Ref<platform::GameObject> _revealSeqUI;
    int _maxPlayerTeamSize = 9;
    std::vector<std::shared_ptr<TentParams>> _tentLvlInfo;
    float _groupDistanceScale = 1.0f;
    float _minEnemyRecaptureSeconds = 3.0f;
    float _maxEnemyRecaptureSeconds = 6.0f;
    platform::Ref<platform::GameObject> _playerStart;
    platform::Ref<Tent> _playerStartTent;
    float _PVPFormationSpacing = 3.0f;
    bool _hasAddedDebug = false;
    platform::Ref<platform::Transform> _targetParentTransform;

    // Static state (process-wide).
    static float& inputMoveFrac();
    static bool& _prevJoystickVisible();
    static int& screenWidth();
    static int& screenHeight();
    static float& _shakeDuration();
    static platform::Event<>& _OnInitialised();
    static platform::Event<EGameState>& _OnGameStateChanged();

    // Hands the main camera, the movement input and the camera shake to the app shell's
    // screens and destructibles; done as the code loads and again by every new manager.
    static void LinkAppShell();

    // Accessors.
    // The stored instance; else the first in the scene; else a new "GameManager" object.
    static GameManager* _pInstance();
    // Made, and so loaded, on first use.
    static SaveData* _pSaveData();
    // None until the first start-up; destroyed tiles read as none.
    static const std::optional<std::vector<platform::Ref<Tile>>>& _pTiles();
    static EGameState _pGameState();
    static bool _pIsInitialised();
    static CharacterBase* _pPlayer();
    static platform::Camera* _pMainCamera();
    static int GetStage();
    float _pMinCaptureTime() const { return _minEnemyRecaptureSeconds; }
    float _pMaxCaptureTime() const { return _maxEnemyRecaptureSeconds; }
    FixedWorld* _pStaticWorld() const { return _staticWorld.get(); }
    TileWorld* _pTileWorld() const { return _tileWorld.get(); }
    GuideArrows* _pGuideArrows() const { return _guideArrows.get(); }
    int _pMaxTeamSize() const { return _maxPlayerTeamSize; }
    float _pGroupDistanceScale() const { return _groupDistanceScale; }
    Tent* _pInitialPlayerTent() const { return _playerStartTent.get(); }
    float _pFormationSpacingPVP() const { return _PVPFormationSpacing; }
    // The tent circle's size for a level from 1; a level outside the table is clamped to
    // it with an error, 0 without a table.
    float GetTentRadiusForLvl(int tentLvl) const;
    static Tent* GetClosestTent(const platform::Transform* fromPos);

    // Game states and start-up.
    // Runs the switch up to its 750 ms wait (RESUME_LEVEL) inside the call.
    static void SwitchGameState(EGameState state);
    void ReloadCurrentLevel();
    void Save();
    void Load();
    void SetLevelIndex(int levelIndex);
    void OnAppClose();
    void OnBeginSession() {}
    void InitialiseTiles(bool bypassHomeBaseTiles = false);
    void RefreshTiles();
    void ToggleFPSDisplay();
    void CompleteInitialisation();

    // Movement input: the "Joystick" axes times inputMoveFrac; sets the player's
    // "InputMagnitude" to the raw length on every read.
    static platform::Vector3 _pPlayerInputVector();
    static void FadeJoystick(float finalAlpha, float duration, bool isInteractable = true);

    // Cameras; every operation acts on each matching entry of _cameraParams.
    static void SwitchCamera(ECamera camera);
    static void SetCameraTarget(ECamera camera, platform::Transform* follow,
                                platform::Transform* lookAt);
    static void SetCameraFollowTarget();
    // SetCameraFollowTarget as a delayed call by name.
    void SetCameraFollowTargetByName() { SetCameraFollowTarget(); }
    static void PanFollowCameraToTarget(platform::Transform* targetTrans, float holdTime);
    static void WarpCameras(const platform::Vector3& delta);
    static void SetCameraFOV(ECamera camera, float fov, bool animate = true);
    static float GetCameraFOV(ECamera camera);
    static platform::Transform* GetActiveFollowTarget();
    static platform::VirtualCamera* GetActiveCamera();
    static platform::Transform* GetPVPFightCamTransform();
    // Refused while a shake runs; on low fidelity 0.75 of the time at 0.382 of the
    // frequency. A live camera without a noise component does not shake.
    static void ShakeCamera(float intensity, float duration, float frequency = 5.0f);
    static void ShakeTiles();
    static void SetDebugSphereVisible(bool visible, const platform::Vector3& pos);

    // The tile grid: linear passes over the sorted tiles; destroyed tiles read as none.
    static Tile* GetTileAtPos(const platform::Vector3& pos);
    static bool IsAdjacentTile(const Tile* fromTile, const Tile* toTile);
    // Up (z+7), right (x+7), down (z-7), left (x-7); length 0 without a tile list.
    static std::vector<platform::Ref<Tile>> GetTileNeighbours(const Tile* tile);
    static platform::Vector3 GetTilesAverageCenter();
    static Tile* GetNearestUnlockedTile(const platform::Vector3& from);
    static bool GetTilePosRange(int& xPosMinOut, int& zPosMinOut, int& xPosMaxOut, int& zPosMaxOut);
    static bool GetTileRowColumn(const Tile* tile, int& rowIdxOut, int& columnIdxOut);
    static Tile* GetTileById(const std::string& id);
    static bool GetTileHasSpawnedByID(const std::string& id);
    static Tile* GetRandomBlankTile();
    static int NumTilesUnlocked();

    // Purchasing and lock signs.
    static void EnableAllTilesForPurchasing();
    static void EnableTilesForPurchasing(const std::vector<std::string>& ids);
    static void SetupPurchasingForStage();
    static void SetupPurchasingForStageOnTileUnlock(bool unlockedDuringGameplay);
    static void EnableAllTilesForPurchasingOnTileUnlock(bool unlockedDuringGameplay);
    static void UpdateAllTileLockedVisuals();
    static void ToggleAllTileLockedVisuals(bool isShown);

    // Resources (through the instance: first matching entry of _resourceParams).
    static platform::Sprite* GetResourceIcon(GlobalDefines::EResourceType resourceType);
    static platform::GameObject* AllocateResourceFromPool(
        GlobalDefines::EResourceType resourceType);
    static void ReturnResourceToPool(GlobalDefines::EResourceType resourceType,
                                     platform::GameObject* obj);
    static platform::Sprite* GetCurrencyIcon(GlobalDefines::ECurrencyType currencyType);
    static DirectionArrow* GetDirectionArrow();

    // The nearest navigation-mesh point within the distance over the area mask; the origin
    // and a warning when there is none.
    static bool TryGetValidPositionOnNavMesh(const platform::Vector3& fromPos, float maxDistance,
                                             int layer, platform::Vector3& validPos);
    GlobalDefines::Reward GetChestReward(const platform::Vector3& rewardedPos, bool isBeaconChest);

protected:
    void OnCreated() override;
    void OnRemoved() override;
    void startInitialising() override;
    void Update() override;

private:
    void SetupTiles();
    void InitialisePlayer(const platform::Vector3& position, platform::Transform* parent);
    void AddDebugPages();
    static platform::Task ResumeLevel(EGameState state);
    static void LoadNextLevel();

    static void UpdateCameraShake();
    void UpdateJoystickFade();
    static void UpdateVCamAdjust();
};
