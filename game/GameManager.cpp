/*
 * Runs a game scene from set-up to the departure for the next stage. startInitialising loads the
 * stage number, sets up tiles, player, team and tents, then asks for RESUME_LEVEL, which shows the
 * HUD, finishes initialisation and gives the camera to the player. Shared state sits in one
 * resettable GameManagerState, so the static accessors work without a manager object.
 * SwitchGameState carries out each change of state and its event; LOAD_NEXT_LEVEL raises the
 * stage, stores progress and drops the tiles and player.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <cmath>

#include "app/AppOpenCloseEvents.h"
#include "app/AppSessionEvents.h"
#include "app/DefaultSceneLoader.h"
#include "app/FidelityFacade.h"
#include "app/ScreenFacade.h"
#include "app/ScreenOverlayFadeToBlack.h"
#include "app/SoundFacade.h"
#include "app/UpdateManager.h"
#include "capture/AISpawner.h"
#include "capture/Tent.h"
#include "foundation/Facades.h"
#include "foundation/StaticResets.h"
#include "game/CharacterBase.h"
#include "game/DirectionArrow.h"
#include "game/FixedWorld.h"
#include "game/FtueController.h"
#include "game/GameManagerState.h"
#include "game/Player.h"
#include "game/SaveData.h"
#include "game/ScreenGame.h"
#include "game/Tile.h"
#include "game/TileIdOrder.h"
#include "game/TileWorld.h"
#include "game/TileWorldObstacleManager.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/Debug.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Joystick.h"

using platform::Debug;
using platform::Ref;
using platform::Vector3;

namespace {

using Facade = ZarvikEngine::SaveData::SaveDataFacade;

// Applied to both sides of the screen: 1080 x 1920 becomes 675 x 1200.
constexpr float LOW_FIDELITY_RESOLUTION = 0.625f;
constexpr int RESUME_CAMERA_WAIT_MS = 750;

std::string Prefix() {
    return GameManager::DEBUG_LOG_PREFIX;
}

// Unlike _pInstance, this neither searches the world nor creates a manager; it gives null when
// none is recorded.
GameManager* Instance() {
    return GameManagerStatics().instance.get();
}

// Writes the player's position and the stage; the instance is not needed for either.
void SaveValues() {
    auto& s = GameManagerStatics();
    // Without a player the stored position keeps its earlier value, while the stage below is
    // written regardless. The height is not stored.
    if (CharacterBase* player = s.player.get()) {
        const Vector3 p = player->_pPosition();
        Facade::SetFloat("playerStart.x", p.x);
        Facade::SetFloat("playerStart.z", p.z);
    }
    Facade::SetInt(GlobalDefines::SK_CURRENT_STAGE, s.currentStage);
}

}  // namespace

GameManagerState& GameManagerStatics() {
    return ResettableStatic<GameManagerState>();
}

float& GameManager::inputMoveFrac() {
    return GameManagerStatics().inputMoveFrac;
}

bool& GameManager::_prevJoystickVisible() {
    return GameManagerStatics().prevJoystickVisible;
}

int& GameManager::screenWidth() {
    return GameManagerStatics().screenWidth;
}

int& GameManager::screenHeight() {
    return GameManagerStatics().screenHeight;
}

float& GameManager::_shakeDuration() {
    return GameManagerStatics().shakeDuration;
}

platform::Event<>& GameManager::_OnInitialised() {
    return GameManagerStatics().onInitialised;
}

platform::Event<GameManager::EGameState>& GameManager::_OnGameStateChanged() {
    return GameManagerStatics().onGameStateChanged;
}

// Tries the recorded instance, then the scene, and creates a manager only as a last resort. With
// no world, or one being torn down, it returns null, so that a late caller does not add an object
// to a scene on its way out. Callers must handle that null.
GameManager* GameManager::_pInstance() {
    auto& s = GameManagerStatics();
    if (s.instance) return s.instance.get();
    platform::World* world = platform::World::CurrentOrNull();
    if (!world || world->tearingDown()) return nullptr;
    if (GameManager* found = world->FindObjectOfType<GameManager>()) {
        s.instance = Ref(found);
        return found;
    }
    s.instance = Ref(platform::GameObject::Create("GameManager")->AddComponent<GameManager>());
    return s.instance.get();
}

// The record is made on first use and owned by the shared state, so callers must not delete it.
// Its _data can still be empty, which is why users of the record test it.
SaveData* GameManager::_pSaveData() {
    auto& s = GameManagerStatics();
    if (!s.saveData) s.saveData = std::make_unique<SaveData>();
    return s.saveData.get();
}

// No value means the tiles have not been collected or were dropped by LoadNextLevel; an empty list
// means a search found none.
const std::optional<std::vector<Ref<Tile>>>& GameManager::_pTiles() {
    return GameManagerStatics().tiles;
}

GameManager::EGameState GameManager::_pGameState() {
    return GameManagerStatics().gameState;
}

bool GameManager::_pIsInitialised() {
    return GameManagerStatics().isInitialised;
}

CharacterBase* GameManager::_pPlayer() {
    return GameManagerStatics().player.get();
}

platform::Camera* GameManager::_pMainCamera() {
    return GameManagerStatics().mainCamera.get();
}

int GameManager::GetStage() {
    return GameManagerStatics().currentStage;
}

void GameManager::OnCreated() {
    LinkAppShell();
    // Batches abandoned by the last scene's tents must not hold this one's exchange.
    Tent::ResetItemExchange();
    if (!_joystickEnabled) platform::Joystick::DisableJoystick(JOYSTICK_NAME);
    // Hidden until ResumeLevel fades the joystick back in, so it does not show while the scene is
    // being set up.
    FadeJoystick(0.0f, 0.0f, true);
    InitialisationObject::OnCreated();
    if (SoundFacade::_pExists())
        SoundFacade::_pInstance()->PlayMusic(GlobalDefines::AUDIO_MUSIC, 0.0f, false);
    // startInitialising later takes the camera brain from this reference.
    GameManagerStatics().mainCamera = Ref(platform::Camera::main());
    if (!_hasAddedDebug) {
        AddDebugPages();
        _hasAddedDebug = true;
    }
    AppOpenCloseEvents::Add_pOnAppClose(
        AppOpenCloseEvents::DListener(this, &GameManager::OnAppClose));
    AppSessionEvents::Add_pOnBeginSession(
        AppSessionEvents::DListener(this, &GameManager::OnBeginSession));
}

void GameManager::OnRemoved() {
    InitialisationObject::OnRemoved();
    platform::Tweens::KillAll(false);
    // Each listener is rebuilt from the same object and method it was added with, so the pairs
    // here must match those in OnCreated. The save listener further down is the one added in
    // startInitialising.
    AppOpenCloseEvents::Remove_pOnAppClose(
        AppOpenCloseEvents::DListener(this, &GameManager::OnAppClose));
    AppSessionEvents::Remove_pOnBeginSession(
        AppSessionEvents::DListener(this, &GameManager::OnBeginSession));
    Facade::_pOnSave().Remove(platform::Delegate<void()>(this, &GameManager::OnAppClose));
}

void GameManager::startInitialising() {
    InitialisationObject::startInitialising();
    auto& s = GameManagerStatics();
    // A game scene entered again while still in play comes up as a first start would.
    if (s.gameState == EGameState::RESUME_LEVEL) s.gameState = EGameState::NULL_;
    if (FidelityFacade::IsLowFidelityNow()) {
        // The reduced size is worked out once and kept in the shared state. Working it out again
        // from an already reduced screen would shrink it further, for example from 675 to 422.
        if (s.screenWidth == 0) {
            s.screenWidth = static_cast<int>(std::nearbyint(
                static_cast<float>(platform::Screen::width()) * LOW_FIDELITY_RESOLUTION));
            s.screenHeight = static_cast<int>(std::nearbyint(
                static_cast<float>(platform::Screen::height()) * LOW_FIDELITY_RESOLUTION));
        }
        // A screen that reported no width leaves the resolution alone.
        if (s.screenWidth > 0) platform::Screen::SetResolution(s.screenWidth, s.screenHeight, true);
    }
    _currentState = InitialisationState::INITIALISING;
    // A manager already recorded keeps its place, so the arrow below comes from that one, which
    // need not be this object.
    if (!s.instance) s.instance = Ref(this);
    SaveData* record = _pSaveData();
    // Without loaded record data the FPS display stays hidden.
    if (platform::GameObject* fps = s.debugFPSObj.get())
        fps->SetActive(record->_data && record->_data->_showFPS);
    s.directionArrow = s.instance->_ftueArrow;
    Facade::_pOnSave().Add(platform::Delegate<void()>(this, &GameManager::OnAppClose));
    // Sets the stage before tiles and player are set up, so GetStage gives the stored stage to
    // whatever they run.
    Load();
    platform::Tweens::Init();
    Debug::Log(Prefix() + " startInitialising");
    s.brain = Ref(s.mainCamera ? s.mainCamera->GetComponent<platform::CameraBrain>() : nullptr);
    InitialiseTiles();
    // InitialisePlayer checks the same two references, so the fallback call logs the error and
    // makes no player; the zero position is not used.
    if (_playerStart && _staticWorld)
        InitialisePlayer(_playerStart->transform()->position(), _staticWorld->transform());
    else
        InitialisePlayer(Vector3::zero(), nullptr);
    // Starts a new list, dropping one that GetClosestTent may have built earlier in the set-up.
    s.tents.emplace();
    for (Tent* tent : platform::World::Current().FindObjectsOfType<Tent>())
        s.tents->push_back(Ref(tent));
    SetCameraFollowTarget();
    // Comes last because ResumeLevel goes on to raise the initialised event, whose listeners
    // should find tiles, player and tents in place.
    SwitchGameState(EGameState::RESUME_LEVEL);
}

// Does the same full set-up as RefreshTiles; the argument is not read.
void GameManager::InitialiseTiles(bool /*bypassHomeBaseTiles*/) {
    SetupTiles();
}

