/*
 * Forwards permission and notification calls to the current Android bridge and derives a hashed
 * device id from several sources. The id tries the telephony id first, then ANDROID_ID or the
 * network address, and hashes whatever it ends with. The address file path is shared static state,
 * read anew for each address.
 */
#include "online/AndroidUtils.h"

#include <fstream>
#include <stdexcept>

#include "foundation/StaticResets.h"
#include "platform/android/AndroidBridge.h"
#include "platform/core/Debug.h"
#include "platform/io/Md5.h"
#include "platform/text/InvariantText.h"

namespace ZarvikEngine {
namespace {

using platform::AndroidBridge;

struct Statics {
    std::string networkAddressFile = AndroidUtils::NETWORK_ADDRESS_FILE;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

const std::string& AndroidUtils::_pNetworkAddressFile() {
    return S().networkAddressFile;
}

void AndroidUtils::_pNetworkAddressFile(std::string path) {
    S().networkAddressFile = std::move(path);
}

bool AndroidUtils::IsPermissionGranted(const std::string& perm) {
    // Android reports a granted permission as 0 and a denied one as -1.
    return AndroidBridge::Current().CheckSelfPermission(perm) == 0;
}

void AndroidUtils::RequestPermissions(const std::vector<std::string>& perms, int requestId) {
    // Must come before the log line, which reads perms.front().
    if (perms.empty()) throw std::invalid_argument("RequestPermissions needs a permission");
    platform::Debug::Log(
        std::string(LOG_TAG) +
        platform::InvariantText::Format(
            "Calling requestPermissions with {0} perms ({1}, ...), and request ID {2}",
            static_cast<int>(perms.size()), perms.front(), requestId));
    AndroidBridge::Current().RequestPermissions(perms, requestId);
}

bool AndroidUtils::AreNotificationsEnabled() {
    return AndroidBridge::Current().AreNotificationsEnabled();
}

std::string AndroidUtils::AndroidId() {
    // The desktop has no settings provider; a missing one counts as no id.
    try {
        return AndroidBridge::Current().GetAndroidId().value_or("");
    } catch (const std::exception&) {
        return {};
    }
}

std::string AndroidUtils::NetworkAddress() {
    std::ifstream in(_pNetworkAddressFile());
    std::string line;
    // A missing or empty file gives the zeros, so callers normally get something to hash; a blank
    // first line still gives an empty address.
    if (!in || !std::getline(in, line)) return NO_ADDRESS;
    std::string address;
    // "a1:b2" becomes "a1b2".
    for (char c : line)
        if (c != ':') address.push_back(c);
    return address;
}

std::string AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(bool oldBehaviour) {
    std::string id;
    // Kept apart from an empty id because the two cases choose opposite fallbacks. With
    // oldBehaviour, a throw leads to the network address and an empty id to ANDROID_ID; without
    // it, the other way round.
    bool threw = false;
    try {
        id = AndroidBridge::Current().GetTelephonyDeviceId().value_or("");
    } catch (const std::exception&) {
        threw = true;
    }
    if (threw)
        id = oldBehaviour ? NetworkAddress() : AndroidId();
    else if (id.empty())
        id = oldBehaviour ? AndroidId() : NetworkAddress();
    // Needed when ANDROID_ID was the chosen fallback and came back empty.
    if (id.empty()) id = NetworkAddress();
    return GetMd5Hash(id);
}

std::string AndroidUtils::GetMd5Hash(const std::string& input) {
    if (input.empty()) return {};
    return platform::Md5::HexDigest(input);
}

}  // namespace ZarvikEngine
