/*
 * Gives the facade tests a back-end whose answers are set through public fields and which stores
 * the arguments of the facade's calls for the test to compare. Settings belong in place before
 * start-up, since Initialise acts on the mode it finds when called. The journal is shared by all
 * fakes, and FacadeRig holds the pointers a test needs to reach them.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/InitialisationProxy.h"
#include "online/AnalyticsFacade.h"
#include "online/IAnalyticsSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

// A back-end that records what the facade hands it.
class FakeAnalyticsSystem : public platform::Behaviour,
                            public ZarvikEngine::Analytics::IAnalyticsSystem {
public:
    using EventData = ZarvikEngine::Analytics::EventData;
    using EventValue = ZarvikEngine::Analytics::EventValue;
    using EGlobalDataHandling = ZarvikEngine::Analytics::EGlobalDataHandling;

    // The return value and the completion are set apart, so a test can combine them: ReturnFalse
    // never calls onComplete, and CompleteLater answers true but holds the callback until
    // CompleteInitialise.
    enum class InitMode {
        ReturnFalse,
        CompleteAtOnceAndReturnTrue,
        CompleteAtOnceAndReturnFalse,
        CompleteLater
    };

    std::string id = "Fake";
    bool wantActive = true;
    EGlobalDataHandling handling = EGlobalDataHandling::NONE;
    InitMode initMode = InitMode::ReturnFalse;
    bool answer = true;

    int initialiseCalls = 0;
    // Empty both before Initialise and when it was called without a consent answer;
    // initialiseCalls tells the two apart.
    std::optional<bool> consentAtInitialise;
    std::vector<std::optional<bool>> consentChanges;
    std::vector<std::pair<std::string, EventValue>> setGlobalCalls;
    std::vector<EventData> setAllCalls;
    std::vector<std::pair<std::string, EventData>> events;
    DOnComplete pendingCompletion;

    // Every event of every fake, in order, as "fake id:event id".
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    void CompleteInitialise() {
        // The callback is moved out and the member cleared before the call, so a second
        // CompleteInitialise, or one made from inside the callback, finds nothing to run.
        auto completion = std::move(pendingCompletion);
        pendingCompletion = nullptr;
        if (completion) completion();
    }

    std::string _pSystemID() const override { return id; }
    bool _pWantActive() const override { return wantActive; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return handling; }
    bool Initialise(std::optional<bool> hasUserConsent, DOnComplete onComplete) override {
        // Recorded before the switch, because onComplete may run facade code while Initialise is
        // still on the stack.
        ++initialiseCalls;
        consentAtInitialise = hasUserConsent;
        switch (initMode) {
            case InitMode::ReturnFalse:
                return false;
            case InitMode::CompleteAtOnceAndReturnTrue:
                onComplete();
                return true;
            case InitMode::CompleteAtOnceAndReturnFalse:
                onComplete();
                return false;
            case InitMode::CompleteLater:
                pendingCompletion = onComplete;
                return true;
        }
        // Reached only if initMode holds none of the listed values.
        return false;
    }
    void SetUserConsent(std::optional<bool> hasConsent) override {
        consentChanges.push_back(hasConsent);
    }
    void SetGlobalData(const std::string& key, const EventValue& value) override {
        setGlobalCalls.emplace_back(key, value);
    }
    void SetAllGlobalData(const EventData& data) override { setAllCalls.push_back(data); }
    bool CustomEvent(const std::string& eventId, const EventData& eventData) override {
        // Recorded whatever the answer is, so an event that is refused still shows as delivered.
        events.emplace_back(eventId, eventData);
        Journal().push_back(id + ":" + eventId);
        return answer;
    }
};

// An analytics facade on an object of its own, run by an InitialisationProxy; back-ends are
// configured before the object turns active.
struct FacadeRig {
    // The rig owns nothing: its pointers are stale once the object has been destroyed.
    platform::GameObject* object = nullptr;
    ZarvikEngine::Analytics::AnalyticsFacade* facade = nullptr;
    std::vector<FakeAnalyticsSystem*> systems;
};