void GameManager::RefreshTiles() {
    SetupTiles();
}

void GameManager::SetupTiles() {
    auto& s = GameManagerStatics();
    std::vector<Tile*> found = platform::World::Current().FindObjectsOfType<Tile>(true);
    // The order of ids decides the order of every pass below. Tiles that compare equal keep the
    // order in which they were found.
    std::stable_sort(found.begin(), found.end(), [](const Tile* a, const Tile* b) {
        return TileIdOrder::Compare(a->_id, b->_id) < 0;
    });
    // The loops below walk this list directly, so nothing they call may run SetupTiles again:
    // replacing the list would invalidate the running loop.
    s.tiles.emplace();
    for (Tile* tile : found) s.tiles->push_back(Ref(tile));
    // A tile removed while initialising (a spawner tile) stays in the list and reads as
    // none from then on.
    for (const auto& tile : *s.tiles)
        if (tile) tile->Initialise(true, true);
    // Each step is a pass of its own, so every remaining tile has finished one step before any
    // tile starts the next. Joining the loops would let a tile update its look or edges beside
    // neighbours not yet initialised.
    for (const auto& tile : *s.tiles)
        if (tile) tile->EnablePurchasing(true);
    for (const auto& tile : *s.tiles)
        if (tile) tile->UpdateLockedVisual(true);
    for (const auto& tile : *s.tiles)
        if (tile) tile->UpdateRoundedEdges();
    for (const auto& tile : *s.tiles) {
        if (!tile) continue;
        const platform::GameObject* unlocked = tile->_pUnlockedObj();
        // Takes in tiles that are locked, have no unlocked object, or have one that is not active
        // in the scene. An unlocked tile with its object showing is passed over.
        if (!tile->_pIsUnlocked() || !unlocked || !unlocked->activeInHierarchy())
            TileWorldObstacleManager::UpdateTileWorldObstacle(tile.get(), true);
    }
}

