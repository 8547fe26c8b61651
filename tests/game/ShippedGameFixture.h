#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

// An engine on the shipped content with the "Game" scene loaded and a second of frames run,
// past its start-up and its camera wait.
class ShippedGameTest : public EngineTest {
protected:
    void SetUp() override {
        StaticResets::ResetAll();
        platform::EngineOptions options;
        options.contentDir = std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content";
        StartEngine(options);
        ASSERT_TRUE(platform::SceneManager::LoadScene("Game"));
        Frames(60);
    }
};
