#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/StaticResets.h"
#include "online/IAnalyticsSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace ZarvikEngine::Analytics {

// What the back-ends that call no SDK share: they do not ask to be active, have nothing to
// start, ignore global data and consent, and refuse events; each overrides what differs.
class AnalyticsSystemBase : public platform::Behaviour, public IAnalyticsSystem {
public:
    bool _pWantActive() const override { return false; }
    bool Initialise(std::optional<bool>, DOnComplete) override { return false; }
    void SetUserConsent(std::optional<bool>) override {}
    void SetGlobalData(const std::string&, const EventValue&) override {}
    void SetAllGlobalData(const EventData&) override {}
    bool CustomEvent(const std::string&, const EventData&) override { return false; }

protected:
    AnalyticsSystemBase() = default;
    // A text-to-text copy of event data: each value's text, the empty text for none. The
    // back-ends whose services take texts only offer it.
    static std::vector<std::pair<std::string, std::string>> CopyEventDataFrom(
        const EventData& eventData);
    // For the back-ends that take no consent changes.
    [[noreturn]] static void ThrowNotImplemented() {
        throw std::logic_error("The method or operation is not implemented.");
    }
};

// The one live back-end of a type: the first to be created claims it; a later one logs its
// tag and "Instance already exists" as information and destroys itself (not its object).
template <typename T>
class AnalyticsSystemInstance {
public:
    static T* Get() { return Slot().instance.get(); }
    // Whether self is the instance now.
    static bool Claim(T* self, const char* logTag) {
        T* current = Get();
        if (current && current != self) {
            platform::Debug::Log(std::string(logTag) + "Instance already exists", self);
            platform::Object::Destroy(self);
            return false;
        }
        Slot().instance = platform::Ref<T>(self);
        return true;
    }
    static void Release(T* self) {
        if (Get() == self) Slot().instance.reset();
    }

private:
    struct State {
        platform::Ref<T> instance;
    };
    static State& Slot() { return ResettableStatic<State>(); }
};

}  // namespace ZarvikEngine::Analytics
