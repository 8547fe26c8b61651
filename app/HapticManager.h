#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Kinds of vibration.
enum class eHapticType : std::int32_t {
    SELECTION = 0,
    SUCCESS = 1,
    WARNING = 2,
    FAILURE = 3,
    LIGHT_IMPACT = 4,
    MEDIUM_IMPACT = 5,
    HEAVY_IMPACT = 6,
};

// Short vibrations by kind through the platform's haptics bridge, the old vibrate calls up to
// API level 25 and vibration effects above it. The player's on/off choice is kept under
// "vibrate" (1 on, anything else off, missing counts as on). The bridge is taken when the
// class is first used; without one, the setting still works and DoHaptic does nothing.
class HapticManager {
public:
    static constexpr const char* LOG_TAG = "[HapticManager] ";
    static constexpr bool IS_DEFAULT_ON = true;
    static constexpr const char* PREFS_KEY_VIBRATE = "vibrate";

    static constexpr std::int64_t _lightDuration = 20;
    static constexpr std::int64_t _mediumDuration = 40;
    static constexpr std::int64_t _heavyDuration = 80;
    static constexpr int _lightAmplitude = 40;
    static constexpr int _mediumAmplitude = 120;
    static constexpr int _heavyAmplitude = 255;

    static bool IsActive();
    // Not flushed.
    static void SetIsActive(bool isActive);
    static void ToggleVibrate();

    // The vibration of the kind, when active. Never fails outward: a bridge failure or an
    // unreadable API level means no vibration (the level is read again next time).
    static void DoHaptic(eHapticType type);
    // The platform's standard vibration, when active.
    static void DoVibrate();

    // These let a bridge failure through.
    static void AndroidVibrate(std::int64_t milliseconds, int amplitude);
    static void AndroidVibrate(const std::vector<std::int64_t>& pattern,
                               const std::vector<int>& amplitudes, int repeat);
    static void AndroidVibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void AndroidVibrate(std::int64_t milliseconds);
    static void AndroidCancelVibrations();
    // The API level from the system's description: the three characters after its first
    // "-" (or its first three without one), read as a number with blanks allowed. Read once
    // and kept; a text it cannot be read from throws std::invalid_argument.
    static int AndroidSDKVersion();

    static bool IsAndroid() { return true; }
    static bool IsiOS() { return false; }
    static bool IsHapticsSupported() { return false; }
    static std::optional<std::string> iOSSDKVersion() { return std::nullopt; }

    // The other phone system's side is not built; these do nothing.
    static void InstantiateFeedbackGenerators() {}
    static void ReleaseFeedbackGenerators() {}
    static void SelectionHaptic() {}
    static void SuccessHaptic() {}
    static void WarningHaptic() {}
    static void FailureHaptic() {}
    static void LightImpactHaptic() {}
    static void MediumImpactHaptic() {}
    static void HeavyImpactHaptic() {}
    static void iOSTriggerHaptics(eHapticType) {}
    static void iOSInitializeHaptics() {}
    static void iOSReleaseHaptics() {}
};
