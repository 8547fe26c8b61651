/*
 * Numbers level attempts from a stored count of losses and passes custom events to one replaceable
 * handler. The handler and the loss dictionary live in resettable statics, so the static calls
 * work without a component. Both attempt methods go through Losses, which builds the dictionary on
 * first use, and EndLevelAttempt relies on BeginLevelAttempt for the number.
 */
#include "online/AnalyticsSystem_PemberSuite.h"

#include <limits>
#include <memory>

#include "persistence/LocalStoreUtils.h"
#include "persistence/SaveDataDictionary.h"
#include "platform/core/TypeRegistry.h"
#include "platform/text/InvariantText.h"

namespace ZarvikEngine::Analytics {
namespace {

using Instance = AnalyticsSystemInstance<AnalyticsSystem_PemberSuite>;
using LevelLosses = SaveData::SaveDataDictionary<int, int>;

bool TryParseInt(const std::string& text, int& value) {
    std::int64_t parsed = 0;
    // The range test has to precede the cast, since a larger number would be cut to a different
    // int. On failure value stays untouched.
    if (!LocalStoreUtils::TryParseLong(text, parsed) || parsed < std::numeric_limits<int>::min() ||
        parsed > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(parsed);
    return true;
}

std::string IntText(const int& value) {
    return platform::InvariantText::ToString(value);
}

struct Statics {
    DCustomEventHandler handler;
    std::unique_ptr<LevelLosses> levelLosses;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

LevelLosses& Losses() {
    auto& losses = S().levelLosses;
    if (!losses)
        losses =
            std::make_unique<LevelLosses>(AnalyticsSystem_PemberSuite::LEVEL_LOSSES_KEY,
                                          AnalyticsSystem_PemberSuite::SAVE_GROUP_ID, &TryParseInt,
                                          &TryParseInt, &IntText, &IntText, u':', u';', "null");
    return *losses;
}

}  // namespace

AnalyticsSystem_PemberSuite* AnalyticsSystem_PemberSuite::_pInstance() {
    return Instance::Get();
}

void AnalyticsSystem_PemberSuite::Awake() {
    Instance::Claim(this, LOG_TAG);
}

void AnalyticsSystem_PemberSuite::OnDestroy() {
    Instance::Release(this);
}

// Replaces the previous handler; an empty one makes CustomEvent answer false again.
void AnalyticsSystem_PemberSuite::SetCustomEventHandler(DCustomEventHandler handler) {
    S().handler = std::move(handler);
}

bool AnalyticsSystem_PemberSuite::Initialise(std::optional<bool>, DOnComplete onComplete) {
    // Runs inside this call, before the result is returned, so the caller's state must be ready
    // beforehand.
    if (onComplete) onComplete();
    return true;
}

bool AnalyticsSystem_PemberSuite::CustomEvent(const std::string& eventId,
                                              const EventData& eventData) {
    return S().handler && S().handler(eventId, eventData);
}

// Only reads the count, so repeated starts without a loss give the same number.
int AnalyticsSystem_PemberSuite::BeginLevelAttempt(int level) {
    int losses = 0;
    return Losses().TryGetValue(level, losses) ? losses + 1 : 1;
}

int AnalyticsSystem_PemberSuite::EndLevelAttempt(int level, bool didWin) {
    // Taken before the count changes: with 2 losses stored, a loss returns 3 and stores 3, and the
    // next attempt is 4. A win also returns 3 but leaves 2 stored.
    const int attempt = BeginLevelAttempt(level);
    if (!didWin) {
        int losses = 0;
        Losses().Set(level, Losses().TryGetValue(level, losses) ? losses + 1 : 1);
    }
    return attempt;
}

}  // namespace ZarvikEngine::Analytics

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_PemberSuite,
                     "AnalyticsSystem_PemberSuite",
                     "ZarvikEngine.Analytics.AnalyticsSystem_PemberSuite") {
    type.Base<platform::Behaviour>();
}
