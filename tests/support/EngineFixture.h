#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "foundation/StaticResets.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "support/TempDir.h"

// A headless engine on a fixed clock, in its own temporary folders, with an empty scene
// and the log captured.
class EngineTest : public ::testing::Test {
protected:
    // Per-type statics (singletons, facades) start each test at their first-use state.
    void SetUp() override {
        StaticResets::ResetAll();
        StartEngine();
    }
    void TearDown() override {
        engine_.reset();
        StaticResets::ResetAll();
    }

    void StartEngine(platform::EngineOptions options = {},
                     std::unique_ptr<platform::Backend> backend = nullptr) {
        engine_.reset();
        options.dataDir = dir_ / "data";
        options.cacheDir = dir_ / "cache";
        if (options.contentDir.empty()) options.contentDir = dir_ / "content";
        options.loadFirstScene = false;
        options.openStore = openStore_;
        engine_ = std::make_unique<platform::Engine>(options, std::move(backend));
        engine_->Start();
    }

    // Runs whole frames.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->Frame();
    }

    // Writes a file under the test's content folder.
    void WriteContent(const std::string& relative, const std::string& text) {
        auto path = dir_ / "content" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    platform::World& world() { return engine_->world(); }

    TempDir dir_{"engine"};
    platform::LogCapture log_;
    bool openStore_ = false;
    std::unique_ptr<platform::Engine> engine_;
};