void GameManager::InitialisePlayer(const Vector3& position, platform::Transform* parent) {
    auto& s = GameManagerStatics();
    if (!_playerTemplate || !_playerStart || !_staticWorld) {
        Debug::LogError(Prefix() +
                            "InitialisePlayer - no player template, player start or static world: "
                            "no player is made",
                        this);
        return;
    }
    platform::GameObject* made = platform::Instantiate(_playerTemplate.get(), position,
                                                       platform::Quaternion::identity(), parent);
    CharacterBase* player = made ? made->GetComponent<CharacterBase>() : nullptr;
    // Stored before the check, so a template without a character clears the shared player instead
    // of leaving an earlier one there.
    s.player = Ref(player);
    if (!player) {
        Debug::LogError(Prefix() + "InitialisePlayer - the player template has no character", this);
        return;
    }
    // Init belongs to Player, so another kind of character goes without it. It runs before the
    // team is spawned around the player's position.
    if (auto* walking = dynamic_cast<Player*>(player)) walking->Init();
    SaveData* record = _pSaveData();
    if (!record->_data) return;
    for (GlobalDefines::EInfantryType type : record->_data->_playerTeam) {
        // Saved numbers are checked against 0 to NUM_INFANTRY - 1 before use. A bad one costs only
        // that soldier; the rest of the team is still spawned.
        const int number = static_cast<int>(type);
        if (number < 0 || number >= static_cast<int>(GlobalDefines::EInfantryType::NUM_INFANTRY)) {
            Debug::LogWarning(Prefix() +
                                  "InitialisePlayer - skipping a saved soldier of unknown type " +
                                  std::to_string(number),
                              this);
            continue;
        }
        Debug::Log("InitialisePlayer - team:" + platform::EnumToString(type));
        AISpawner::SpawnPVPMan(type, player->_pPosition(), _pInitialPlayerTent(), false);
    }
}

