#include "game/FtueController.h"

#include "foundation/StaticResets.h"
#include "game/GameManager.h"
#include "game/SaveData.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/TypeRegistry.h"

namespace {

using Facade = ZarvikEngine::SaveData::SaveDataFacade;

struct Statics {
    bool movementBlocked = false;
    int stage = -1;
    int stageSafeArea = -1;
    platform::Vector3 playerStartMovePos;
    bool isFtueActive = false;
    bool firstBlueprintHasBeenPlaced = false;
    bool waitForNextTileUnlock = false;
    bool clearFtue = false;
    FtueStageModifier::EFtueStageType ftueStageType = FtueStageModifier::EFtueStageType::NONE;
    bool resetFtue = false;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

bool& FtueController::_movementBlocked() {
    return S().movementBlocked;
}
int& FtueController::_stage() {
    return S().stage;
}
int& FtueController::_stageSafeArea() {
    return S().stageSafeArea;
}
platform::Vector3& FtueController::_playerStartMovePos() {
    return S().playerStartMovePos;
}
bool& FtueController::_isFtueActive() {
    return S().isFtueActive;
}
bool& FtueController::_firstBlueprintHasBeenPlaced() {
    return S().firstBlueprintHasBeenPlaced;
}
bool& FtueController::_waitForNextTileUnlock() {
    return S().waitForNextTileUnlock;
}
bool& FtueController::_clearFtue() {
    return S().clearFtue;
}
FtueStageModifier::EFtueStageType& FtueController::_ftueStageType() {
    return S().ftueStageType;
}
bool& FtueController::_resetFtue() {
    return S().resetFtue;
}

int FtueController::GetFtueStage() {
    if (S().stage == -1) S().stage = Facade::GetInt(SAVE_KEY_STAGE, 1);
    return S().stage;
}

int FtueController::GetSafeAreaFtueStage() {
    if (S().stageSafeArea == -1) S().stageSafeArea = Facade::GetInt(SAVE_KEY_STAGE_SAFEAREA, 0);
    return S().stageSafeArea;
}

bool FtueController::ShouldShowFtueArrows(bool /*onStation*/) {
    return GameManager::GetStage() == 1;
}

void FtueController::FirstBlueprintPlaced() {
    S().firstBlueprintHasBeenPlaced = true;
    Facade::SetBool(SAVE_KEY_FIRST_BLUEPRINT, true);
}

bool FtueController::GetFirstBlueprintHasBeenPlaced() {
    return Facade::GetBool(SAVE_KEY_FIRST_BLUEPRINT, S().firstBlueprintHasBeenPlaced);
}

void FtueController::SkipToLastStageOfFTUE() {
    if (S().stage == LAST_STAGE) return;
    S().stage = LAST_STAGE;
    if (SaveData* record = GameManager::_pSaveData(); record && record->_data)
        record->_data->_isFtueComplete = true;
    Save();
}

void FtueController::SkipToLastStageOfSafeAreaFTUE() {
    if (S().stageSafeArea == LAST_STAGE_SAFE_AREA) return;
    S().stageSafeArea = LAST_STAGE_SAFE_AREA;
    Save();
}

void FtueController::Save() {
    Facade::SetInt(SAVE_KEY_STAGE, S().stage);
    Facade::SetInt(SAVE_KEY_STAGE_SAFEAREA, S().stageSafeArea);
}

VEMLAK_REGISTER_TYPE(FtueController, "FtueController", "FtueController") {
    type.Base<platform::Behaviour>();
}
