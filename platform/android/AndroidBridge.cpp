#include "platform/android/AndroidBridge.h"

namespace platform {
namespace {

AndroidBridge*& Slot() {
    static AndroidBridge* current = &AndroidBridge::Desktop();
    return current;
}

[[noreturn]] void MissingClass(const char* className) {
    throw AndroidBridgeError(std::string("java.lang.ClassNotFoundException: ") + className);
}

}  // namespace

AndroidBridge& AndroidBridge::Current() {
    return *Slot();
}

void AndroidBridge::SetCurrent(AndroidBridge* bridge) {
    Slot() = bridge ? bridge : &Desktop();
}

AndroidBridge& AndroidBridge::Desktop() {
    static DesktopAndroidBridge desktop;
    return desktop;
}

int DesktopAndroidBridge::CheckSelfPermission(const std::string&) {
    MissingClass("android.support.v4.content.ContextCompat");
}

void DesktopAndroidBridge::RequestPermissions(const std::vector<std::string>&, int) {
    MissingClass("android.app.Activity");
}

bool DesktopAndroidBridge::AreNotificationsEnabled() {
    MissingClass("android.support.v4.app.NotificationManagerCompat");
}

std::optional<std::string> DesktopAndroidBridge::GetTelephonyDeviceId() {
    MissingClass("android.telephony.TelephonyManager");
}

std::optional<std::string> DesktopAndroidBridge::GetAndroidId() {
    MissingClass("android.provider.Settings$Secure");
}

}  // namespace platform
