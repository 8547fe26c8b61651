#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// What the Android class bridge throws when a class or method cannot be reached, with the
// Java exception's text.
class AndroidBridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The Android calls the framework makes through the class bridge, on the current activity.
// Failures of the bridge are thrown as AndroidBridgeError.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    // ContextCompat.checkSelfPermission(activity, permission): 0 when granted.
    virtual int CheckSelfPermission(const std::string& permission) = 0;
    // activity.requestPermissions(permissions, requestCode).
    virtual void RequestPermissions(const std::vector<std::string>& permissions,
                                    int requestCode) = 0;
    // NotificationManagerCompat.from(activity).areNotificationsEnabled().
    virtual bool AreNotificationsEnabled() = 0;
    // The telephony service's getDeviceId(); none when it answers null.
    virtual std::optional<std::string> GetTelephonyDeviceId() = 0;
    // The secure setting ANDROID_ID through the activity's content resolver; none for null.
    virtual std::optional<std::string> GetAndroidId() = 0;

    // This platform's bridge: the desktop one unless another was set (none restores it).
    static AndroidBridge& Current();
    static void SetCurrent(AndroidBridge* bridge);
    static AndroidBridge& Desktop();
};

// The desktop has no Android classes: every call fails as a missing class does.
class DesktopAndroidBridge final : public AndroidBridge {
public:
    int CheckSelfPermission(const std::string& permission) override;
    void RequestPermissions(const std::vector<std::string>& permissions, int requestCode) override;
    bool AreNotificationsEnabled() override;
    std::optional<std::string> GetTelephonyDeviceId() override;
    std::optional<std::string> GetAndroidId() override;
};

}  // namespace platform
