/*
 * Plays haptics on Android, choosing between the plain vibrate calls and effects with amplitudes
 * by the system's API level. DoHaptic checks the stored on/off setting, maps the type to a
 * duration or pattern and passes it to an AndroidVibrate overload. Those overloads do not check
 * the setting themselves, and they throw when there is no vibrator or the API level can't be read;
 * DoHaptic swallows that. The platform handle, API level and last effect are shared statics.
 */
#include "app/HapticManager.h"

#include <memory>
#include <stdexcept>
#include <string_view>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/haptics/HapticsBridge.h"
#include "platform/io/KeyValueStore.h"

namespace {

using Pattern = std::vector<std::int64_t>;
using Amplitudes = std::vector<int>;
constexpr std::int64_t L = HapticManager::_lightDuration;
constexpr std::int64_t M = HapticManager::_mediumDuration;
constexpr std::int64_t H = HapticManager::_heavyDuration;
constexpr int LA = HapticManager::_lightAmplitude;
constexpr int MA = HapticManager::_mediumAmplitude;
constexpr int HA = HapticManager::_heavyAmplitude;

// Patterns are in milliseconds and alternate pause and vibration, starting with a pause of 0 so
// that they begin at once. Each amplitude list has one entry per pattern entry, with 0 at the
// pauses; keep the lengths equal when changing either, as a waveform needs matching arrays.
struct Statics {
    bool setUp = false;
    platform::HapticsBridge* vibrator = nullptr;
    // Negative until the API level has been read.
    int sdkVersion = -1;
    std::shared_ptr<platform::VibrationEffect> vibrationEffect;
    Pattern successPattern{0, L, L, H};
    Pattern warningPattern{0, H, L, M};
    Pattern failurePattern{0, M, L, M, L, H, L, L};
    Amplitudes successPatternAmplitude{0, LA, 0, HA};
    Amplitudes warningPatternAmplitude{0, HA, 0, MA};
    Amplitudes failurePatternAmplitude{0, MA, 0, MA, 0, HA, 0, LA};
};

// The platform handles are taken when the class is first used.
Statics& S() {
    Statics& s = ResettableStatic<Statics>();
    if (!s.setUp) {
        // A flag of its own, since a null vibrator is a valid result and must not cause a new
        // lookup on every use.
        s.setUp = true;
        s.vibrator = platform::HapticsBridge::Current();
    }
    return s;
}

// For callers that can't go on without a vibrator; DoVibrate reads the pointer itself and does
// nothing on null.
platform::HapticsBridge& Vibrator() {
    platform::HapticsBridge* vibrator = S().vibrator;
    if (!vibrator) throw std::runtime_error("No vibrator on this platform");
    return *vibrator;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A whole decimal number with blanks around it and an optional sign, or failure.
int ParseInteger(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Reached by blanks alone or by a sign with no digits.
    if (text.empty()) throw std::invalid_argument("no API level in the system description");
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            throw std::invalid_argument("no API level in the system description");
        // The caller passes three characters, so the value stays far below the int limit.
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

}  // namespace

bool HapticManager::IsActive() {
    // With nothing stored the default applies; a stored value other than 1 reads as off.
    return platform::KeyValueStore::Device().GetInt(PREFS_KEY_VIBRATE, IS_DEFAULT_ON ? 1 : 0) == 1;
}

void HapticManager::SetIsActive(bool isActive) {
    platform::KeyValueStore::Device().SetInt(PREFS_KEY_VIBRATE, isActive ? 1 : 0);
}

void HapticManager::ToggleVibrate() {
    SetIsActive(!IsActive());
}

void HapticManager::DoHaptic(eHapticType type) {
    if (!IsActive()) return;
    try {
        Statics& s = S();
        switch (type) {
            case eHapticType::SELECTION:
            case eHapticType::LIGHT_IMPACT:
                AndroidVibrate(_lightDuration, _lightAmplitude);
                break;
            case eHapticType::MEDIUM_IMPACT:
                AndroidVibrate(_mediumDuration, _mediumAmplitude);
                break;
            case eHapticType::HEAVY_IMPACT:
                AndroidVibrate(_heavyDuration, _heavyAmplitude);
                break;
            case eHapticType::SUCCESS:
                // A repeat index of -1 plays the pattern once.
                AndroidVibrate(s.successPattern, s.successPatternAmplitude, -1);
                break;
            case eHapticType::WARNING:
                AndroidVibrate(s.warningPattern, s.warningPatternAmplitude, -1);
                break;
            case eHapticType::FAILURE:
                AndroidVibrate(s.failurePattern, s.failurePatternAmplitude, -1);
                break;
            default:
                break;
        }
    } catch (const std::exception&) {
        // No vibration; a haptic tick is never worth a failure.
    }
}

// Uses the platform's standard vibration, so it needs neither the API level nor a pattern.
void HapticManager::DoVibrate() {
    if (IsActive()) {
        platform::Debug::Log(std::string(LOG_TAG) + "Standard Vibrate");
        if (platform::HapticsBridge* vibrator = S().vibrator) vibrator->standardVibrate();
    } else {
        platform::Debug::Log(std::string(LOG_TAG) + "Vibrate DISABLED");
    }
}

int HapticManager::AndroidSDKVersion() {
    Statics& s = S();
    // Parsed once and then reused. A failed parse throws before anything is stored, so the next
    // call tries again.
    if (s.sdkVersion >= 0) return s.sdkVersion;
    const std::string os = Vibrator().operatingSystem();
    const std::size_t dash = os.find('-');
    // Takes the three characters after the first dash, or the first three without one. "API-29 ("
    // gives "29 ", which parses to 29 once the blank is trimmed.
    const std::size_t start = dash == std::string::npos ? 0 : dash + 1;
    if (os.size() < start + 3)
        throw std::invalid_argument("the system description is too short for an API level");
    s.sdkVersion = ParseInteger(std::string_view(os).substr(start, 3));
    return s.sdkVersion;
}

void HapticManager::AndroidVibrate(std::int64_t milliseconds, int amplitude) {
    // Vibration effects exist from API level 26; up to 25 the amplitude is dropped and only the
    // duration counts.
    if (AndroidSDKVersion() <= 25) {
        Vibrator().vibrate(milliseconds);
        return;
    }
    Statics& s = S();
    s.vibrationEffect = Vibrator().createOneShot(milliseconds, amplitude);
    Vibrator().vibrate(*s.vibrationEffect);
}

void HapticManager::AndroidVibrate(const std::vector<std::int64_t>& pattern,
                                   const std::vector<int>& amplitudes, int repeat) {
    if (AndroidSDKVersion() > 25) {
        Statics& s = S();
        s.vibrationEffect = Vibrator().createWaveform(pattern, amplitudes, repeat);
        Vibrator().vibrate(*s.vibrationEffect);
        return;
    }
    // The old call has no amplitudes: the pattern alternates pause and vibration.
    Vibrator().vibrate(pattern, repeat);
}

// Without amplitudes, newer systems play the vibrating parts at their default strength.
void HapticManager::AndroidVibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (AndroidSDKVersion() > 25) {
        Statics& s = S();
        s.vibrationEffect = Vibrator().createWaveform(pattern, repeat);
        Vibrator().vibrate(*s.vibrationEffect);
        return;
    }
    Vibrator().vibrate(pattern, repeat);
}

// Takes the plain call on every API level, so the version is not read here.
void HapticManager::AndroidVibrate(std::int64_t milliseconds) {
    Vibrator().vibrate(milliseconds);
}

// Throws without a vibrator, like the AndroidVibrate calls, and ignores the on/off setting, so a
// running vibration can be stopped after it is switched off.
void HapticManager::AndroidCancelVibrations() {
    Vibrator().cancel();
}