void GameManager::SwitchGameState(EGameState state) {
    auto& s = GameManagerStatics();
    // Asking for the current state does nothing and raises no event. That is why startInitialising
    // first turns a leftover RESUME_LEVEL into NULL_: its closing request would otherwise be
    // dropped here.
    if (state == s.gameState) return;
    Debug::Log(Prefix() + "SwitchGameState: " + platform::EnumToString(s.gameState) + " --> " +
               platform::EnumToString(state));
    // Stored before any work starts, since ResumeLevel compares against it after its wait.
    s.gameState = state;
    if (state == EGameState::LOAD_NEXT_LEVEL) {
        LoadNextLevel();
        // Raised after LoadNextLevel, so listeners already see the raised stage and no tiles or
        // player.
        s.onGameStateChanged.Invoke(state);
    } else if (state == EGameState::RESUME_LEVEL) {
        // No event is raised here because ResumeLevel raises it itself, normally after the camera
        // wait. The task is not awaited, so the caller carries on before that.
        ResumeLevel(state);
    } else {
        s.onGameStateChanged.Invoke(state);
    }
}

void GameManager::LoadNextLevel() {
    auto& s = GameManagerStatics();
    UpdateManager::RemoveAllUpdates();
    if (ScreenOverlayFadeToBlack* overlay = ScreenOverlayFadeToBlack::_pInstance();
        overlay && overlay->_pIsShowing())
        overlay->SetBlack();
    s.currentStage += 1;
    // The stage's progress goes into the record before the tiles are forgotten.
    if (s.tiles) _pSaveData()->SetLevelTileData(*s.tiles);
    // From here OnAppClose finds no tiles and leaves the tile data just recorded as it is.
    s.tiles.reset();
    s.isInitialised = false;
    s.shakeDuration = 0.0f;
    // Cleared before SaveValues, so that call writes the new stage and leaves the stored position
    // untouched.
    s.player.reset();
    SaveValues();
    Facade::Save();
    DefaultSceneLoader::LoadLevel(std::string(GlobalDefines::EMPTY_SCENE_NAME), true, false, true,
                                  nullptr, false, false);
    SetupPurchasingForStage();
}

