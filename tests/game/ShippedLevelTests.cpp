// The shipped game scene played through a stage change: LOAD_NEXT_LEVEL leaves through
// "Empty" and comes back to a working game scene.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/JoystickFader.h"
#include "app/SceneLoader.h"
#include "game/GameManager.h"
#include "game/ScreenGame.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "tests/game/ShippedGameFixture.h"

namespace {

using ShippedLevelTest = ShippedGameTest;

TEST_F(ShippedLevelTest, TheJoystickIsShownAndTakesInputOnceThePlayStarts) {
    ASSERT_TRUE(JoystickFader::_pExists());
    const platform::CanvasGroup* group = JoystickFader::_pInstance()->_canvasGroup.get();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    ASSERT_NE(platform::Joystick::Find(GameManager::JOYSTICK_NAME), nullptr);
    EXPECT_TRUE(platform::Joystick::Find(GameManager::JOYSTICK_NAME)->enabled());
}

TEST_F(ShippedLevelTest, TheNextStageComesBackThroughTheEmptySceneToAWorkingGame) {
    ASSERT_TRUE(GameManager::_pIsInitialised());
    for (int stage = 1; stage <= 2; ++stage) {
        GameManager::SwitchGameState(GameManager::EGameState::LOAD_NEXT_LEVEL);
        Frames(120);
        EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "Game");
        EXPECT_TRUE(GameManager::_pIsInitialised());
        EXPECT_EQ(GameManager::_pGameState(), GameManager::EGameState::RESUME_LEVEL);
        EXPECT_EQ(GameManager::GetStage(), stage);
        ASSERT_TRUE(GameManager::_pTiles());
        EXPECT_EQ(GameManager::_pTiles()->size(), 30u);
        EXPECT_EQ(GameManager::NumTilesUnlocked(), 11);
        ASSERT_NE(ScreenGame::_pInstance(), nullptr);
        EXPECT_TRUE(ScreenGame::_pInstance()->_pContentVisible());
        // The empty scene's loader went with its scene; only the shared level loader stays.
        int loaders = 0;
        for (const SceneLoader* loader : world().FindObjectsOfType<SceneLoader>(true)) {
            EXPECT_NE(loader->levelName, "Game");
            ++loaders;
        }
        EXPECT_EQ(loaders, 1);
    }
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

}  // namespace
