#pragma once

#include "platform/social/ISocialSdk.h"
#include "platform/social/RecordingSocialSdk.h"
#include "support/EngineFixture.h"

// An engine whose social client is a fresh recording one.
class SocialTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::ISocialSdk::SetCurrent(&sdk_);
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::ISocialSdk::SetCurrent(nullptr);
    }

    // The names of the client's calls, with the arguments for app events.
    std::vector<std::string> AppEvents() const {
        std::vector<std::string> out;
        for (const auto& call : sdk_.CallsNamed("LogAppEvent")) out.push_back(call.args);
        return out;
    }

    platform::RecordingSocialSdk sdk_;
};
