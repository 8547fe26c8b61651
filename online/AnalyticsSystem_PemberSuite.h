#pragma once

#include <optional>
#include <string>

#include "online/AnalyticsSystemBase.h"

namespace ZarvikEngine::Analytics {

// A shell for the publisher's suite. It keeps each level's loss count in the save data
// ("LeLo" in the group "AnSyPeSu", "level:losses;" items) to number the attempts, and
// answers events with a custom handler.
class AnalyticsSystem_PemberSuite : public AnalyticsSystemBase {
public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_PemberSuite] ";
    static constexpr const char* SAVE_GROUP_ID = "AnSyPeSu";
    static constexpr const char* LEVEL_LOSSES_KEY = "LeLo";

    static AnalyticsSystem_PemberSuite* _pInstance();
    static void SetCustomEventHandler(DCustomEventHandler handler);

    static void GameStart() {}
    // The level's loss count + 1.
    static int BeginLevelAttempt(int level);
    // The attempt number as BeginLevelAttempt; a loss then counts one more.
    static int EndLevelAttempt(int level, bool didWin);
    static void LevelStart(int level, std::optional<int> = std::nullopt) {
        BeginLevelAttempt(level);
    }
    static void LevelRestart(int level, std::optional<int> = std::nullopt) {
        BeginLevelAttempt(level);
    }
    static void LevelComplete(int level, std::optional<int> = std::nullopt) {
        EndLevelAttempt(level, true);
    }
    static void LevelFail(int level, std::optional<int> = std::nullopt) {
        EndLevelAttempt(level, false);
    }
    // With the attempt number given by the caller, nothing is counted.
    static void LevelStart(int, int, std::optional<int>) {}
    static void LevelRestart(int, int, std::optional<int>) {}
    static void LevelComplete(int, int, std::optional<int>) {}
    static void LevelFail(int, int, std::optional<int>) {}

    std::string _pSystemID() const override { return "PemberSuite"; }
    EGlobalDataHandling _pGlobalDataHandling() const override {
        return EGlobalDataHandling::SET_ONE;
    }
    // Ready at once.
    bool Initialise(std::optional<bool> hasUserConsent, DOnComplete onComplete) override;
    // The handler's answer; false without one.
    bool CustomEvent(const std::string& eventId, const EventData& eventData) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ZarvikEngine::Analytics