// Shows the front camera first, then after 750 ms moves to the follow camera and raises the state
// event. Without a manager it skips the cameras and the wait, and raises the event at once.
platform::Task GameManager::ResumeLevel(EGameState state) {
    auto& s = GameManagerStatics();
    if (CharacterBase* player = s.player.get())
        player->TryStartBehaviour(BehaviourBase::EBehaviour::PLAYER_MOVE_ON_WORLD);
    if (ScreenGame* hud = ScreenGame::_pInstance()) {
        if (!hud->_pIsShowing()) {
            if (Ref<ScreenFacade> facade = Facades<ScreenFacade>::Instance())
                facade->ShowScreen(hud, false, true, nullptr);
        }
        hud->ToggleContent(true);
    }
    GameManager* manager = Instance();
    if (!manager) {
        if (ScreenOverlayFadeToBlack* overlay = ScreenOverlayFadeToBlack::_pInstance();
            overlay && overlay->_pIsShowing())
            overlay->FadeIn();
        s.onGameStateChanged.Invoke(state);
        co_return;
    }
    SwitchCamera(ECamera::FRONT);
    FadeJoystick(1.0f, 0.0f, true);
    // Done once per stage: the flag stays set until LoadNextLevel clears it, so a later resume
    // skips this.
    if (!s.isInitialised) manager->CompleteInitialisation();
    // Held as references rather than raw pointers, because either object may be destroyed during
    // the wait and must then read as none.
    const Ref<GameManager> waitingManager(manager);
    const Ref<CharacterBase> waitingPlayer = s.player;
    co_await platform::Delay(RESUME_CAMERA_WAIT_MS);
    // The scene may have gone, or the game moved on, during the wait.
    auto& after = GameManagerStatics();
    // Leaving here also skips the state event, so listeners hear nothing of a resume that was
    // overtaken or has no player.
    if (!waitingManager || !waitingPlayer || after.gameState != state) co_return;
    platform::Transform* target = waitingPlayer->transform();
    SetCameraTarget(ECamera::FOLLOW, target, target);
    SwitchCamera(ECamera::FOLLOW);
    after.onGameStateChanged.Invoke(state);
}

void GameManager::CompleteInitialisation() {
    auto& s = GameManagerStatics();
    if (CharacterBase* player = s.player.get(); player && SoundFacade::_pExists())
        SoundFacade::_audioListenerFollowTransform() = Ref(player->transform());
    s.inputMoveFrac = 1.0f;
    if (_joystickEnabled) {
        if (platform::Joystick* joystick = platform::Joystick::Find(JOYSTICK_NAME)) {
            platform::Transform* t = joystick->transform();
            if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(true);
        }
        platform::Joystick::EnableJoystick(JOYSTICK_NAME);
    }
    // Both flags are set before the event, so a listener that asks _pIsInitialised gets true.
    _currentState = InitialisationState::FINISHED;
    s.isInitialised = true;
    s.onInitialised.Invoke();
}

// Goes on to the next stage: LOAD_NEXT_LEVEL raises the stage by one. The tutorial, where the
// scene has one, is moved on first, while its controller still exists.
void GameManager::ReloadCurrentLevel() {
    if (auto* ftue = platform::World::Current().FindObjectOfType<FtueController>())
        ftue->SkipToLastStageOfFTUE();
    SwitchGameState(EGameState::LOAD_NEXT_LEVEL);
}

void GameManager::Save() {
    SaveValues();
}

void GameManager::Load() {
    // With nothing stored the game starts at stage 0.
    GameManagerStatics().currentStage = Facade::GetInt(GlobalDefines::SK_CURRENT_STAGE, 0);
}

// Levels count from 1 and stages from 0, so level 3 is stored as stage 2. This changes and stores
// the number without loading a scene.
void GameManager::SetLevelIndex(int levelIndex) {
    auto& s = GameManagerStatics();
    s.currentStage = levelIndex - 1;
    Debug::Log(Prefix() + "SetLevelIndex:" + std::to_string(levelIndex) +
               " StageIndex:" + std::to_string(s.currentStage));
    Save();
}

// Serves both the app-close event and the facade's save event. Tile data is recorded only while a
// tile list exists; the position and stage are set either way.
void GameManager::OnAppClose() {
    auto& s = GameManagerStatics();
    if (s.tiles) _pSaveData()->SetLevelTileData(*s.tiles);
    Save();
}

float GameManager::GetTentRadiusForLvl(int tentLvl) const {
    // Must come before the clamp, whose range 1..0 would be invalid for an empty list.
    if (_tentLvlInfo.empty()) {
        Debug::LogError(Prefix() + "GetTentRadiusForLvl - no tent levels are set", this);
        return 0.0f;
    }
    const int last = static_cast<int>(_tentLvlInfo.size());
    int level = tentLvl;
    if (level < 1 || level > last) {
        Debug::LogError(Prefix() + "GetTentRadiusForLvl - tent level " + std::to_string(tentLvl) +
                            " is outside 1.." + std::to_string(last),
                        this);
        // With three entries, level 5 is logged and gives the third radius, and level 0 gives the
        // first. The list counts from 0, hence the level - 1 below.
        level = std::clamp(level, 1, last);
    }
    const auto& entry = _tentLvlInfo[static_cast<std::size_t>(level - 1)];
    return entry ? entry->_tentRadiusForLvl : 0.0f;
}

