/*
 * Declares one record of game state and the accessor GameManagerStatics, which hands it out by
 * reference, so that a write in one source file is seen by the others.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/GameManager.h"
#include "game/SaveData.h"
#include "platform/core/Ref.h"

// A forward declaration is enough, as the record holds tents only through Ref.
class Tent;

// The game manager's process-wide state, shared by its source files. It survives scene
// loads; references to destroyed objects read as none.
struct GameManagerState {
    platform::Ref<GameManager> instance;
    float inputMoveFrac = 1.0f;
    bool prevJoystickVisible = true;
    platform::Ref<platform::GameObject> debugFPSObj;
    int screenWidth = 0;
    int screenHeight = 0;
    GameManager::EGameState gameState = GameManager::EGameState::NULL_;
    platform::Ref<platform::VirtualCameraNoise> channelPerlin;
    platform::Ref<platform::CameraBrain> brain;
    // No value means that no list has been set, which differs from a list that is set but empty,
    // so test before reading. The same goes for tents.
    std::optional<std::vector<platform::Ref<Tile>>> tiles;
    bool isInitialised = false;
    float shakeDuration = 0.0f;
    platform::Ref<CharacterBase> player;
    platform::Ref<DirectionArrow> directionArrow;
    platform::Ref<platform::Camera> mainCamera;
    int currentStage = 0;
    // Owned here: assigning another one destroys the old, and raw pointers to it then dangle.
    std::unique_ptr<SaveData> saveData;
    platform::Ref<platform::VirtualCamera> adjustVCam;
    float adjustVCamFOV = 0.0f;
    float adjustVCamStartFOV = 0.0f;
    float adjustVCamAnimTime = 0.0f;
    std::optional<std::vector<platform::Ref<Tent>>> tents;
    platform::Event<> onInitialised;
    platform::Event<GameManager::EGameState> onGameStateChanged;
};

GameManagerState& GameManagerStatics();
