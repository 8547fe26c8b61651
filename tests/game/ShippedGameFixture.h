#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

// An engine on the shipped content booted from the "FrontEnd" scene, as the game starts: its
// jobs set up sound and the screens and load the "Game" scene, which then runs a second of
// frames, past its start-up and its camera wait.
class ShippedGameTest : public EngineTest {
protected:
    void SetUp() override {
        StaticResets::ResetAll();
        StartEngine(ShippedContent());
        BootToGame();
        if (HasFatalFailure()) return;
        Frames(60);
    }

    static platform::EngineOptions ShippedContent() {
        platform::EngineOptions options;
        options.contentDir = std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content";
        return options;
    }

    // Loads the boot scene and runs frames until its last job has made "Game" the active
    // scene.
    void BootToGame() {
        ASSERT_TRUE(platform::SceneManager::LoadScene("FrontEnd"));
        for (int frame = 0;
             frame < 120 && platform::SceneManager::GetActiveScene().name() != "Game"; ++frame)
            Frames(1);
        ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), "Game");
    }
};