Tent* GameManager::GetClosestTent(const platform::Transform* fromPos) {
    auto& s = GameManagerStatics();
    // Lets the search work before startInitialising has listed the tents. A list once built is
    // reused, so tents added later are not in it.
    if (!s.tents) {
        s.tents.emplace();
        for (Tent* tent : platform::World::Current().FindObjectsOfType<Tent>())
            s.tents->push_back(Ref(tent));
    }
    if (s.tents->empty()) {
        Debug::LogError("GameManager:GetClosestTent NO TENTS FOUND");
        return nullptr;
    }
    // Without a transform the distances are measured from the world origin.
    const Vector3 from = fromPos ? fromPos->position() : Vector3::zero();
    Tent* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : *s.tents) {
        Tent* tent = ref.get();
        if (!tent) continue;
        // Squared distances sort the same way as real ones and save the square root: 3 and 4 units
        // compare as 9 and 16.
        const float d = (tent->transform()->position() - from).sqrMagnitude();
        // The strict comparison keeps the earlier tent on a tie.
        if (!best || d < bestDistance) {
            best = tent;
            bestDistance = d;
        }
    }
    // Null when every listed tent has since been destroyed, a case that logs no error.
    return best;
}

void GameManager::ToggleFPSDisplay() {
    auto& s = GameManagerStatics();
    Debug::Log("ToggleFPSDisplay");
    SaveData* record = _pSaveData();
    if (!record->_data) return;
    // The record changes even when there is no FPS object to show; startInitialising applies the
    // flag the next time it runs.
    record->_data->_showFPS = !record->_data->_showFPS;
    if (platform::GameObject* fps = s.debugFPSObj.get()) fps->SetActive(record->_data->_showFPS);
}

VEMLAK_REGISTER_TYPE(GameManager, "GameManager", "GameManager") {
    using T = GameManager;
    // The registered name SetCameraFollowTarget leads to SetCameraFollowTargetByName, not to the
    // call startInitialising makes.
    type.Base<InitialisationObject>()
        .Field("_ftueArrow", &T::_ftueArrow)
        .Field("_playerTemplate", &T::_playerTemplate)
        .Field("_staticWorld", &T::_staticWorld)
        .Field("_tileWorld", &T::_tileWorld)
        .Field("_playerTentStart", &T::_playerTentStart)
        .Field("_resourceParams", &T::_resourceParams)
        .Field("_cameraParams", &T::_cameraParams)
        .Field("_PVPFormationPointTransform", &T::_PVPFormationPointTransform)
        .Field("_joystickEnabled", &T::_joystickEnabled)
        .Field("_debugSphere", &T::_debugSphere)
        .Field("_debugSphereRend", &T::_debugSphereRend)
        .Field("_revealSeqUI", &T::_revealSeqUI)
        .Field("_maxPlayerTeamSize", &T::_maxPlayerTeamSize)
        .Field("_tentLvlInfo", &T::_tentLvlInfo)
        .Field("_groupDistanceScale", &T::_groupDistanceScale)
        .Field("_minEnemyRecaptureSeconds", &T::_minEnemyRecaptureSeconds)
        .Field("_maxEnemyRecaptureSeconds", &T::_maxEnemyRecaptureSeconds)
        .Field("_playerStart", &T::_playerStart)
        .Field("_playerStartTent", &T::_playerStartTent)
        .Field("_PVPFormationSpacing", &T::_PVPFormationSpacing)
        .Field("_hasAddedDebug", &T::_hasAddedDebug)
        .Field("_targetParentTransform", &T::_targetParentTransform)
        .Method("SetCameraFollowTarget", &T::SetCameraFollowTargetByName)
        .Method("ReloadCurrentLevel", &T::ReloadCurrentLevel)
        .Method("ToggleFPSDisplay", &T::ToggleFPSDisplay);
}
