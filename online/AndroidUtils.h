#pragma once

#include <string>
#include <vector>

namespace ZarvikEngine {

// Android permissions, notifications and a hashed device identifier through the class
// bridge. Failures of the bridge are thrown (platform::AndroidBridgeError), except in the
// device identifier, which falls back as its steps say.
class AndroidUtils {
public:
    static constexpr const char* LOG_TAG = "[AndroidUtils] ";
    static constexpr const char* NETWORK_ADDRESS_FILE = "/sys/class/net/wlan0/address";
    static constexpr const char* NO_ADDRESS = "00000000000000000000000000000000";

    static bool IsPermissionGranted(const std::string& perm);
    // At least one permission (none is misuse: std::invalid_argument).
    static void RequestPermissions(const std::vector<std::string>& perms, int requestId);
    static bool AreNotificationsEnabled();
    // The MD5 of the telephony device id, else (in the order oldBehaviour chooses) of
    // ANDROID_ID or of the network address without ":", else of 32 zeros.
    static std::string GetDeviceUniqueIdentifier_ReadPhoneState(bool oldBehaviour = true);
    // "" for ""; else the MD5 of the UTF-8 bytes in 32 lower-case hex digits.
    static std::string GetMd5Hash(const std::string& input);

    // Where the network address is read (tests point it at their own file).
    static const std::string& _pNetworkAddressFile();
    static void _pNetworkAddressFile(std::string path);

private:
    static std::string AndroidId();
    static std::string NetworkAddress();
};

}  // namespace ZarvikEngine
