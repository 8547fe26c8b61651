#pragma once

#include "game/FtueStageModifier.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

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

    // Skips to stage 2 and marks the record's tutorial complete, then saves.
    void SkipToLastStageOfFTUE();
    void SkipToLastStageOfSafeAreaFTUE();
    void Save();
};
