// The shipped game played through a stage change: LOAD_NEXT_LEVEL leaves through "Empty"
// and comes back to a working game scene under the same screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/JoystickFader.h"
#include "app/SceneLoader.h"
#include "app/ScreenOverlayFadeToBlack.h"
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
    const platform::Ref<ScreenGame> hud(ScreenGame::_pInstance());
    ASSERT_TRUE(hud);
    ScreenOverlayFadeToBlack* overlay = ScreenOverlayFadeToBlack::_pInstance();
    ASSERT_NE(overlay, nullptr);
    const platform::CanvasGroup* black = overlay->_canvasGroup.get();
    for (int stage = 1; stage <= 2; ++stage) {
        // The overlay the first play opened clear goes black for the change, and clears and
        // closes as the HUD comes back; a closed one stays closed.
        const bool open = overlay->_pIsShowing();
        EXPECT_EQ(open, stage == 1);
        GameManager::SwitchGameState(GameManager::EGameState::LOAD_NEXT_LEVEL);
        EXPECT_EQ(overlay->_pIsShowing(), open);
        EXPECT_FLOAT_EQ(black->alpha(), open ? 1.0f : 0.0f);
        Frames(120);
        EXPECT_FLOAT_EQ(black->alpha(), 0.0f);
        EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "Game");
        EXPECT_TRUE(GameManager::_pIsInitialised());
        EXPECT_EQ(GameManager::_pGameState(), GameManager::EGameState::RESUME_LEVEL);
        EXPECT_EQ(GameManager::GetStage(), stage);
        ASSERT_TRUE(GameManager::_pTiles());
        EXPECT_EQ(GameManager::_pTiles()->size(), 30u);
        EXPECT_EQ(GameManager::NumTilesUnlocked(), 11);
        // The same HUD, kept across the scenes, shows again with its content.
        EXPECT_EQ(ScreenGame::_pInstance(), hud.get());
        EXPECT_TRUE(hud->_pIsShowing());
        EXPECT_TRUE(hud->_pContentVisible());
        // The empty scene's loader went with its scene; the boot scene's and the shared level
        // loader stay.
        std::vector<std::string> loaders;
        for (const SceneLoader* loader : world().FindObjectsOfType<SceneLoader>(true))
            loaders.push_back(loader->gameObject()->name());
        std::sort(loaders.begin(), loaders.end());
        EXPECT_EQ(loaders.size(), 2u);
        EXPECT_EQ(std::count(loaders.begin(), loaders.end(), "LoadGame"), 0);
    }
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(ShippedLevelTest, WithoutAManagerTheHudComesBackAndABlackOverlayFadesIn) {
    ScreenOverlayFadeToBlack* overlay = ScreenOverlayFadeToBlack::_pInstance();
    ASSERT_NE(overlay, nullptr);
    GameManager::SwitchGameState(GameManager::EGameState::NULL_);
    GameManager* manager = world().FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
    platform::Object::DestroyImmediate(manager->gameObject());
    ScreenGame::_pInstance()->ToggleContent(false);
    overlay->SetBlack();
    EXPECT_FLOAT_EQ(GameManager::inputMoveFrac(), 0.0f);
    GameManager::SwitchGameState(GameManager::EGameState::RESUME_LEVEL);
    EXPECT_TRUE(ScreenGame::_pInstance()->_pContentVisible());
    Frames(70);
    EXPECT_FLOAT_EQ(overlay->_canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(overlay->_pIsShowing());
    EXPECT_FLOAT_EQ(GameManager::inputMoveFrac(), 1.0f) << "the input comes back with the picture";
}

}  // namespace
