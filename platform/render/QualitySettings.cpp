/*
 * Keeps the quality levels and the vertical sync count in one static state, which the accessors
 * read and change. Both level indices are held within the list of names. Nothing here locks the
 * state, so calls from several threads need their own ordering.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

namespace platform {
namespace {

struct State {
    std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    int level = 5;
    int expensiveLevel = 5;
    int vSync = 1;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    return S().names;
}
void QualitySettings::names(std::vector<std::string> value) {
    S().names = std::move(value);
    // A shorter list pulls both indices back to its last entry; an empty list leaves them at 0.
    const int last = std::max(0, static_cast<int>(S().names.size()) - 1);
    S().level = std::clamp(S().level, 0, last);
    S().expensiveLevel = std::clamp(S().expensiveLevel, 0, last);
}
int QualitySettings::GetQualityLevel() {
    return S().level;
}
void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    S().level = std::clamp(index, 0, std::max(0, static_cast<int>(S().names.size()) - 1));
    // Otherwise the expensive level stays behind at its former value.
    if (applyExpensiveChanges) S().expensiveLevel = S().level;
}
int QualitySettings::expensiveSettingsLevel() {
    return S().expensiveLevel;
}
int QualitySettings::vSyncCount() {
    return S().vSync;
}
void QualitySettings::vSyncCount(int value) {
    S().vSync = std::clamp(value, 0, 4);
}
void QualitySettings::Reset() {
    S() = State();
}

}  // namespace platform
