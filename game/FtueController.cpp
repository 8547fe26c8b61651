/*
 * Runs the tutorial as a coroutine that points an arrow at the next goal, waits until the player
 * has met it and saves the stage, so a later session resumes there. Awake starts it, at once or
 * when the game reports itself initialised; StartFtue loads the saved stages, then launches
 * RunFtue. Stage and flags live in one static record, open to other code through reference
 * accessors. Update takes up the clear and reset flags of that record. A routine is stopped before
 * another begins, so two do not fight over the arrow.
 */
#include "game/FtueController.h"

#include <algorithm>

#include "capture/AISpawner.h"
#include "capture/Tent.h"
#include "foundation/StaticResets.h"
#include "game/DirectionArrow.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "game/ResourceManager.h"
#include "game/SaveData.h"
#include "game/Tile.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"

namespace {

using Facade = ZarvikEngine::SaveData::SaveDataFacade;

struct Statics {
    bool movementBlocked = false;
    // -1 means not read from the save yet; the getters load the value on first use.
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

// The accessors hand out references, so a caller can raise a flag such as the clear request and
// Update acts on it.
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

// A player with no saved stage starts at 1; the safe area's stage starts at 0.
int FtueController::GetFtueStage() {
    if (S().stage == -1) S().stage = Facade::GetInt(SAVE_KEY_STAGE, 1);
    return S().stage;
}

int FtueController::GetSafeAreaFtueStage() {
    if (S().stageSafeArea == -1) S().stageSafeArea = Facade::GetInt(SAVE_KEY_STAGE_SAFEAREA, 0);
    return S().stageSafeArea;
}

// Goes by GameManager's stage, not by the one kept here.
bool FtueController::ShouldShowFtueArrows(bool /*onStation*/) {
    return GameManager::GetStage() == 1;
}

void FtueController::FirstBlueprintPlaced() {
    S().firstBlueprintHasBeenPlaced = true;
    Facade::SetBool(SAVE_KEY_FIRST_BLUEPRINT, true);
}

// The saved flag wins; the one in memory is the fallback when the key is missing.
bool FtueController::GetFirstBlueprintHasBeenPlaced() {
    return Facade::GetBool(SAVE_KEY_FIRST_BLUEPRINT, S().firstBlueprintHasBeenPlaced);
}

void FtueController::SkipToLastStageOfFTUE() {
    // A reload must never send a player back through stages already done.
    if (GetFtueStage() == LAST_STAGE) return;
    // GetFtueStage above has loaded the stage, so this compares a real value and leaves a higher
    // one as it is.
    S().stage = std::max(S().stage, LAST_STAGE);
    if (SaveData* record = GameManager::_pSaveData(); record && record->_data)
        record->_data->_isFtueComplete = true;
    Save();
}

void FtueController::SkipToLastStageOfSafeAreaFTUE() {
    if (GetSafeAreaFtueStage() == LAST_STAGE_SAFE_AREA) return;
    S().stageSafeArea = LAST_STAGE_SAFE_AREA;
    Save();
}

// Reads through the getters, so a stage that was not loaded is loaded first and -1 does not reach
// the save.
void FtueController::Save() {
    Facade::SetInt(SAVE_KEY_STAGE, GetFtueStage());
    Facade::SetInt(SAVE_KEY_STAGE_SAFEAREA, GetSafeAreaFtueStage());
}

Tile* FtueController::GetTileById(const std::string& id) const {
    if (!_hasTiles) return nullptr;
    for (const auto& tile : _tiles)
        if (tile && tile->_id == id) return tile.get();
    return nullptr;
}

void FtueController::Awake() {
    Tile::_OnAnyTileUnlocked_SurvivesLevelLoad().Add({this, &FtueController::OnTileUnlocked});
    // An initialised game may not raise the event again, so the tutorial starts directly;
    // otherwise the flag tells OnDestroy that there is a handler to remove.
    if (GameManager::_pIsInitialised()) {
        StartFtue();
    } else {
        GameManager::_OnInitialised().Add({this, &FtueController::StartFtue});
        _subscribedToInitialised = true;
    }
}

void FtueController::OnDestroy() {
    // The tile event outlives scenes: a handler left on it would call a freed controller.
    Tile::_OnAnyTileUnlocked_SurvivesLevelLoad().Remove({this, &FtueController::OnTileUnlocked});
    if (_subscribedToInitialised)
        GameManager::_OnInitialised().Remove({this, &FtueController::StartFtue});
}

// The stage must be loaded before RunFtue begins, because its switch reads the static directly and
// -1 would start it at stage 1.
void FtueController::StartFtue() {
    S().stage = Facade::GetInt(SAVE_KEY_STAGE, 1);
    S().stageSafeArea = Facade::GetInt(SAVE_KEY_STAGE_SAFEAREA, 0);
    _arrow = platform::Ref(GameManager::GetDirectionArrow());
    _activeTent = platform::Ref(GameManager::GetClosestTent(_tree ? _tree->transform() : nullptr));
    StopFtueRoutine();
    _ftueRoutine = StartCoroutine(RunFtue());
}

platform::Routine FtueController::FtueSafeArea() {
    co_yield nullptr;
}

bool FtueController::_pIsRunning() const {
    return _ftueRoutine && !_ftueRoutine.done();
}

// Emptying the handle makes _pIsRunning report false and lets a second call pass without effect.
void FtueController::StopFtueRoutine() {
    if (_ftueRoutine) StopCoroutine(_ftueRoutine);
    _ftueRoutine = {};
}

void FtueController::Update() {
    if (!GameManager::_pIsInitialised()) return;
    // Each flag is lowered before it is served, so one request acts once. With both set, the
    // tutorial is cleared and then restarted in the same frame.
    if (S().clearFtue) {
        S().clearFtue = false;
        StopFtueRoutine();
        HideArrow();
        S().ftueStageType = FtueStageModifier::EFtueStageType::NONE;
    }
    if (S().resetFtue) {
        S().resetFtue = false;
        StopFtueRoutine();
        HideArrow();
        // Resumes from the stage in memory; unlike StartFtue, this path does not read the save or
        // look up the arrow and tent again.
        _ftueRoutine = StartCoroutine(RunFtue());
    }
}

void FtueController::PointAt(platform::GameObject* marker) {
    PointAt(marker ? marker->transform() : nullptr);
}

void FtueController::PointAt(platform::Transform* target) {
    if (!_arrow) return;
    _arrow->SetTarget(target);
    _arrow->Show(true);
}

void FtueController::HideArrow() {
    if (_arrow) _arrow->Hide();
}

// The arrow hid itself near its target. Without an arrow there is nothing to reach, so the
// tutorial does not stall on it.
bool FtueController::ArrowReached() const {
    return !_arrow || !_arrow->gameObject()->activeSelf();
}

// Hands the new stage to the save at once, so that a restart during the next wait resumes here.
void FtueController::SetStage(int stage) {
    S().stage = stage;
    Save();
}

bool FtueController::IsCarrying() const {
    auto* player = dynamic_cast<Player*>(_player.get());
    return player && player->_pItemsCarried() > 0;
}

// No tent counts as level 0, which the steps below treat as not yet upgraded.
int FtueController::TentLevel() const {
    return _activeTent ? _activeTent->_lvl : 0;
}

bool FtueController::ShopUnlocked() const {
    return _infantryShop && _infantryShop->_pIsUnlocked();
}

platform::Routine FtueController::RunFtue() {
    using EResourceType = GlobalDefines::EResourceType;
    auto wood = [] { return ResourceManager::GetResourceCount(EResourceType::WOOD); };
    auto rock = [] { return ResourceManager::GetResourceCount(EResourceType::ROCK); };
    auto shopMissing = [] {
        platform::Debug::LogError(std::string(DEBUG_LOG_PREFIX) + " " + SHOP_TILE_ID +
                                  " tile is missing.");
    };

    // Tiles and player may appear after initialisation, and the steps below depend on both.
    co_await platform::WaitUntil([] { return GameManager::_pTiles().has_value(); });
    co_await platform::WaitUntil([] { return GameManager::_pPlayer() != nullptr; });
    _player = platform::Ref(GameManager::_pPlayer());
    // Checked again because the wait for the player may span frames in which the tiles went away.
    _hasTiles = GameManager::_pTiles().has_value();
    _tiles = _hasTiles ? *GameManager::_pTiles() : std::vector<platform::Ref<Tile>>{};
    _infantryShop = platform::Ref(GetTileById(SHOP_TILE_ID));
    S().isFtueActive = true;
    if (!_hasTiles) {
        platform::Debug::LogError(std::string(DEBUG_LOG_PREFIX) + " _tiles reference is missing.");
        co_return;
    }
    platform::Debug::Log("_stage:" + std::to_string(S().stage));

    EStep step = EStep::STAGE_1;
    // Steps without a number of their own resume at the stage before them: UPGRADE at 2, SHOP at
    // 4, CAPTURE at 6. Stage 1 and values outside 2 to 7 start at the tree.
    switch (S().stage) {
        case 2:
            step = EStep::STAGE_2;
            break;
        case 3:
            step = EStep::STAGE_3;
            break;
        case 4:
            step = EStep::STAGE_4;
            break;
        case 5:
            step = EStep::STAGE_5;
            break;
        case 6:
            step = EStep::STAGE_6;
            break;
        case 7:
            step = EStep::STAGE_7;
            break;
        default:
            break;
    }

    // A case names the next step and leaves the switch; one that breaks without doing so runs
    // again.
    for (;;) {
        switch (step) {
            case EStep::STAGE_1:
                if (_tree) _tree->SetActive(true);
                PointAt(_tree.get());
                co_await platform::WaitUntil([this] { return IsCarrying(); });
                if (_tree) _tree->SetActive(false);
                HideArrow();
                SetStage(2);
                step = EStep::STAGE_2;
                break;
            case EStep::STAGE_2:
                PointAt(_activeTent ? _activeTent->transform() : nullptr);
                // Empty hands alone are not enough; there must also be wood in the count to spend
                // on the upgrade.
                co_await platform::WaitUntil([this, wood] { return !IsCarrying() && wood() > 0; });
                HideArrow();
                step = EStep::UPGRADE;
                break;
            case EStep::UPGRADE:
                // Passed twice when wood remains: a tent going from level 1 to 2 with 3 wood left
                // breaks out with the step unchanged, and the next round takes the shop branch.
                if (TentLevel() <= 1) {
                    PointAt(_upgradeTent.get());
                    co_await platform::WaitUntil(
                        [this, wood] { return wood() <= 0 || TentLevel() > 1; });
                    // Wood left after the level-up goes on to the shop tile; only wood that
                    // ran out sends the player back to the tree.
                    if (TentLevel() > 1 && wood() > 0) break;
                } else if (!_infantryShop) {
                    shopMissing();
                    co_return;
                } else if (!ShopUnlocked()) {
                    auto* shop = _infantryShop->transform();
                    GameManager::SetCameraTarget(GameManager::ECamera::FOLLOW, shop, shop);
                    co_await platform::WaitForSeconds{SHOP_CAMERA_VISIT_SECONDS};
                    // The references are tested again after the pause, as player or shop may be
                    // gone by then.
                    auto* player = _player ? _player->transform() : nullptr;
                    GameManager::SetCameraTarget(GameManager::ECamera::FOLLOW, player, player);
                    if (!_infantryShop) {
                        shopMissing();
                        co_return;
                    }
                    platform::Debug::Log(std::string(DEBUG_LOG_PREFIX) +
                                         " UNLOCK SHOP:" + _infantryShop->_id);
                    PointAt(_infantryShop->transform());
                    co_await platform::WaitForSeconds{SHOP_ARROW_WAIT_SECONDS};
                    co_await platform::WaitUntil(
                        [this, wood] { return wood() <= 0 || ShopUnlocked(); });
                    platform::Debug::Log(std::string(DEBUG_LOG_PREFIX) + " UNLOCK SHOP PROGRESS:" +
                                         (ShopUnlocked() ? "True" : "False"));
                }
                step = EStep::CHECK;
                break;
            case EStep::CHECK:
                HideArrow();
                // A missing shop would read as locked and send the player back to the tree, so the
                // tutorial ends here instead.
                if (TentLevel() > 1 && !_infantryShop) {
                    shopMissing();
                    co_return;
                }
                // Tent level 2 with the shop still locked goes back to stage 1: more wood is
                // needed, and the next UPGRADE goes straight to the shop.
                if (TentLevel() > 1 && ShopUnlocked()) {
                    SetStage(3);
                    step = EStep::STAGE_3;
                } else {
                    SetStage(1);
                    step = EStep::STAGE_1;
                }
                break;
            case EStep::STAGE_3:
                PointAt(_stone.get());
                co_await platform::WaitUntil([this] { return IsCarrying(); });
                HideArrow();
                SetStage(4);
                step = EStep::STAGE_4;
                break;
            case EStep::STAGE_4:
                PointAt(_activeTent ? _activeTent->transform() : nullptr);
                co_await platform::WaitUntil([this, rock] { return !IsCarrying() && rock() > 0; });
                HideArrow();
                step = EStep::SHOP;
                break;
            case EStep::SHOP:
                PointAt(_shopPurchaseArea.get());
                // Once the arrow is reached, running out of rock ends the wait even with too few
                // soldiers; the test below then sends the player back for more.
                co_await platform::WaitUntil([this, rock] {
                    return ArrowReached() &&
                           (rock() <= 0 || AISpawner::GetGroupSize() >= SHOP_SOLDIERS_NEEDED);
                });
                if (AISpawner::GetGroupSize() < SHOP_SOLDIERS_NEEDED) {
                    SetStage(3);
                    step = EStep::STAGE_3;
                } else {
                    SetStage(5);
                    step = EStep::STAGE_5;
                }
                break;
            case EStep::STAGE_5:
                PointAt(_firstBattleArea.get());
                // PVP_ATTACK also ends the wait, so the player need not walk up to the marker once
                // it holds.
                co_await platform::WaitUntil(
                    [this] { return ArrowReached() || AISpawner::PVP_ATTACK(); });
                SetStage(6);
                step = EStep::STAGE_6;
                break;
            case EStep::STAGE_6:
                // From here on the active tent is the one closest to the player, found once on
                // entry, and the arrow moves on when that tent is neutral.
                _activeTent = platform::Ref(
                    GameManager::GetClosestTent(_player ? _player->transform() : nullptr));
                co_await platform::WaitUntil(
                    [this] { return _activeTent && _activeTent->_isNeutral; });
                PointAt(_firstCaptureArea.get());
                step = EStep::CAPTURE;
                break;
            case EStep::CAPTURE:
                co_await platform::WaitUntil([this] { return ArrowReached(); });
                co_await platform::WaitUntil([wood] { return wood() <= 0; });
                // Wood has run out with the tent still neutral, so the player is sent to the tree
                // again. Stage 7 follows whether or not the tent was taken in the end.
                if (_activeTent && _activeTent->_isNeutral) {
                    PointAt(_tree.get());
                    co_await platform::WaitUntil([this] { return ArrowReached(); });
                }
                SetStage(7);
                step = EStep::STAGE_7;
                break;
            case EStep::STAGE_7:
                // The arrow's object is switched off too. The stage stays 7, so a restarted
                // routine comes straight back here.
                if (_arrow) {
                    _arrow->Hide();
                    _arrow->gameObject()->SetActive(false);
                }
                co_yield nullptr;
                co_return;
        }
    }
}

// The markers are registered as fields; tent, shop, player and arrow are looked up at run time.
VEMLAK_REGISTER_TYPE(FtueController, "FtueController", "FtueController") {
    using T = FtueController;
    type.Base<platform::Behaviour>()
        .Field("_tree", &T::_tree)
        .Field("_stone", &T::_stone)
        .Field("_upgradeTent", &T::_upgradeTent)
        .Field("_shopPurchaseArea", &T::_shopPurchaseArea)
        .Field("_firstBattleArea", &T::_firstBattleArea)
        .Field("_firstCaptureArea", &T::_firstCaptureArea);
}
