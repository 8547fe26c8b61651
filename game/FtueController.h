#pragma once

#include <string>
#include <vector>

#include "game/FtueStageModifier.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class CharacterBase;
class DirectionArrow;
class Tent;
class Tile;

// The tutorial. Its static state is read by tiles, pickups and coins; the tutorial routine
// that moves through the stages is its own.
class FtueController : public platform::Behaviour {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[FtueController] ";
    static constexpr const char* SAVE_KEY_STAGE = "fc_stage";
    static constexpr const char* SAVE_KEY_STAGE_SAFEAREA = "fc_stage_safe_area";
    static constexpr const char* SAVE_KEY_FIRST_BLUEPRINT = "fc_first_bp_placed";
    static constexpr int LAST_STAGE = 2;
    static constexpr int LAST_STAGE_SAFE_AREA = 1;
    static constexpr const char* SHOP_TILE_ID = "STATION_SOLDIER";
    static constexpr float SHOP_CAMERA_VISIT_SECONDS = 1.75f;
    static constexpr float SHOP_ARROW_WAIT_SECONDS = 2.0f;
    static constexpr int SHOP_SOLDIERS_NEEDED = 3;

    // The steps of the tutorial routine; the stages are the ones stored.
    enum class EStep {
        STAGE_1,
        STAGE_2,
        UPGRADE,
        CHECK,
        STAGE_3,
        STAGE_4,
        SHOP,
        STAGE_5,
        STAGE_6,
        CAPTURE,
        STAGE_7
    };

    // Designer-set scene markers.
    platform::Ref<platform::GameObject> _tree;
    platform::Ref<platform::GameObject> _stone;
    platform::Ref<platform::GameObject> _upgradeTent;
    platform::Ref<platform::GameObject> _shopPurchaseArea;
    platform::Ref<platform::GameObject> _firstBattleArea;
    platform::Ref<platform::GameObject> _firstCaptureArea;

    // Static state, process-wide.
    static bool& _movementBlocked();
    static int& _stage();
    static int& _stageSafeArea();
    static platform::Vector3& _playerStartMovePos();
    static bool& _isFtueActive();
    static bool& _firstBlueprintHasBeenPlaced();
    static bool& _waitForNextTileUnlock();
    static bool& _clearFtue();
    static FtueStageModifier::EFtueStageType& _ftueStageType();
    static bool& _resetFtue();

    static bool _pIsFtueActive() { return _isFtueActive(); }
    static FtueStageModifier::EFtueStageType _pFtueStageType() { return _ftueStageType(); }
    // Read from "fc_stage" (default 1) while not yet known.
    static int GetFtueStage();
    static int GetSafeAreaFtueStage();
    static bool IsSafeAreaFtueFinished() { return GetSafeAreaFtueStage() == 1; }
    // While the game manager's stage index is 1; the argument is not read.
    static bool ShouldShowFtueArrows(bool onStation);
    static void OnResourceNeeded() {
        _ftueStageType() = FtueStageModifier::EFtueStageType::RESOURCE;
    }
    static void OnJumpToStation() { _ftueStageType() = FtueStageModifier::EFtueStageType::STATION; }
    static void ClearStage() { _clearFtue() = true; }
    static void FirstBlueprintPlaced();
    static bool GetFirstBlueprintHasBeenPlaced();

    // Moves the tutorial on to at least stage 2 (a later stage is kept), marks the record's
    // tutorial complete and saves; nothing at all when the stage is already 2.
    void SkipToLastStageOfFTUE();
    void SkipToLastStageOfSafeAreaFTUE();
    // Both stages are read first, so a value not yet read is never stored as -1.
    void Save();

    Tile* GetTileById(const std::string& id) const;
    void OnTileUnlocked(Tile* /*tile*/, bool /*duringGameplay*/) {}
    void StartFtue();
    platform::Routine FtueSafeArea();

    Tent* _pActiveTent() const { return _activeTent.get(); }
    Tile* _pInfantryShop() const { return _infantryShop.get(); }
    // The tutorial routine is running.
    bool _pIsRunning() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine RunFtue();
    void PointAt(platform::GameObject* marker);
    void PointAt(platform::Transform* target);
    void HideArrow();
    bool ArrowReached() const;
    void SetStage(int stage);
    bool IsCarrying() const;
    int TentLevel() const;
    bool ShopUnlocked() const;
    void StopFtueRoutine();

    platform::Ref<Tent> _activeTent;
    platform::Ref<DirectionArrow> _arrow;
    std::vector<platform::Ref<Tile>> _tiles;
    bool _hasTiles = false;
    platform::Ref<Tile> _infantryShop;
    platform::Ref<CharacterBase> _player;
    platform::Coroutine _ftueRoutine;
    bool _subscribedToInitialised = false;
};
